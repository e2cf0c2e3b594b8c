#include "mapsforge/theme/mfline.h"

#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mfrendercallback.h"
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
            m_dy = MFXmlUtils::parseFiniteFloat(DY, value) * displayScaleFactor();
        } else if (name == STROKE) {
            m_stroke->setColor(readColor(value));
        } else if (name == SCALE) {
            m_scale = scaleFromValue(value);
        } else if (name == STROKE_WIDTH) {
            m_strokeWidth = MFXmlUtils::parseNonNegativeFloat(STROKE_WIDTH, value) * displayScaleFactor();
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
    // lengths add up to nothing: such a pattern is left out, and the line drawn solid.
    QVector<double> lengths;
    const QStringList parts = value.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool ok = false;
        const double length = double(float(part.toDouble(&ok)) * displayScaleFactor());
        if (!ok || !std::isfinite(length) || length <= 0) {
            qCWarning(lcMapsforge).nospace().noquote()
                << "Attribute '" << STROKE_DASHARRAY << "' must be finite positive lengths, drawn solid: " << value;
            return QVector<double>();
        }
        lengths.append(length);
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
    if (!m_bitmapCreated) {
        m_shaderBitmap = createBitmap(m_relativePathPrefix, m_src);
        m_bitmapCreated = true;
    }
    const int zoomLevel = zoomLevelOf(*renderContext);
    const QSharedPointer<MFPaint> paint = getStrokePaint(zoomLevel);
    if (m_shaderBitmap) {
        paint->setBitmapTexture(m_shaderBitmap);
        paint->setTextureShift(way->getUpperLeft().getOrigin());
    }
    renderCallback.renderWay(renderContext, paint, m_dyScaled.value(zoomLevel, m_dy), m_level, way);
}

void MFLine::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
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
