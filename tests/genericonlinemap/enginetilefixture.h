#pragma once

#include <QImage>
#include <QLoggingCategory>
#include <QObject>
#include <QTest>

#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/replyrecorder.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "platform/location/geotiledmapreply.h"

/// The base of tests that ask tiles of a provider thread through an engine of the plugin.
/// It owns the plugin's global settings (made once by setUpSettings(), from initTestCase)
/// and the engine (made by newEngine(), from init; the test resets m_engine in cleanup).
/// The fetch helpers wait for the reply to finish and record what became of it.
class EngineTileFixture : public QObject
{
protected:
    using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<Engine> m_engine;

    QGeoTileFetcherGenericOnlineMap *fetcher() const { return m_engine->fetcher(); }

    /// Makes the settings the engines read; silences the debug output when `quiet`.
    void setUpSettings(bool quiet = true)
    {
        if (quiet)
            QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false"));
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        Engine::setGlobalSettings(m_settings.get());
    }

    void newEngine()
    {
        m_engine = std::make_unique<Engine>(QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
    }

    /// The record of the tile once its reply finished (or after 20 s, with a warning);
    /// `versionOffset` asks for a tile of another version than the fetcher's.
    std::shared_ptr<ReplyRecord> fetch(ReplyRecorder &recorder, int zoom, int x, int y, int versionOffset = 0)
    {
        const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, zoom, x, y,
                               fetcher()->tileVersion() + versionOffset);
        const auto record = recorder.record(fetcher()->getTileImage(spec));
        if (!QTest::qWaitFor([&]() { return record->finished > 0; }, 20000))
            qWarning("tile %d/%d/%d not answered", zoom, x, y);
        return record;
    }

    /// The record of the tile of `zoom` that holds the point.
    std::shared_ptr<ReplyRecord> fetchAt(ReplyRecorder &recorder, double latitude, double longitude, int zoom)
    {
        return fetch(recorder, zoom, MFMercatorProjection::longitudeToTileX(longitude, zoom),
                     MFMercatorProjection::latitudeToTileY(latitude, zoom));
    }

    /// The decoded tile; a null image (and a warning) when the reply failed.
    QImage fetchImage(int zoom, int x, int y)
    {
        ReplyRecorder recorder;
        const auto record = fetch(recorder, zoom, x, y);
        if (record->error != GeoTiledMapReply::RE_NoError)
            qWarning("tile %d/%d/%d: %s", zoom, x, y, qPrintable(record->text));
        return QImage::fromData(record->data);
    }

    /// The decoded tile of `zoom` that holds the point.
    QImage fetchImageAt(double latitude, double longitude, int zoom)
    {
        return fetchImage(zoom, MFMercatorProjection::longitudeToTileX(longitude, zoom),
                          MFMercatorProjection::latitudeToTileY(latitude, zoom));
    }
};
