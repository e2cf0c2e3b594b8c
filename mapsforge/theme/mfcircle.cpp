#include "mapsforge/theme/mfcircle.h"

#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfxmlutils.h"

MFCircle::MFCircle(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                   const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                   QXmlStreamReader *reader, int level)
    : MFRenderInstruction(graphicFactory, displayModel)
    , m_level(level)
{
    m_fill = m_graphicFactory->createPaint();
    m_fill->setColor(MFColor::TRANSPARENT);
    m_fill->setStyle(MFStyle::FILL);

    m_stroke = m_graphicFactory->createPaint();
    m_stroke->setColor(MFColor::TRANSPARENT);
    m_stroke->setStyle(MFStyle::STROKE);

    extractValues(elementName, reader);

    if (!m_scaleRadius) {
        m_renderRadius = m_radius;
        m_stroke->setStrokeWidth(m_strokeWidth);
    }
}

void MFCircle::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    bool radiusGiven = false;
    readAttributes(elementName, reader, [&radiusGiven, this](QStringView name, const QString &value) {
        if (name == RADIUS || name == R) {
            m_radius = float(readNumber(name, value)) * displayScaleFactor();
            radiusGiven = true;
        } else if (name == SCALE_RADIUS) {
            m_scaleRadius = MFXmlUtils::parseBoolean(value);
        } else if (name == CAT) {
            m_category = value;
        } else if (name == FILL) {
            m_fill->setColor(readColor(value));
        } else if (name == STROKE) {
            m_stroke->setColor(readColor(value));
        } else if (name == STROKE_WIDTH) {
            m_strokeWidth = float(readNumber(name, value)) * displayScaleFactor();
        } else {
            return false;
        }
        return true;
    });
    if (!radiusGiven)
        MFXmlUtils::checkMandatoryAttribute(elementName, RADIUS, nullptr);
}

void MFCircle::destroy() {}

void MFCircle::renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                          const MFRecordPointer<MFPointOfInterest> &poi)
{
    const int zoomLevel = zoomLevelOf(*renderContext);
    const float scaled = m_renderRadiusScaled.value(zoomLevel, 0);
    const float radius = scaled != 0 ? scaled : m_renderRadius;
    renderCallback.renderPointOfInterestCircle(renderContext, radius, m_fill,
                                               paintForZoom(m_strokes, m_stroke, zoomLevel), m_level, poi);
}

void MFCircle::renderWay(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                         const QSharedPointer<MFPolylineContainer> &)
{
}

void MFCircle::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
    if (!m_scaleRadius)
        return;
    m_renderRadiusScaled.insert(zoomLevel, m_radius * scaleFactor);
    if (m_stroke) {
        const QSharedPointer<MFPaint> paint = m_graphicFactory->createPaint(m_stroke);
        paint->setStrokeWidth(m_strokeWidth * scaleFactor);
        m_strokes.insert(zoomLevel, paint);
    }
}

void MFCircle::scaleTextSize(float, int) {}
