#include "mapsforge/render/mfwaylabelplacer.h"

#include <cmath>

#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfpixelutils.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/graphics/mfwaytextcontainer.h"
#include "mapsforge/render/mflinesegment.h"
#include "mapsforge/render/mfrendererutils.h"

namespace {

/// The path labels follow: the first polyline, moved sideways by dy.
QVector<MFPoint> labelPath(const QVector<QVector<MFPoint>> &coordinates, float dy)
{
    if (coordinates.isEmpty())
        return QVector<MFPoint>();
    if (dy == 0)
        return coordinates.first();
    return MFRendererUtils::parallelPath(coordinates.first(), double(dy));
}

} // namespace

void MFWayLabelPlacer::placeSymbols(const QSharedPointer<MFBitmap> &symbol, MFDisplay display, int priority, float dy,
                                    bool alignCenter, bool repeat, float repeatGap, float repeatStart, bool rotate,
                                    const QVector<QVector<MFPoint>> &coordinates,
                                    QList<QSharedPointer<MFMapElementContainer>> &labels)
{
    int skip = MFPixelUtils::truncatedPixel(repeatStart);
    const int gap = MFPixelUtils::truncatedPixel(repeatGap);
    // Without a gap the walk would never move on along the segment.
    if (gap < 1)
        repeat = false;
    const QVector<MFPoint> c = labelPath(coordinates, dy);
    if (c.size() < 2)
        return;

    MFPoint prev = c.first();
    float theta = 0;
    for (int i = 1; i < c.size(); ++i) {
        const MFPoint cur = c.at(i);
        double dx = cur.x - prev.x;
        double dyy = cur.y - prev.y;
        float remaining = float(std::sqrt(dx * dx + dyy * dyy));
        while (remaining - float(skip) > repeatStart) {
            const float f = float(skip) / remaining;
            prev = MFPoint(prev.x + dx * double(f), prev.y + dyy * double(f));
            if (rotate)
                theta = float(std::atan2(cur.y - prev.y, cur.x - prev.x));
            labels.append(
                QSharedPointer<MFSymbolContainer>::create(prev, display, priority, symbol, theta, alignCenter));
            if (!repeat)
                return;
            dx = cur.x - prev.x;
            dyy = cur.y - prev.y;
            remaining = remaining - float(skip);
            skip = gap;
        }
        skip = MFPixelUtils::truncatedPixel(double(float(skip) - remaining));
        if (repeatStart > float(skip))
            skip = MFPixelUtils::truncatedPixel(repeatStart);
        prev = cur;
    }
}

void MFWayLabelPlacer::placeTexts(const MFTile &upperLeft, const MFTile &lowerRight, const QString &text,
                                  MFDisplay display, int priority, float dy, const QSharedPointer<MFPaint> &fill,
                                  const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap,
                                  float repeatStart, bool, const QVector<QVector<MFPoint>> &coordinates,
                                  QList<QSharedPointer<MFMapElementContainer>> &labels)
{
    const QSharedPointer<MFPaint> &paint = stroke ? stroke : fill;
    const int width = paint->getTextWidth(text) + MFPixelUtils::truncatedPixel(repeatStart);
    const double height = paint->getTextHeight(text);
    const MFRectangle box = MFTile::getBoundaryAbsolute(upperLeft, lowerRight);
    const QVector<MFPoint> c = labelPath(coordinates, dy);
    if (c.size() < 2)
        return;

    int skip = 0;
    for (int i = 1; i < c.size(); ++i) {
        const MFLineSegment segment(c.at(i - 1), c.at(i));
        const double length = segment.length();
        skip = MFPixelUtils::truncatedPixel(skip - length);
        if (skip > 0)
            continue;
        if (width > length)
            continue;
        const MFLineSegment clipped = segment.clipToRectangle(box);
        if (!clipped.isValid())
            continue;
        const double clippedLength = clipped.length();
        if (width > clippedLength)
            continue;
        const MFLineSegment used = clipped.subSegment(0.5 * (clippedLength - width) + 0.5 * double(repeatStart),
                                                      double(width) - double(repeatStart));
        if (used.end.x >= used.start.x)
            labels.append(QSharedPointer<MFWayTextContainer>::create(used.start, used.end, display, priority, text,
                                                                     fill, stroke, height));
        else
            labels.append(QSharedPointer<MFWayTextContainer>::create(used.end, used.start, display, priority, text,
                                                                     fill, stroke, height));
        if (!repeat)
            return;
        skip = MFPixelUtils::truncatedPixel(repeatGap);
    }
}
