#include "mapsforge/graphics/mfwaytextcontainer.h"

#include <algorithm>

#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfpixelutils.h"

MFWayTextContainer::MFWayTextContainer(const MFPoint &start, const MFPoint &end, MFDisplay display, int priority,
                                       const QString &text, const QSharedPointer<MFPaint> &paintFront,
                                       const QSharedPointer<MFPaint> &paintBack, double textHeight)
    : MFMapElementContainer(start, display, priority)
    , paintFront(paintFront)
    , paintBack(paintBack)
    , text(text)
    , end(end)
{
    boundaryAbsolute = MFRectangle(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                                   std::max(start.y, end.y))
                           .enlarge(0, textHeight * 0.5, 0, textHeight * 0.5);
    boundary = boundaryAbsolute.shift(MFPoint(-start.x, -start.y));
}

void MFWayTextContainer::draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin,
                              const QSharedPointer<MFMatrix> &, MFFilter filter)
{
    const int x1 = MFPixelUtils::tilePixel(xy.x - origin.x);
    const int y1 = MFPixelUtils::tilePixel(xy.y - origin.y);
    const int x2 = MFPixelUtils::tilePixel(end.x - origin.x);
    const int y2 = MFPixelUtils::tilePixel(end.y - origin.y);
    if (paintBack)
        withFilteredColor(paintBack, filter, [&] { canvas->drawTextRotated(text, x1, y1, x2, y2, paintBack); });
    withFilteredColor(paintFront, filter, [&] { canvas->drawTextRotated(text, x1, y1, x2, y2, paintFront); });
}
