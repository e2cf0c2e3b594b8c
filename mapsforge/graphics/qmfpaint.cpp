#include "mapsforge/graphics/qmfpaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfpixelutils.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"

namespace {

const int FONT_WEIGHT_BOLD = 75;
const int FONT_WEIGHT_NORMAL = 50;

} // namespace

QMFPaint::QMFPaint(const QSharedPointer<QMFTextMemo> &memo)
    : m_brush(Qt::SolidPattern)
    , m_style(MFStyle::FILL)
    , m_textAlign(MFAlign::CENTER)
    , m_memo(memo)
    , m_fontOwner(memo->newOwner())
    , m_penOwner(memo->newOwner())
{
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_font.setKerning(true);
}

QMFPaint::QMFPaint(const QMFPaint &other)
    : MFPaint()
    , m_brush(other.m_brush)
    , m_pen(other.m_pen)
    , m_font(other.m_font)
    , m_style(other.m_style)
    , m_textAlign(other.m_textAlign)
    , m_dashPixels(other.m_dashPixels)
    , m_strokeTextureSource(other.m_strokeTextureSource)
    , m_strokeTextureSide(other.m_strokeTextureSide)
    , m_memo(other.m_memo)
    , m_fontOwner(m_memo->newOwner())
    , m_penOwner(m_memo->newOwner())
{
}

int QMFPaint::getTextHeight(const QString &) const
{
    if (m_textHeight < 0)
        m_textHeight = QFontMetrics(m_font).height();
    return m_textHeight;
}

int QMFPaint::getTextWidth(const QString &text) const
{
    const QMFTextMemo::Key key = memoKey(QMFTextMemo::WIDTH, text);
    QMFTextMemo::Value known;
    if (m_memo->find(key, &known))
        return known.width;
    known.width = QFontMetrics(m_font).horizontalAdvance(text);
    m_memo->insert(key, known);
    return known.width;
}

QPainterPath QMFPaint::textPath(const QString &text) const
{
    const QMFTextMemo::Key key = memoKey(QMFTextMemo::GLYPHS, text);
    QMFTextMemo::Value known;
    if (m_memo->find(key, &known))
        return known.path;
    known.path.addText(QPointF(0, 0), m_font, text);
    m_memo->insert(key, known);
    return known.path;
}

bool QMFPaint::hasStrokeOutline() const
{
    return m_pen.style() == Qt::SolidLine && !m_pen.isCosmetic() && m_pen.widthF() > 1.0;
}

QPainterPath QMFPaint::textStrokeOutline(const QString &text) const
{
    const QMFTextMemo::Key key = memoKey(QMFTextMemo::STROKE_OUTLINE, text);
    QMFTextMemo::Value known;
    if (m_memo->find(key, &known))
        return known.path;
    known.path = QPainterPathStroker(m_pen).createStroke(textPath(text));
    m_memo->insert(key, known);
    return known.path;
}

void QMFPaint::drawText(QPainter &painter, const QString &text, const QPointF &origin) const
{
    const QPainterPath glyphs = textPath(text).translated(origin);
    if (m_brush.style() != Qt::NoBrush)
        painter.fillPath(glyphs, m_brush);
    if (m_pen.style() == Qt::NoPen)
        return;
    if (hasStrokeOutline())
        painter.fillPath(textStrokeOutline(text).translated(origin), m_pen.brush());
    else
        painter.strokePath(glyphs, m_pen);
}

