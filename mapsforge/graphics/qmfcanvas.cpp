#include "mapsforge/graphics/qmfcanvas.h"

#include <QPainterPath>
#include <QRegion>

#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/graphics/qmfhillshadingbitmap.h"
#include "mapsforge/graphics/qmfmatrix.h"
#include "mapsforge/graphics/qmfpaint.h"
#include "mapsforge/graphics/qmfpath.h"

namespace {

// Far beyond any image, so that int conversions of rectangle edges stay defined.
const double COORDINATE_LIMIT = 1e9;

int truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::trunc(qBound(-COORDINATE_LIMIT, value, COORDINATE_LIMIT)));
}

int roundToInt(double value)
{
    return truncToInt(std::round(value));
}

uchar clampToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return uchar(value);
}

// The tile rectangle of the shading in whole canvas pixels. The width is taken from the
// truncated left edge, the height between the rounded edges, as the hill-shading
// instruction expects when it splits a tile between elevation cells.
QRectF shadingTarget(const MFRectangle &tileRect)
{
    return QRectF(std::round(tileRect.left), std::round(tileRect.top),
                  std::round(tileRect.right - std::trunc(tileRect.left)),
                  std::round(tileRect.bottom) - std::round(tileRect.top));
}

// The source part of the shading, scaled to the target's size.
QImage scaledShading(const QImage &shading, const QRectF &source, const QRectF &target)
{
    return shading.copy(source.toRect())
        .scaled(roundToInt(target.width()), roundToInt(target.height()), Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation);
}

} // namespace

QMFCanvas::~QMFCanvas()
{
    QMFCanvas::destroy();
}

void QMFCanvas::shadeBitmap(const QSharedPointer<MFBitmap> &bitmap, const MFRectangle &hillRect,
                            const MFRectangle &tileRect, float magnitude)
{
    if (!isValid())
        return;
    if (!bitmap) {
        // No elevation data: neutral grey over the tile rectangle, or the whole tile when
        // the rectangle is the default one.
        m_painter.save();
        if (tileRect.isValid())
            m_painter.setClipRect(shadingTarget(tileRect), Qt::ReplaceClip);
        m_painter.fillRect(QRect(0, 0, getWidth(), getHeight()), QColor(127, 127, 127));
        m_painter.restore();
        return;
    }
    auto *shading = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    if (!shading) {
        qCWarning(lcMapsforge) << "shadeBitmap(): bitmap is not of correct type";
        return;
    }
    const QRectF source(hillRect.left, hillRect.top, hillRect.getWidth(), hillRect.getHeight());
    const QRectF target = shadingTarget(tileRect);
    // Written so that NaN edges are rejected too.
    if (!(source.width() > 0) || !(source.height() > 0) || !(target.width() > 0) || !(target.height() > 0)) {
        qCWarning(lcMapsforge) << "atr (" << source << ") or asr (" << target << ") are invalid.";
        return;
    }
    const QImage &shadingImage = *shading->getImage();

    if (targetImage().depth() / 8 == 3) {
        // An opaque tile: every pixel keeps its hue and takes the shading's brightness.
        shadeBitmapCombineInternal(scaledShading(shadingImage, source, target), magnitude, target);
        return;
    }
    if (magnitude == 0.0f) {
        // A transparent tile without magnitude: the grey value becomes the alpha of black.
        const QImage scaled = scaledShading(shadingImage, source, target);
        const int bytesPerPixel = qMax(1, scaled.depth() / 8);
        QImage layer(scaled.size(), QImage::Format_ARGB32);
        for (int y = 0; y < layer.height(); ++y) {
            const uchar *grey = scaled.constScanLine(y);
            auto *pixels = reinterpret_cast<QRgb *>(layer.scanLine(y));
            for (int x = 0; x < layer.width(); ++x)
                pixels[x] = qRgba(0, 0, 0, grey[x * bytesPerPixel]);
        }
        m_painter.drawImage(target, layer, QRectF(layer.rect()));
        return;
    }
    // A transparent tile: the inverted shading laid over it with the magnitude as opacity. A
    // cell's shading keeps its inverted image for all its tiles.
    QImage inverted;
    if (auto *cell = dynamic_cast<QMFHillshadingBitmap *>(shading)) {
        inverted = cell->invertedImage();
    } else {
        inverted = shadingImage.copy();
        inverted.invertPixels(QImage::InvertRgba);
    }
    m_painter.save();
    m_painter.setOpacity(magnitude);
    m_painter.drawImage(target, inverted, source);
    m_painter.restore();
}

