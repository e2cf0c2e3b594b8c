#include "mapsforge/theme/mfhillshading.h"

#include <cmath>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/render/mfhillshadingcontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfshapepaintcontainer.h"

MFHillshading::MFHillshading(int minZoom, int maxZoom, qint16 magnitude, int layer, bool always, int level,
                             const QSharedPointer<MFGraphicFactory> &graphicFactory)
    : always(always)
    , level(level)
    , layer(layer)
    , minZoom(minZoom)
    , maxZoom(maxZoom)
    , magnitude(magnitude)
{
    Q_UNUSED(graphicFactory)
}

float MFHillshading::effectiveMagnitude(float magnitude, float scaleFactor)
{
    const float m = magnitude * scaleFactor;
    // Written so that NaN gives 0.
    if (!(m > 0.0f))
        return 0.0f;
    return m < 255.0f ? m / 255.0f : 1.0f;
}

void MFHillshading::render(const QSharedPointer<MFRenderContext> &renderContext,
                           const QSharedPointer<MFHillshadingConfig> &config) const
{
    if (!renderContext || !renderContext->rendererJob)
        return;
    if (!config) {
        if (always) {
            renderContext->setDrawingLayers(layer);
            auto container = QSharedPointer<MFHillshadingContainer>::create(QSharedPointer<MFHillshadingBitmap>(),
                                                                            magnitude, MFRectangle(), MFRectangle());
            renderContext->addToCurrentDrawingLayer(level, MFShapePaintContainer(container, {}, 0.0f));
        }
        return;
    }
    const float effective = effectiveMagnitude(magnitude, config->getMagnitudeScaleFactor());
    const MFTile &tile = renderContext->rendererJob->tile;
    const int zoom = tile.zoomLevel;
    if (zoom > maxZoom || zoom < minZoom)
        return;

    const qint64 mapSize = tile.mapSize;
    const double tileSize = tile.tileSize;
    const MFPoint origin = tile.getOrigin();
    const auto ox = qint64(origin.x);
    const auto oy = qint64(origin.y);
    const double top = MFMercatorProjection::pixelYToLatitude(double(oy), mapSize);
    const double left = MFMercatorProjection::pixelXToLongitude(double(ox), mapSize);
    const double bottom = MFMercatorProjection::pixelYToLatitude(double(oy + tile.tileSize), mapSize);
    const double right = MFMercatorProjection::pixelXToLongitude(double(ox + tile.tileSize), mapSize);
    const double pxPerLat = tileSize / (top - bottom);
    const double pxPerLon = tileSize / (right - left);
    if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(left) || !std::isfinite(right))
        return;

    for (int lon = int(std::floor(left)); lon <= right; ++lon) {
        for (int lat = int(std::floor(bottom)); lat <= top; ++lat) {
            const QSharedPointer<MFHillshadingBitmap> bitmap = config->getShadingTile(lat, lon, pxPerLat, pxPerLon);
            if (!bitmap && !always)
                continue;
            double p = 0;
            double w = 1;
            double h = 1;
            if (bitmap) {
                p = bitmap->getPadding();
                w = bitmap->getWidth() - 2 * p;
                h = bitmap->getHeight() - 2 * p;
            }

            double sTop, tTop, sBottom, tBottom, sLeft, tLeft, sRight, tRight;
            if (lat + 1 > top) {
                sTop = p + (lat + 1 - top) * h;
                tTop = 0;
            } else if (lat + 1 < top) {
                sTop = p;
                tTop = MFMercatorProjection::latitudeToPixelY(lat + 1, mapSize) - origin.y;
            } else {
                sTop = p;
                tTop = 0;
            }
            if (bottom > lat) {
                sBottom = h + p - (bottom - lat) * h;
                tBottom = tileSize;
            } else if (bottom < lat) {
                sBottom = h + p;
                tBottom = MFMercatorProjection::latitudeToPixelY(lat, mapSize) - origin.y;
            } else {
                sBottom = h + p;
                tBottom = tileSize;
            }
            if (left > lon) {
                sLeft = p + (left - lon) * w;
                tLeft = 0;
            } else if (left < lon) {
                sLeft = p;
                tLeft = MFMercatorProjection::longitudeToPixelX(lon, mapSize) - origin.x;
            } else {
                sLeft = p;
                tLeft = 0;
            }
            if (lon + 1 > right) {
                sRight = w + p - (lon + 1 - right) * w;
                tRight = tileSize;
            } else if (lon + 1 < right) {
                sRight = w + p;
                tRight = MFMercatorProjection::longitudeToPixelX(lon + 1, mapSize) - origin.x;
            } else {
                sRight = w + p;
                tRight = tileSize;
            }

            const MFRectangle hillRect = bitmap ? MFRectangle(sLeft, sTop, sRight, sBottom) : MFRectangle();
            const MFRectangle tileRect(tLeft, tTop, tRight, tBottom);
            auto container = QSharedPointer<MFHillshadingContainer>::create(bitmap, effective, hillRect, tileRect);
            renderContext->setDrawingLayers(layer);
            renderContext->addToCurrentDrawingLayer(level, MFShapePaintContainer(container, {}, 0.0f));
        }
    }
}
