#pragma once

#include <QColor>
#include <QGeoCoordinate>
#include <QImage>
#include <QPainter>
#include <QPair>
#include <QPointF>

#include <cmath>
#include <functional>

#include "genericonlinemap/mapviewtestsupport.h"
#include "maps/mapfileobject.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "support/fakehttpserver.h"
#include "support/testimages.h"

/// The map view tests of raster maps (RMap, Oruxmaps) laid as the overlay map over an online
/// base map of one colour from the loopback tile server, in the 512-pixel MapViewTestWindow:
/// the base map, the window as it must look from the reader's own tiles, and the comparison.
class RasterOverlayCheck
{
public:
    static constexpr int TILE_SIZE = 256;
    static constexpr int VIEW_SIZE = 512;

    struct Difference {
        double mean = 0;     ///< mean difference per channel
        double farShare = 0; ///< share of pixels where a channel differs by more than 64
    };

    static QColor baseColour() { return QColor(255, 0, 255); }

    /// The world pixel at the window's upper-left corner when the window is centred on `centre`.
    static QPointF viewOrigin(const QGeoCoordinate &centre, int zoom)
    {
        return QPointF(MFMercatorProjection::longitudeToPixelX(centre.longitude(), zoom, TILE_SIZE) - VIEW_SIZE / 2,
                       MFMercatorProjection::latitudeToPixelY(centre.latitude(), zoom, TILE_SIZE) - VIEW_SIZE / 2);
    }

    /// The tile numbers the window touches in one direction.
    static QPair<int, int> tileRange(double origin)
    {
        return {int(std::floor(origin / TILE_SIZE)), int(std::floor((origin + VIEW_SIZE - 1) / TILE_SIZE))};
    }

    /// Serves the base map's tiles of the window centred on `centre` at `zoom` under "/base/".
    static void serveBaseMap(FakeHttpServer *server, const QGeoCoordinate &centre, int zoom)
    {
        const QPointF origin = viewOrigin(centre, zoom);
        const auto xs = tileRange(origin.x());
        const auto ys = tileRange(origin.y());
        for (int x = xs.first; x <= xs.second; ++x) {
            for (int y = ys.first; y <= ys.second; ++y) {
                server->setResponse(
                    QStringLiteral("/base/%1/%2/%3.png").arg(zoom).arg(x).arg(y),
                    FakeHttpResponse::ok(solidPng(baseColour(), TILE_SIZE, QImage::Format_RGB32), "image/png"));
            }
        }
    }

    /// The online base map's record, owned by `parent`.
    static MapFileObject *baseMap(FakeHttpServer *server, QObject *parent)
    {
        MapFileObject *record = MapFileObject::create(MapFileObject::MapType_Online);
        record->setParent(parent);
        record->set_mapFilePath(server->url(QStringLiteral("/base/")).toString() + QStringLiteral("{z}/{x}/{y}.png"));
        return record;
    }

    /// The window as it must look: the base colour, and over it the reader's tiles of the zoom
    /// (tileOf(x, y)) placed at their world pixels.
    static QImage expectedView(const std::function<QImage(int x, int y)> &tileOf, const QGeoCoordinate &centre,
                               int zoom)
    {
        QImage view(VIEW_SIZE, VIEW_SIZE, QImage::Format_ARGB32);
        view.fill(baseColour());
        const QPointF origin = viewOrigin(centre, zoom);
        const auto xs = tileRange(origin.x());
        const auto ys = tileRange(origin.y());
        QPainter painter(&view);
        for (int x = xs.first; x <= xs.second; ++x) {
            for (int y = ys.first; y <= ys.second; ++y)
                painter.drawImage(QPointF(x * TILE_SIZE - origin.x(), y * TILE_SIZE - origin.y()), tileOf(x, y));
        }
        return view;
    }

    static Difference difference(const QImage &actual, const QImage &expected)
    {
        Difference result;
        qint64 sum = 0;
        int far = 0;
        for (int y = 0; y < VIEW_SIZE; ++y) {
            for (int x = 0; x < VIEW_SIZE; ++x) {
                const QColor a = actual.pixelColor(x, y);
                const QColor e = expected.pixelColor(x, y);
                const int dr = qAbs(a.red() - e.red());
                const int dg = qAbs(a.green() - e.green());
                const int db = qAbs(a.blue() - e.blue());
                sum += dr + dg + db;
                if (qMax(dr, qMax(dg, db)) > 64)
                    ++far;
            }
        }
        result.mean = double(sum) / (3.0 * VIEW_SIZE * VIEW_SIZE);
        result.farShare = double(far) / (VIEW_SIZE * VIEW_SIZE);
        return result;
    }

    /// The share of the frame's pixels near the colour.
    static double shareOf(const QImage &frame, const QColor &colour)
    {
        int count = 0;
        for (int y = 0; y < VIEW_SIZE; ++y) {
            for (int x = 0; x < VIEW_SIZE; ++x)
                count += MapViewTestWindow::near(frame.pixelColor(x, y), colour) ? 1 : 0;
        }
        return double(count) / (VIEW_SIZE * VIEW_SIZE);
    }
};