QMFPaint::TextImage QMFPaint::textImage(const QString &text, const QTransform &rotation, const QPointF &origin) const
{
    const bool plainBrush = m_brush.style() == Qt::NoBrush || m_brush.style() == Qt::SolidPattern;
    const bool plainPen = m_pen.style() == Qt::NoPen || m_pen.brush().style() == Qt::SolidPattern;
    if (!plainBrush || !plainPen)
        return TextImage();
    QMFTextMemo::Key key = memoKey(QMFTextMemo::IMAGE, text);
    key.cosine = rotation.m11();
    key.sine = rotation.m12();
    key.origin = origin;
    key.brush = m_brush.color().rgba();
    key.pen = m_pen.color().rgba();
    QMFTextMemo::Value known;
    if (m_memo->find(key, &known))
        return TextImage{known.image, known.topLeft};

    QRectF bounds = textPath(text).controlPointRect();
    if (m_pen.style() != Qt::NoPen) {
        const qreal margin = qMax(m_pen.widthF(), 1.0);
        bounds = hasStrokeOutline() ? bounds.united(textStrokeOutline(text).controlPointRect())
                                    : bounds.adjusted(-margin, -margin, margin, margin);
    }
    const QRect pixels = rotation.mapRect(bounds.translated(origin)).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > MAX_TEXT_IMAGE_PIXELS)
        return TextImage();
    TextImage drawn{QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied), pixels.topLeft()};
    drawn.image.fill(Qt::transparent);
    QPainter painter(&drawn.image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setWorldTransform(rotation * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
    drawText(painter, text, origin);
    painter.end();
    // An image once painted on keeps its paint engine, with the rasteriser's buffers (often
    // larger than its pixels), for as long as it lives: the memo keeps a copy without one.
    drawn.image = drawn.image.copy();
    known.image = drawn.image;
    known.topLeft = drawn.topLeft;
    m_memo->insert(key, known);
    return drawn;
}

float QMFPaint::getStrokeWidth() const
{
    return float(m_pen.widthF());
}

bool QMFPaint::isTransparent() const
{
    return m_brush.color().alpha() == 0 && m_pen.color().alpha() == 0;
}

void QMFPaint::setBitmapTexture(const QSharedPointer<MFBitmap> &bitmap)
{
    auto *qtBitmap = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    if (!qtBitmap) {
        qCWarning(lcMapsforge) << "setBitmapTexture(): bitmap is not of correct type";
        return;
    }
    const QImage &image = *qtBitmap->getImage();
    if (m_style == MFStyle::STROKE) {
        // Lines hand their texture over at every way they draw: it is scaled once.
        const int side = qMin(int(m_pen.widthF()), QMFBitmapInterface::MAX_IMAGE_SIDE);
        if (image.cacheKey() == m_strokeTextureSource && side == m_strokeTextureSide)
            return;
        QBrush brush(Qt::white);
        brush.setTextureImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_pen.setBrush(brush);
        m_strokeTextureSource = image.cacheKey();
        m_strokeTextureSide = side;
    } else {
        m_brush.setColor(Qt::white);
        m_brush.setTextureImage(image);
    }
}

void QMFPaint::setTextureShift(const MFPoint &origin)
{
    const bool stroke = m_style == MFStyle::STROKE;
    QBrush brush = stroke ? m_pen.brush() : m_brush;
    const QImage texture = brush.textureImage();
    if (texture.isNull())
        return;
    const qint64 dx = qint64(-origin.x) % texture.width();
    const qint64 dy = qint64(-origin.y) % texture.height();
    brush.setTransform(QTransform::fromTranslate(qreal(dx), qreal(dy)));
    if (stroke)
        m_pen.setBrush(brush);
    else
        m_brush = brush;
}

void QMFPaint::setColor(MFColor color)
{
    setColor(QMFGraphicFactory::namedColor(color));
}

void QMFPaint::setColor(int color)
{
    const QColor qColor = QColor::fromRgba(QRgb(color));
    m_brush.setColor(qColor);
    // The pen's colour replaces its brush, a texture included.
    m_pen.setColor(qColor);
    m_strokeTextureSource = 0;
}

int QMFPaint::getColor() const
{
    return int(m_brush.color().rgba());
}

void QMFPaint::setDashPattern(const QVector<double> &dashes)
{
    penShapeChanged();
    m_dashPixels = dashes;
    applyDashPattern();
}

void QMFPaint::setStrokeCap(MFCap cap)
{
    penShapeChanged();
    switch (cap) {
    case MFCap::BUTT:
        m_pen.setCapStyle(Qt::FlatCap);
        return;
    case MFCap::ROUND:
        m_pen.setCapStyle(Qt::RoundCap);
        return;
    case MFCap::SQUARE:
        m_pen.setCapStyle(Qt::SquareCap);
        return;
    }
    qCWarning(lcMapsforge).nospace() << "unknown cap: " << int(cap);
}

void QMFPaint::setStrokeJoin(MFJoin join)
{
    penShapeChanged();
    switch (join) {
    case MFJoin::BEVEL:
        m_pen.setJoinStyle(Qt::BevelJoin);
        return;
    case MFJoin::MITER:
        m_pen.setJoinStyle(Qt::MiterJoin);
        return;
    case MFJoin::ROUND:
        m_pen.setJoinStyle(Qt::RoundJoin);
        return;
    }
    qCWarning(lcMapsforge).nospace() << "unknown join: " << int(join);
}

void QMFPaint::setStrokeWidth(float width)
{
    // The pen takes widths from 0 to below MAX_PEN_WIDTH and ignores any other with a warning
    // at every call: a wider one is drawn as wide as the pen goes, and one below 0 or not a
    // number is ignored here without the warning.
    if (!(width >= 0))
        return;
    penShapeChanged();
    m_pen.setWidthF(qMin(qreal(width), MAX_PEN_WIDTH));
    applyDashPattern();
}

void QMFPaint::setStyle(MFStyle style)
{
    penShapeChanged();
    m_style = style;
    switch (style) {
    case MFStyle::FILL:
        m_pen.setStyle(Qt::NoPen);
        m_brush.setStyle(Qt::SolidPattern);
        m_dashPixels.clear();
        break;
    case MFStyle::STROKE:
        m_pen.setStyle(Qt::SolidLine);
        m_brush.setStyle(Qt::NoBrush);
        m_dashPixels.clear();
        break;
    }
}

void QMFPaint::setTextAlign(MFAlign align)
{
    m_textAlign = align;
}

void QMFPaint::setTextSize(float size)
{
    m_font.setPixelSize(MFPixelUtils::truncatedPixel(double(size)));
    fontChanged();
}

void QMFPaint::setTypeface(MFFontFamily family, MFFontStyle style)
{
    fontChanged();
    switch (style) {
    case MFFontStyle::BOLD:
        m_font.setWeight(FONT_WEIGHT_BOLD);
        break;
    case MFFontStyle::BOLD_ITALIC:
        m_font.setStyle(QFont::StyleItalic);
        m_font.setWeight(FONT_WEIGHT_BOLD);
        break;
    case MFFontStyle::ITALIC:
        m_font.setStyle(QFont::StyleItalic);
        break;
    case MFFontStyle::NORMAL:
        m_font.setStyle(QFont::StyleNormal);
        m_font.setWeight(FONT_WEIGHT_NORMAL);
        break;
    default:
        qCWarning(lcMapsforge).nospace() << "unknown font style: " << int(style);
        break;
    }
    switch (family) {
    case MFFontFamily::DEFAULT:
        m_font.setStyleHint(QFont::AnyStyle, QFont::PreferAntialias);
        break;
    case MFFontFamily::MONOSPACE:
        m_font.setStyleHint(QFont::Monospace, QFont::PreferAntialias);
        break;
    case MFFontFamily::SANS_SERIF:
        m_font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
        break;
    case MFFontFamily::SERIF:
        m_font.setStyleHint(QFont::Serif, QFont::PreferAntialias);
        break;
    default:
        qCWarning(lcMapsforge).nospace() << "unknown font family: " << int(family);
        break;
    }
}

void QMFPaint::applyDashPattern()
{
    if (m_dashPixels.isEmpty())
        return;
    const qreal penWidths = qMax(m_pen.widthF(), 1.0);
    QVector<qreal> pattern;
    pattern.reserve(m_dashPixels.size() + 1);
    bool anyLength = false;
    for (const qreal length : qAsConst(m_dashPixels)) {
        // Qt's dasher never ends on a dash that is not finite, and draws nothing where all
        // lengths are 0: such a pattern is not applied.
        if (!std::isfinite(length) || length < 0 || !std::isfinite(length / penWidths)) {
            anyLength = false;
            break;
        }
        anyLength = anyLength || length > 0;
        pattern.append(qMax(length, SHORTEST_DASH_PIXELS) / penWidths);
    }
    if (!anyLength) {
        if (m_pen.style() == Qt::CustomDashLine)
            m_pen.setStyle(Qt::SolidLine);
        return;
    }
    // The pen would add the same gap, with a warning at every call.
    if (pattern.size() % 2 == 1)
        pattern.append(1.0);
    m_pen.setDashPattern(pattern);
}

void QMFPaint::fontChanged()
{
    m_textHeight = -1;
    m_fontOwner = m_memo->newOwner();
    penShapeChanged();
}

void QMFPaint::penShapeChanged()
{
    m_penOwner = m_memo->newOwner();
}

QMFTextMemo::Key QMFPaint::memoKey(QMFTextMemo::Kind kind, const QString &text) const
{
    QMFTextMemo::Key key;
    key.owner = kind == QMFTextMemo::WIDTH || kind == QMFTextMemo::GLYPHS ? m_fontOwner : m_penOwner;
    key.kind = kind;
    key.text = text;
    return key;
}
