#include "mapsforge/render/mfwaylabelplacer.h"

#include <algorithm>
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

// More steps than any walk along a way could take.
const qint64 MAX_WHOLE_STEPS = qint64(1) << 50;

// A whole number of steps, 0 for anything below (or not a number), at most MAX_WHOLE_STEPS.
qint64 wholeSteps(double steps)
{
    if (!(steps > 0))
        return 0;
    return qint64(std::min(steps, double(MAX_WHOLE_STEPS)));
}

// The part of the segment from a to b inside the area, as distances from a along it (from
// and to); false when no part is.
bool partInside(const MFPoint &a, const MFPoint &b, const MFRectangle &area, double &from, double &to)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - area.left, area.right - a.x, a.y - area.top, area.bottom - a.y};
    double u0 = 0;
    double u1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0)
            u0 = std::max(u0, u);
        else
            u1 = std::min(u1, u);
    }
    if (!(u0 <= u1))
        return false;
    const double length = std::hypot(dx, dy);
    from = u0 * length;
    to = u1 * length;
    return true;
}

} // namespace

int MFWayLabelPlacer::placeSymbols(const QSharedPointer<MFBitmap> &symbol, MFDisplay display, int priority, float dy,
                                   bool alignCenter, bool repeat, float repeatGap, float repeatStart, bool rotate,
                                   const QVector<QVector<MFPoint>> &coordinates,
                                   QList<QSharedPointer<MFMapElementContainer>> &labels, int maxSymbols,
                                   const MFRectangle *area)
{
    int skip = MFPixelUtils::truncatedPixel(repeatStart);
    const int gap = MFPixelUtils::truncatedPixel(repeatGap);
    // Without a gap the walk would never move on along the segment.
    if (gap < 1)
        repeat = false;
    const QVector<MFPoint> c = labelPath(coordinates, dy);
    if (c.size() < 2 || maxSymbols < 1)
        return 0;
    // A symbol reaches no farther from its point than its width and height together, turned
    // as it may be: farther from the area it cannot be seen there.
    const MFRectangle window =
        area ? area->expand(double(symbol->getWidth()) + double(symbol->getHeight()) + 1.0) : MFRectangle();

    int placed = 0;
    float theta = 0;
    for (int i = 1; i < c.size(); ++i) {
        const MFPoint start = c.at(i - 1);
        const MFPoint cur = c.at(i);
        const double startDx = cur.x - start.x;
        const double startDy = cur.y - start.y;
        const float length = float(std::sqrt(startDx * startDx + startDy * startDy));
        // The walk's positions skip + k gap pixels from the segment's start, k from 0, while
        // more than repeatStart pixels of the segment remain after them (one without repeat),
        // and never past its end: a negative start would walk on beyond it.
        const auto fits = [&](qint64 k) {
            const double position = double(skip) + double(k) * gap;
            return double(length) - position > double(repeatStart) && position <= double(length);
        };
        qint64 count = 0;
        if (fits(0)) {
            if (!repeat) {
                count = 1;
            } else {
                // Estimated, then made exact where floating point rounds.
                qint64 k =
                    wholeSteps((std::min(double(length) - double(repeatStart), double(length)) - double(skip)) / gap);
                while (k > 0 && !fits(k))
                    --k;
                while (k < MAX_WHOLE_STEPS && fits(k + 1))
                    ++k;
                count = k + 1;
            }
        }
        // Of those, the ones on the way (a negative start begins before it) and near the area
        // are placed.
        double from = 0;
        double to = double(length);
        const bool near = !area || partInside(start, cur, window, from, to);
        from = std::max(from, 0.0);
        to = std::min(to, double(length));
        qint64 first = count;
        qint64 last = -1;
        if (near && count > 0 && from <= to) {
            if (repeat) {
                first = wholeSteps(std::ceil((from - skip) / gap));
                last = std::min(count - 1, wholeSteps(std::floor((to - skip) / gap)));
            } else if (skip >= from && skip <= to) {
                first = 0;
                last = 0;
            }
        }

        // The walk of the original order, each position from the one before (so that a symbol
        // lies where it always did), starting further on when the first to place is far.
        MFPoint prev = start;
        float remaining = length;
        int step = skip;
        qint64 k = 0;
        if (first > MAX_STEPS_WALKED && first <= last) {
            k = first;
            const double before = double(skip) + double(k - 1) * gap;
            prev = MFPoint(start.x + (cur.x - start.x) * before / double(length),
                           start.y + (cur.y - start.y) * before / double(length));
            remaining = float(double(length) - before);
            step = gap;
        }
        double dx = cur.x - prev.x;
        double dyy = cur.y - prev.y;
        for (; k <= last; ++k) {
            const float f = float(step) / remaining;
            prev = MFPoint(prev.x + dx * double(f), prev.y + dyy * double(f));
            if (rotate)
                theta = float(std::atan2(cur.y - prev.y, cur.x - prev.x));
            if (k >= first && (!area || window.contains(prev))) {
                labels.append(
                    QSharedPointer<MFSymbolContainer>::create(prev, display, priority, symbol, theta, alignCenter));
                if (++placed >= maxSymbols)
                    return placed;
            }
            dx = cur.x - prev.x;
            dyy = cur.y - prev.y;
            remaining = remaining - float(step);
            step = gap;
        }
        if (!repeat && count > 0)
            return placed;

        // What is left of the segment after the last position counts towards the next one.
        float rest = length;
        step = skip;
        if (count > 0) {
            rest = float(double(length) - (double(skip) + double(count - 1) * gap));
            step = gap;
        }
        skip = MFPixelUtils::truncatedPixel(double(float(step) - rest));
        if (repeatStart > float(skip))
            skip = MFPixelUtils::truncatedPixel(repeatStart);
    }
    return placed;
}

int MFWayLabelPlacer::placeTexts(const MFTile &upperLeft, const MFTile &lowerRight, const QString &text,
                                 MFDisplay display, int priority, float dy, const QSharedPointer<MFPaint> &fill,
                                 const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap, float repeatStart,
                                 bool, const QVector<QVector<MFPoint>> &coordinates,
                                 QList<QSharedPointer<MFMapElementContainer>> &labels, int maxTexts)
{
    const QSharedPointer<MFPaint> &paint = stroke ? stroke : fill;
    // In doubles: a start near the ends of the int range would overflow an int.
    const double width = double(paint->getTextWidth(text)) + double(MFPixelUtils::truncatedPixel(repeatStart));
    const double height = paint->getTextHeight(text);
    const MFRectangle box = MFTile::getBoundaryAbsolute(upperLeft, lowerRight);
    const QVector<MFPoint> c = labelPath(coordinates, dy);
    if (c.size() < 2 || maxTexts < 1)
        return 0;

    int placed = 0;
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
        const MFLineSegment used =
            clipped.subSegment(0.5 * (clippedLength - width) + 0.5 * double(repeatStart), width - double(repeatStart));
        if (used.end.x >= used.start.x)
            labels.append(QSharedPointer<MFWayTextContainer>::create(used.start, used.end, display, priority, text,
                                                                     fill, stroke, height));
        else
            labels.append(QSharedPointer<MFWayTextContainer>::create(used.end, used.start, display, priority, text,
                                                                     fill, stroke, height));
        if (++placed >= maxTexts || !repeat)
            return placed;
        skip = MFPixelUtils::truncatedPixel(repeatGap);
    }
    return placed;
}
