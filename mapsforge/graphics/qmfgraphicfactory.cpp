#include "mapsforge/graphics/qmfgraphicfactory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

#include "genericonlinemap/utils.h"
#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfgraphicutils.h"
#include "mapsforge/graphics/qmfbitmap.h"
#include "mapsforge/graphics/qmfcanvas.h"
#include "mapsforge/graphics/qmfhillshadingbitmap.h"
#include "mapsforge/graphics/qmfmatrix.h"
#include "mapsforge/graphics/qmfpaint.h"
#include "mapsforge/graphics/qmfpath.h"
#include "mapsforge/graphics/qmfpointtextcontainer.h"
#include "mapsforge/graphics/qmftilebitmap.h"

QSharedPointer<MFHillshadingBitmap> QMFGraphicFactory::createMonoBitmap(int width, int height, const QByteArray &buffer,
                                                                        int padding, const MFBoundingBox &area)
{
    const qint64 imageWidth = qint64(width) + 2 * qint64(padding);
    const qint64 imageHeight = qint64(height) + 2 * qint64(padding);
    QImage image;
    if (imageWidth <= 0 || imageHeight <= 0 || imageWidth * imageHeight > buffer.size()) {
        qCWarning(lcMapsforge).nospace() << "createMonoBitmap(): buffer of " << buffer.size() << " bytes does not hold "
                                         << imageWidth << " x " << imageHeight << " pixels";
    } else {
        image = QImage(int(imageWidth), int(imageHeight), QImage::Format_Grayscale8);
        // Image rows are padded to 4 bytes; the buffer's rows are not.
        for (int row = 0; row < image.height(); ++row)
            memcpy(image.scanLine(row), buffer.constData() + row * imageWidth, size_t(imageWidth));
    }
    return QSharedPointer<MFHillshadingBitmap>(new QMFHillshadingBitmap(image, padding, area));
}

QSharedPointer<MFBitmap> QMFGraphicFactory::createBitmap(int width, int height, bool isTransparent)
{
    return QSharedPointer<MFBitmap>(new QMFBitmap(width, height, isTransparent));
}

QSharedPointer<MFCanvas> QMFGraphicFactory::createCanvas()
{
    return QSharedPointer<MFCanvas>(new QMFCanvas());
}

int QMFGraphicFactory::createColor(MFColor color)
{
    return namedColor(color);
}

int QMFGraphicFactory::createColor(int alpha, int red, int green, int blue)
{
    return int((quint32(alpha & 0xFF) << 24) | (quint32(red & 0xFF) << 16) | (quint32(green & 0xFF) << 8)
               | quint32(blue & 0xFF));
}

QSharedPointer<MFMatrix> QMFGraphicFactory::createMatrix()
{
    return QSharedPointer<MFMatrix>(new QMFMatrix());
}

QSharedPointer<MFPaint> QMFGraphicFactory::createPaint()
{
    return QSharedPointer<MFPaint>(new QMFPaint(m_textMemo));
}

QSharedPointer<MFPaint> QMFGraphicFactory::createPaint(const QSharedPointer<MFPaint> &paint)
{
    const auto *qtPaint = dynamic_cast<const QMFPaint *>(paint.data());
    if (!qtPaint) {
        qCWarning(lcMapsforge) << "createPaint(): paint is not of type QMFPaint";
        return createPaint();
    }
    return QSharedPointer<MFPaint>(new QMFPaint(*qtPaint));
}

QSharedPointer<MFPath> QMFGraphicFactory::createPath()
{
    return QSharedPointer<MFPath>(new QMFPath());
}

QSharedPointer<MFPointTextContainer> QMFGraphicFactory::createPointTextContainer(
    const MFPoint &xy, MFDisplay display, int priority, const QString &text, const QSharedPointer<MFPaint> &paintFront,
    const QSharedPointer<MFPaint> &paintBack, const QSharedPointer<MFSymbolContainer> &symbolContainer,
    MFPosition position, int maxTextWidth)
{
    return QSharedPointer<MFPointTextContainer>(new QMFPointTextContainer(
        xy, display, priority, text, paintFront, paintBack, symbolContainer, position, maxTextWidth));
}