void QMFCanvas::drawBitmap(const QSharedPointer<MFBitmap> &bitmap, int left, int top, MFFilter filter)
{
    if (!isValid())
        return;
    auto *source = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    if (!source) {
        qCWarning(lcMapsforge) << "Bitmap is not of type QMFBitmap";
        return;
    }
    drawFilteredImage(QPoint(left, top), *source->getImage(), filter);
}

void QMFCanvas::drawBitmap(const QSharedPointer<MFBitmap> &bitmap, const QSharedPointer<MFMatrix> &matrix,
                           MFFilter filter)
{
    if (!isValid())
        return;
    auto *source = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    const auto *transform = dynamic_cast<const QMFMatrix *>(matrix.data());
    if (!source || !transform) {
        qCWarning(lcMapsforge) << "Bitmap is not of type QMFBitmap or matrix is not of type QMFMatrix";
        return;
    }
    m_painter.save();
    m_painter.setWorldTransform(transform->getTransform(), false);
    drawFilteredImage(QPoint(0, 0), *source->getImage(), filter);
    m_painter.restore();
}

void QMFCanvas::drawCircle(int x, int y, int radius, const QSharedPointer<MFPaint> &paint)
{
    if (!preparePaint(paint))
        return;
    m_painter.drawEllipse(QRectF(double(x) - radius, double(y) - radius, 2.0 * radius, 2.0 * radius));
}

void QMFCanvas::drawLine(int x1, int y1, int x2, int y2, const QSharedPointer<MFPaint> &paint)
{
    if (!preparePaint(paint))
        return;
    m_painter.drawLine(QLine(x1, y1, x2, y2));
}

void QMFCanvas::drawPath(const QSharedPointer<MFPath> &path, const QSharedPointer<MFPaint> &paint)
{
    if (!preparePaint(paint))
        return;
    const auto *qtPath = dynamic_cast<const QMFPath *>(path.data());
    if (!qtPath) {
        qCWarning(lcMapsforge) << "Path is not of type QMFPath";
        return;
    }
    m_painter.drawPath(qtPath->getPath());
}

void QMFCanvas::drawText(const QString &text, int x, int y, const QSharedPointer<MFPaint> &paint)
{
    const QMFPaint *qtPaint = preparePaint(paint);
    if (!qtPaint || text.trimmed().isNull())
        return;
    const float offset = qtPaint->getTextAlign() == MFAlign::CENTER ? qtPaint->getTextWidth(text) / 2.0f : 0.0f;
    const double originX = double(x - offset);
    if (m_painter.worldTransform().type() == QTransform::TxNone) {
        // Drawn once into an image the paint keeps, then laid over the tile at whole pixels:
        // the same coverage as drawing the outlines here.
        const double whole = std::floor(originX);
        const QMFPaint::TextImage drawn = qtPaint->textImage(text, QTransform(), QPointF(originX - whole, 0));
        if (!drawn.image.isNull()) {
            m_painter.drawImage(QPoint(truncToInt(whole) + drawn.topLeft.x(), y + drawn.topLeft.y()), drawn.image);
            return;
        }
    }
    qtPaint->drawText(m_painter, text, QPointF(originX, y));
}

