#include "mapsforge/theme/mfline.h"

#include <algorithm>
#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfthemebitmapcache.h"
#include "mapsforge/theme/mfthemenumbers.h"
#include "mapsforge/theme/mfxmlutils.h"

MFLine::MFLine(const QSharedPointer<MFGraphicFactory> &graphicFactory,
               const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName, QXmlStreamReader *reader,
               int level, const QString &relativePathPrefix)
    : MFRenderInstruction(graphicFactory, displayModel)
    , m_level(level)
    , m_relativePathPrefix(relativePathPrefix)
{
    m_stroke = m_graphicFactory->createPaint();
    m_stroke->setColor(MFColor::TRANSPARENT);
    m_stroke->setStyle(MFStyle::STROKE);
    m_stroke->setStrokeCap(MFCap::ROUND);
    m_stroke->setStrokeJoin(MFJoin::ROUND);

    extractValues(elementName, reader);
}

void MFLine::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    readAttributes(elementName, reader, [this](QStringView name, const QString &value) {
        if (name == SRC) {
            m_src = value;
        } else if (name == CAT) {
            m_category = value;
        } else if (name == DY) {
            m_dy = float(readNumber(name, value)) * displayScaleFactor();
        } else if (name == STROKE) {
            m_stroke->setColor(readColor(value));
        } else if (name == SCALE) {
            m_scale = scaleFromValue(value);
        } else if (name == STROKE_WIDTH) {
            m_strokeWidth = float(readNumber(name, value)) * displayScaleFactor();
        } else if (name == STROKE_DASHARRAY) {
            m_strokeDasharray = readDashArray(value);
            m_stroke->setDashPattern(m_strokeDasharray);
        } else if (name == STROKE_LINECAP) {
            m_stroke->setStrokeCap(capFromString(value));
        } else if (name == STROKE_LINEJOIN) {
            m_stroke->setStrokeJoin(joinFromString(value));
        } else if (!readSymbolSize(name, value)) {
            return false;
        }
        return true;
    });
}

QVector<double> MFLine::readDashArray(const QString &value) const
{
    // Qt's dasher never ends on a length that is not finite, and draws nothing where the
    // lengths add up to nothing: such a pattern is left out, and the line drawn solid. An
    // entry of 0 is a dash drawn as short as a dash can be (a dot with round caps).
    QVector<double> lengths;
    const QStringList parts = value.split(QLatin1Char(','));
    const char *refusal = nullptr;
    bool anyLength = false;
    for (const QString &part : parts) {
        bool ok = false;
        const double length = part.toDouble(&ok);
        if (!ok || length < 0)
            refusal = "unreadable";
        else if (std::isnan(length))
            refusal = "nan";
        else if (!std::isfinite(double(float(length))))
            refusal = "infinite";
        if (refusal)
            break;
        const double bounded = MFThemeNumbers::bound(m_elementName, u"stroke-dasharray", double(float(length)));
        anyLength = anyLength || bounded > 0;
        lengths.append(double(float(bounded) * displayScaleFactor()));
    }
    if (!refusal && !anyLength)
        refusal = "zero";
    if (refusal) {
        MFThemeNumbers::warnOnce(m_elementName + QStringLiteral(" stroke-dasharray ") + QLatin1String(refusal),
                                 QStringLiteral("Attribute '%1' must be finite positive lengths, drawn solid: %2")
                                     .arg(STROKE_DASHARRAY, value));
        return QVector<double>();
    }
    return lengths;
}

void MFLine::destroy() {}

void MFLine::renderNode(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                        const MFRecordPointer<MFPointOfInterest> &)
{
}

void MFLine::renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                       const QSharedPointer<MFPolylineContainer> &way)
{
    MFWorkBudget *const budget = &renderContext->budget;
    if (!m_bitmapCreated) {
        bool deferred = false;
        m_shaderBitmap = createBitmap(m_relativePathPrefix, m_src, budget, &deferred);
        m_bitmapCreated = !deferred;
    }
    const int zoomLevel = zoomLevelOf(*renderContext);
    const QSharedPointer<MFPaint> paint = getStrokePaint(zoomLevel);
    if (m_shaderBitmap) {
        if (const QSharedPointer<MFBitmap> texture = strokeTexture(paint, zoomLevel, budget)) {
            paint->setBitmapTexture(texture);
            paint->setTextureShift(way->getUpperLeft().getOrigin());
        }
    }
    renderCallback.renderWay(renderContext, paint, m_dyScaled.value(zoomLevel, m_dy), m_level, way);
}

QSharedPointer<MFBitmap> MFLine::strokeTexture(const QSharedPointer<MFPaint> &paint, int zoomLevel,
                                               MFWorkBudget *budget)
{
    if (!m_bitmapCache)
        return m_shaderBitmap;
    const auto known = m_textures.constFind(zoomLevel);
    if (known != m_textures.constEnd())
        return *known;
    // The side the paint scales its texture to.
    const float width = paint->getStrokeWidth();
    const int side = width >= 1 ? int(std::min(width, float(QMFBitmapInterface::MAX_IMAGE_SIDE))) : 0;
    bool deferred = false;
    const QSharedPointer<MFBitmap> texture =
        m_bitmapCache->strokeTexture(*m_graphicFactory, m_shaderBitmap, side, budget, &deferred);
    if (!deferred)
        m_textures.insert(zoomLevel, texture);
    return texture;
}

void MFLine::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
    m_textures.remove(zoomLevel);
    if (m_scale == MFScale::NONE)
        scaleFactor = 1;
    if (m_stroke) {
        const QSharedPointer<MFPaint> paint = m_graphicFactory->createPaint(m_stroke);
        paint->setStrokeWidth(scaleFactor * m_strokeWidth);
        if (m_scale == MFScale::ALL) {
            QVector<double> dashes;
            dashes.reserve(m_strokeDasharray.size());
            for (double length : m_strokeDasharray)
                dashes.append(length * double(scaleFactor));
            paint->setDashPattern(dashes);
        }
        m_strokes.insert(zoomLevel, paint);
    }
    m_dyScaled.insert(zoomLevel, m_dy * scaleFactor);
}

void MFLine::scaleTextSize(float, int) {}

QSharedPointer<MFPaint> MFLine::getStrokePaint(int zoomLevel) const
{
    return paintForZoom(m_strokes, m_stroke, zoomLevel);
}
