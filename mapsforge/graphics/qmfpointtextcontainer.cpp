#include "mapsforge/graphics/qmfpointtextcontainer.h"

#include <QFontMetrics>
#include <QRectF>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfpixelutils.h"
#include "mapsforge/graphics/qmfcanvas.h"
#include "mapsforge/graphics/qmfpaint.h"

QMFPointTextContainer::QMFPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                                             const QSharedPointer<MFPaint> &paintFront,
                                             const QSharedPointer<MFPaint> &paintBack,
                                             const QSharedPointer<MFSymbolContainer> &symbolContainer,
                                             MFPosition position, int maxTextWidth)
    : MFPointTextContainer(xy, display, priority, text, paintFront, paintBack, symbolContainer, position, maxTextWidth)
{
    double width = textWidth;
    double height = textHeight;
    if (isWrapped()) {
        const auto *paint = dynamic_cast<const QMFPaint *>(measuringPaint().data());
        const QFontMetrics metrics(paint ? paint->getFont() : QFont());
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, maxTextWidth, maxTextWidth), Qt::TextWordWrap, this->text);
        width = wrapped.width();
        height = wrapped.height();
    }
    switch (position) {
    case MFPosition::AUTO:
        break;
    case MFPosition::CENTER:
        boundary = MFRectangle(-width / 2, -height / 2, width / 2, height / 2);
        break;
    case MFPosition::BELOW:
        boundary = MFRectangle(-width / 2, 0, width / 2, height);
        break;
    case MFPosition::BELOW_LEFT:
        boundary = MFRectangle(-width, 0, 0, height);
        break;
    case MFPosition::BELOW_RIGHT:
        boundary = MFRectangle(0, 0, width, height);
        break;
    case MFPosition::ABOVE:
        boundary = MFRectangle(-width / 2, -height, width / 2, 0);
        break;
    case MFPosition::ABOVE_LEFT:
        boundary = MFRectangle(-width, -height, 0, 0);
        break;
    case MFPosition::ABOVE_RIGHT:
        boundary = MFRectangle(0, -height, width, 0);
        break;
    case MFPosition::LEFT:
        boundary = MFRectangle(-width, -height / 2, 0, height / 2);
        break;
    case MFPosition::RIGHT:
        boundary = MFRectangle(0, -height / 2, width, height / 2);
        break;
    }
}

void QMFPointTextContainer::draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin,
                                 const QSharedPointer<MFMatrix> &, MFFilter filter)
{
    if (!isVisible)
        return;
    if (paintFront->isTransparent() && (!paintBack || paintBack->isTransparent()))
        return;

    if (!isWrapped()) {
        const float x = float(xy.x - origin.x);
        float y = float(xy.y - origin.y);
        switch (position) {
        case MFPosition::CENTER:
        case MFPosition::LEFT:
        case MFPosition::RIGHT:
            y += textHeight / 2.0f;
            break;
        case MFPosition::BELOW:
        case MFPosition::BELOW_LEFT:
        case MFPosition::BELOW_RIGHT:
            y += textHeight;
            break;
        case MFPosition::AUTO:
        case MFPosition::ABOVE:
        case MFPosition::ABOVE_LEFT:
        case MFPosition::ABOVE_RIGHT:
            break;
        }
        const int pixelX = MFPixelUtils::tilePixel(x);
        const int pixelY = MFPixelUtils::tilePixel(y);
        if (paintBack)
            withFilteredColor(paintBack, filter, [&] { canvas->drawText(text, pixelX, pixelY, paintBack); });
        withFilteredColor(paintFront, filter, [&] { canvas->drawText(text, pixelX, pixelY, paintFront); });
        return;
    }

    auto *qtCanvas = dynamic_cast<QMFCanvas *>(canvas.data());
    if (!qtCanvas) {
        qCWarning(lcMapsforge) << "Canvas is not of type QMFCanvas";
        return;
    }
    const QRectF rect(xy.x - origin.x + boundary.left, xy.y - origin.y + boundary.top, boundary.getWidth(),
                      boundary.getHeight());
    if (paintBack)
        withFilteredColor(paintBack, filter, [&] { qtCanvas->drawTextInRect(text, rect, paintBack); });
    withFilteredColor(paintFront, filter, [&] { qtCanvas->drawTextInRect(text, rect, paintFront); });
}