void QMFCanvas::drawTextRotated(const QString &text, int x1, int y1, int x2, int y2,
                                const QSharedPointer<MFPaint> &paint)
{
    const QMFPaint *qtPaint = preparePaint(paint);
    if (!qtPaint)
        return;
    // In doubles: the ends of a text far off the tile lie at opposite ends of the int range.
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    QTransform rotation;
    rotation.rotateRadians(std::atan2(dy, dx));
    const double length = std::hypot(dx, dy);
    const int offset = truncToInt(length - qtPaint->getTextWidth(text)) / 2;
    const int lift = qtPaint->getTextHeight(text) / 3;
    const QPointF origin(offset, lift);
    // The text turns about (x1, y1), a whole pixel, so the paint's image of it covers the
    // same wherever it is laid.
    const QMFPaint::TextImage drawn = qtPaint->textImage(text, rotation, origin);
    if (!drawn.image.isNull()) {
        const double left = double(x1) + drawn.topLeft.x();
        const double top = double(y1) + drawn.topLeft.y();
        // An image that far away covers no tile.
        if (std::fabs(left) > COORDINATE_LIMIT || std::fabs(top) > COORDINATE_LIMIT)
            return;
        m_painter.save();
        m_painter.resetTransform();
        m_painter.drawImage(QPoint(int(left), int(top)), drawn.image);
        m_painter.restore();
        return;
    }
    m_painter.save();
    m_painter.setWorldTransform(rotation * QTransform::fromTranslate(x1, y1), false);
    qtPaint->drawText(m_painter, text, origin);
    m_painter.restore();
}

void QMFCanvas::fillColor(MFColor color)
{
    fillColor(QMFGraphicFactory::namedColor(color));
}

void QMFCanvas::fillColor(int color)
{
    if (!isValid())
        return;
    m_painter.fillRect(targetImage().rect(), QBrush(QColor::fromRgba(QRgb(color))));
}

void QMFCanvas::resetClip()
{
    if (isValid())
        m_painter.setClipping(false);
}

void QMFCanvas::setClip(int left, int top, int width, int height)
{
    if (isValid())
        m_painter.setClipRect(QRect(left, top, width, height), Qt::ReplaceClip);
}

void QMFCanvas::setClipDifference(int left, int top, int width, int height)
{
    if (!isValid())
        return;
    const QRegion outside = QRegion(0, 0, getWidth(), getHeight()).subtracted(QRegion(left, top, width, height));
    m_painter.setClipRegion(outside, Qt::ReplaceClip);
}

void QMFCanvas::destroy()
{
    if (m_painter.isActive())
        m_painter.end();
    m_target = nullptr;
    m_bitmap.clear();
}

MFDimension QMFCanvas::getDimension()
{
    return MFDimension(getWidth(), getHeight());
}

int QMFCanvas::getHeight()
{
    return isValid() ? targetImage().height() : 0;
}

int QMFCanvas::getWidth()
{
    return isValid() ? targetImage().width() : 0;
}

void QMFCanvas::setBitmap(const QSharedPointer<MFBitmap> &bitmap)
{
    // Painting ends before the previous bitmap is released, whatever comes next.
    destroy();
    m_target = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    if (m_target)
        m_bitmap = bitmap;
    if (m_target && !m_target->getImage()->isNull()) {
        m_painter.begin(m_target->getImage());
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    }
    isValid();
}

bool QMFCanvas::isValid() const
{
    if (m_target && m_painter.isActive())
        return true;
    qCWarning(lcMapsforge) << "Canvas is not correctly set up";
    return false;
}

void QMFCanvas::drawTextInRect(const QString &text, const QRectF &rect, const QSharedPointer<MFPaint> &paint)
{
    const QMFPaint *qtPaint = preparePaint(paint);
    if (!qtPaint)
        return;
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
    m_painter.setFont(qtPaint->getFont());
    m_painter.save();
    m_painter.setWorldTransform(QTransform::fromTranslate(1, 1), false);
    QPen shadow(qtPaint->getBrush().color());
    shadow.setWidth(int(qtPaint->getPen().widthF()));
    m_painter.setPen(shadow);
    m_painter.drawText(rect, flags, text);
    m_painter.restore();
    m_painter.setPen(qtPaint->getPen());
    m_painter.drawText(rect, flags, text);
}

