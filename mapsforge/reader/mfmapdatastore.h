#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mftag.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/reader/mfmapreadresult.h"

/// A source of map data: for a tile, or a rectangle of tiles, the POIs and ways that lie there.
/// The renderer reads every tile it draws from one; offline reverse geocoding reads the data
/// around a position. A read answers null when it cannot answer at all (bad arguments, no data
/// for the zoom level, a damaged file) and an empty result when there is nothing there.
///
/// The rectangle reads default to reading tile by tile; the single-tile labels read defaults to
/// the full read. A store belongs to the thread that made it and takes no lock.
class MFMapDataStore
{
public:
    virtual ~MFMapDataStore();

    virtual MFBoundingBox boundingBox() const = 0;
    /// Releases the store's resources; no read may follow.
    virtual void close() = 0;
    /// Milliseconds since the epoch: the age of the data of the tile.
    virtual qint64 getDataTimestamp(const MFTile &tile) const = 0;
    /// POIs and the ways that can carry a label (a name, house number or reference).
    virtual QSharedPointer<MFMapReadResult> readLabels(const MFTile &tile);
    virtual QSharedPointer<MFMapReadResult> readLabels(const MFTile &upperLeft, const MFTile &lowerRight);
    virtual QSharedPointer<MFMapReadResult> readMapData(const MFTile &tile) = 0;
    virtual QSharedPointer<MFMapReadResult> readMapData(const MFTile &upperLeft, const MFTile &lowerRight);
    virtual QSharedPointer<MFMapReadResult> readPoiData(const MFTile &tile) = 0;
    virtual QSharedPointer<MFMapReadResult> readPoiData(const MFTile &upperLeft, const MFTile &lowerRight);
    /// Where to show the map first.
    virtual MFLatLong startPosition() const = 0;
    /// The zoom level at which to show the map first.
    virtual int startZoomLevel() const = 0;
    virtual bool supportsTile(const MFTile &tile) const = 0;
    /// Whether a way with these tags and without name, house number and reference still counts
    /// as a label carrier in a labels read. False here.
    virtual bool wayAsLabelTagFilter(const QVector<MFTag> &tags) const;

    /// The name for `language` out of a multilingual name text: the default name, then entries
    /// of "\r", a language code, "\b" and the name. A code equal to the language (ignoring
    /// case) wins; else a code without "-" that starts a language with "-" or "_" (de for
    /// de-AT); else the default name. Null for a blank text; the default name for a blank
    /// language. Entries without exactly one "\b" are skipped.
    static QString extract(const QString &text, const QString &language);
    /// extract() with the preferred language.
    QString extractLocalized(const QString &text) const;

    QString getPreferredLanguage() const { return preferredLanguage; }

protected:
    MFMapDataStore() = default;
    explicit MFMapDataStore(const QString &preferredLanguage);

private:
    using SingleTileRead = QSharedPointer<MFMapReadResult> (MFMapDataStore::*)(const MFTile &);
    QSharedPointer<MFMapReadResult> readTileByTile(const MFTile &upperLeft, const MFTile &lowerRight,
                                                   SingleTileRead read);

    QString preferredLanguage;
};