QSharedPointer<MFBitmap> QMFGraphicFactory::createResourceBitmap(QIODevice *stream, float scaleFactor, int width,
                                                                 int height, int percent, int)
{
    return QSharedPointer<MFBitmap>(new QMFBitmap(stream, scaleFactor, width, height, percent));
}

QSharedPointer<MFBitmap> QMFGraphicFactory::createScaledBitmap(const QSharedPointer<MFBitmap> &bitmap, int width,
                                                               int height)
{
    auto *qtBitmap = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    if (!qtBitmap || qtBitmap->getImage()->isNull() || width < 1 || height < 1)
        return QSharedPointer<MFBitmap>();
    return QSharedPointer<MFBitmap>(
        new QMFBitmap(qtBitmap->getImage()->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

QSharedPointer<MFTileBitmap> QMFGraphicFactory::createTileBitmap(QIODevice *stream, int tileSize, bool isTransparent)
{
    return QSharedPointer<MFTileBitmap>(new QMFTileBitmap(stream, tileSize, isTransparent));
}

QSharedPointer<MFTileBitmap> QMFGraphicFactory::createTileBitmap(int tileSize, bool isTransparent)
{
    return QSharedPointer<MFTileBitmap>(new QMFTileBitmap(tileSize, tileSize, isTransparent));
}

QFile *QMFGraphicFactory::findResourceFile(const QString &relativePathPrefix, const QString &src)
{
    const QString path = relativePathPrefix + QDir::separator() + src;
    const QString root = resourceRoot().isEmpty() ? relativePathPrefix : resourceRoot();
    if (root.isEmpty())
        return nullptr;
    if (!isPathInsideFolder(path, root)) {
        qCWarning(lcMapsforge).nospace().noquote() << "findResourceFile(): " << src << " lies outside " << root;
        return nullptr;
    }
    if (!QFile::exists(path))
        return nullptr;
    return new QFile(path);
}

QSharedPointer<MFBitmap> QMFGraphicFactory::renderSvg(QIODevice *stream, float scaleFactor, int width, int height,
                                                      int percent, int)
{
    return QSharedPointer<MFBitmap>(new QMFBitmap(renderSvgToImage(stream, scaleFactor, width, height, percent)));
}

int QMFGraphicFactory::namedColor(MFColor color)
{
    switch (color) {
    case MFColor::BLACK:
        return int(QColor(Qt::black).rgba());
    case MFColor::BLUE:
        return int(QColor(Qt::blue).rgba());
    case MFColor::GREEN:
        return int(QColor(Qt::green).rgba());
    case MFColor::RED:
        return int(QColor(Qt::red).rgba());
    case MFColor::TRANSPARENT:
        return int(QColor(Qt::transparent).rgba());
    case MFColor::WHITE:
        return int(QColor(Qt::white).rgba());
    }
    qCWarning(lcMapsforge) << "createColor() invalid argument";
    return int(QColor(Qt::black).rgba());
}

namespace {

// Embedded SVG documents inside embedded SVG documents are followed this deep, no deeper.
const int MAX_SVG_NESTING = 4;
// The pixels all embedded images of one symbol may declare together: one image of the largest
// size the renderer makes.
const qint64 MAX_SVG_IMAGE_PIXELS = qint64(QMFBitmapInterface::MAX_IMAGE_SIDE) * QMFBitmapInterface::MAX_IMAGE_SIDE;

// A reference an SVG of a theme may hold: an embedded "data:" image or a fragment of the
// document itself.
bool isInternalReference(QStringView reference)
{
    const QStringView trimmed = reference.trimmed();
    return trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

// The name of the stream for messages: the file name of a file, else nothing.
QString sourceName(QIODevice *stream)
{
    const QFileDevice *file = qobject_cast<QFileDevice *>(stream);
    return file ? file->fileName() : QString();
}

bool refersOnlyToItselfAt(const QByteArray &svg, const QString &source, int nesting, qint64 &pixels);

// Whether the "data:" image of the reference may be drawn: Qt's SVG reader decodes the bytes
// after the last "base64," at the size their header declares, so that header is read first
// and must lie within the image limit, and the pixels declared by all images of the symbol
// (pixels, those of embedded documents counted in) within the limit of one image; an embedded
// SVG document is held to every rule of a symbol in turn. A reference without "base64," is not
// decoded by Qt and passes.
bool isEmbeddedImageDrawable(QStringView reference, const QString &source, int nesting, qint64 &pixels)
{
    const int start = reference.lastIndexOf(QLatin1String("base64,"));
    if (start < 0)
        return true;
    QByteArray data = QByteArray::fromBase64(reference.mid(start + int(qstrlen("base64,"))).toLatin1());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const QByteArray format = reader.format();
    if (!reader.canRead())
        return true;
    if (!size.isValid() || !QMFBitmapInterface::isWithinImageLimit(size.width(), size.height())) {
        qCWarning(lcMapsforge).nospace().noquote()
            << "Svg holds an image of unknown or too large size, not drawn: " << source << ": " << size.width() << " x "
            << size.height();
        return false;
    }
    pixels += qint64(size.width()) * size.height();
    if (pixels > MAX_SVG_IMAGE_PIXELS) {
        qCWarning(lcMapsforge).nospace().noquote()
            << "Svg holds images of more than " << MAX_SVG_IMAGE_PIXELS << " pixels in all, not drawn: " << source;
        return false;
    }
    if (format.startsWith("svg")) {
        if (nesting >= MAX_SVG_NESTING) {
            qCWarning(lcMapsforge).nospace().noquote() << "Svg holds images nested too deep, not drawn: " << source;
            return false;
        }
        return refersOnlyToItselfAt(data, source, nesting + 1, pixels);
    }
    return true;
}

bool refersOnlyToItselfAt(const QByteArray &svg, const QString &source, int nesting, qint64 &pixels)
{
    // Read as Qt's SVG reader reads it: without namespace processing, so that "xlink:href"
    // is one attribute name whether the prefix is declared or not.
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringRef name = attribute.qualifiedName();
            const bool href = name == QLatin1String("href") || name.endsWith(QLatin1String(":href"));
            if (!href)
                continue;
            if (!isInternalReference(attribute.value())) {
                qCWarning(lcMapsforge).nospace().noquote()
                    << "Svg refers to a file outside itself, not drawn: " << source << ": " << attribute.value();
                return false;
            }
            if (!isEmbeddedImageDrawable(attribute.value(), source, nesting, pixels))
                return false;
        }
    }
    if (reader.hasError()) {
        qCWarning(lcMapsforge).nospace().noquote() << "Svg is invalid: " << source << ": " << reader.errorString();
        return false;
    }
    return true;
}

} // namespace

bool QMFGraphicFactory::refersOnlyToItself(const QByteArray &svg, const QString &source)
{
    qint64 pixels = 0;
    return refersOnlyToItselfAt(svg, source, 0, pixels);
}

QImage QMFGraphicFactory::renderSvgToImage(QIODevice *stream, float scaleFactor, int width, int height, int percent)
{
    const QByteArray data = stream ? stream->read(MAX_SVG_BYTES + 1) : QByteArray();
    if (data.size() > MAX_SVG_BYTES) {
        qCWarning(lcMapsforge).nospace() << "Svg is too large: more than " << MAX_SVG_BYTES << " bytes";
        return QImage();
    }
    if (!refersOnlyToItself(data, sourceName(stream)))
        return QImage();
    QSvgRenderer renderer(data);
    if (!renderer.isValid()) {
        qCWarning(lcMapsforge).nospace().noquote()
            << "Svg is invalid: " << (stream ? stream->errorString() : QString());
        return QImage();
    }
    const QSize defaultSize = renderer.defaultSize();
    const double drawingWidth = defaultSize.width();
    const double drawingHeight = defaultSize.height();
    const float scale = float(scaleFactor / std::sqrt(drawingWidth * drawingHeight / 400.0));
    const QPair<double, double> size =
        MFGraphicUtils::imageSize(float(drawingWidth), float(drawingHeight), scale, width, height, percent);
    const double imageWidth = std::ceil(size.first);
    const double imageHeight = std::ceil(size.second);
    if (!(imageWidth >= 1 && imageHeight >= 1 && QMFBitmapInterface::isWithinImageLimit(imageWidth, imageHeight))) {
        qCWarning(lcMapsforge).nospace() << "Svg size is invalid: " << size.first << " x " << size.second;
        return QImage();
    }
    QImage image(int(imageWidth), int(imageHeight), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    return image;
}