void QMFCanvas::shadeBitmapCombineInternal(const QImage &source, float alpha, const QRectF &target)
{
    if (!isValid())
        return;
    QImage &image = targetImage();
    const int y0 = qMax(0, truncToInt(target.y()));
    const int y1 = qMin(image.height(), truncToInt(target.y() + target.height()));
    const int x0 = qMax(0, truncToInt(target.x()));
    const int x1 = qMin(image.width(), truncToInt(target.x() + target.width()));
    const int sourceBytes = source.depth() / 8;
    const int targetBytes = image.depth() / 8;
    if (y1 - y0 > source.height() || x1 - x0 > source.width() || sourceBytes < 1 || targetBytes < 3) {
        qCWarning(lcMapsforge) << "shadeBitmapCombineInternal: source target size problem";
        return;
    }
    const float rest = 1.0f - alpha;
    for (int row = 0; y0 + row < y1; ++row) {
        const uchar *grey = source.constScanLine(row);
        uchar *line = image.scanLine(y0 + row);
        for (int x = x0; x < x1; ++x) {
            const int shade = grey[(x - x0) * sourceBytes];
            uchar *pixel = line + x * targetBytes;
            const int brightest = qMax(pixel[0], qMax(pixel[1], pixel[2]));
            const float value = (255 - shade) * alpha + rest * brightest;
            if (brightest == 0) {
                pixel[0] = pixel[1] = pixel[2] = clampToByte(value);
            } else {
                for (int channel = 0; channel < 3; ++channel)
                    pixel[channel] = clampToByte(pixel[channel] * value / brightest);
            }
        }
    }
}

QImage QMFCanvas::applyFilter(const QImage &image, MFFilter filter)
{
    QImage result = image.copy();
    switch (filter) {
    case MFFilter::GRAYSCALE:
        convertToGrayscale(result);
        break;
    case MFFilter::GRAYSCALE_INVERT:
        convertToGrayscale(result);
        result.invertPixels(QImage::InvertRgb);
        break;
    case MFFilter::INVERT:
        result.invertPixels(QImage::InvertRgb);
        break;
    case MFFilter::NONE:
        break;
    }
    return result;
}

QImage &QMFCanvas::convertToGrayscale(QImage &image)
{
    const int bytesPerPixel = image.depth() / 8;
    if (bytesPerPixel != 3 && bytesPerPixel != 4)
        return image;
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        if (bytesPerPixel == 4) {
            auto *pixels = reinterpret_cast<QRgb *>(line);
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = pixels[x];
                const int grey = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5;
                pixels[x] = qRgba(grey, grey, grey, qAlpha(pixel));
            }
        } else {
            for (int x = 0; x < width; ++x) {
                uchar *pixel = line + 3 * x;
                const int grey = (11 * pixel[0] + 16 * pixel[1] + 5 * pixel[2]) >> 5;
                pixel[0] = pixel[1] = pixel[2] = uchar(grey);
            }
        }
    }
    return image;
}

const QMFPaint *QMFCanvas::preparePaint(const QSharedPointer<MFPaint> &paint)
{
    if (!isValid() || !paint || paint->isTransparent())
        return nullptr;
    const auto *qtPaint = dynamic_cast<const QMFPaint *>(paint.data());
    if (!qtPaint) {
        qCWarning(lcMapsforge) << "Paint is not of type QMFPaint";
        return nullptr;
    }
    m_painter.setPen(qtPaint->getPen());
    m_painter.setBrush(qtPaint->getBrush());
    return qtPaint;
}

QImage &QMFCanvas::targetImage() const
{
    return *m_target->getImage();
}

void QMFCanvas::drawFilteredImage(const QPoint &point, const QImage &image, MFFilter filter)
{
    // Unfiltered images are drawn as they are, without the copy the filter makes.
    if (filter == MFFilter::NONE)
        m_painter.drawImage(point, image);
    else
        m_painter.drawImage(point, applyFilter(image, filter));
}
