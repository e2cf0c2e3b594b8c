#include "mapsforge/theme/mfpathtext.h"

#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

const float TEXT_REPEAT_GAP_DEFAULT = 50;
const float TEXT_REPEAT_START_DEFAULT = 10;

} // namespace

MFPathText::MFPathText(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                       const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                       QXmlStreamReader *reader)
    : MFTextInstruction(graphicFactory, displayModel)
    , m_repeatGap(TEXT_REPEAT_GAP_DEFAULT * displayScaleFactor())
    , m_repeatStart(TEXT_REPEAT_START_DEFAULT * displayScaleFactor())
{
    m_fill->setTextAlign(MFAlign::CENTER);
    m_stroke->setTextAlign(MFAlign::CENTER);
    extractValues(elementName, reader);
}

void MFPathText::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    readAttributes(elementName, reader, [this](QStringView name, const QString &value) {
        if (name == SCALE)
            m_scale = scaleFromValue(value);
        else if (name == REPEAT)
            m_repeat = MFXmlUtils::parseBoolean(value);
        else if (name == REPEAT_GAP)
            m_repeatGap = float(readNumber(name, value, TEXT_REPEAT_GAP_DEFAULT)) * displayScaleFactor();
        else if (name == REPEAT_START)
            m_repeatStart = float(readNumber(name, value, TEXT_REPEAT_START_DEFAULT)) * displayScaleFactor();
        else if (name == ROTATE)
            m_rotate = MFXmlUtils::parseBoolean(value);
        else if (!readTextAttribute(name, value))
            return false;
        return true;
    });
    finishTextAttributes(elementName);
}

void MFPathText::renderNode(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                            const MFRecordPointer<MFPointOfInterest> &)
{
}

void MFPathText::renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                           const QSharedPointer<MFPolylineContainer> &way)
{
    const QString text = textFor(way->getTags());
    if (text.isNull())
        return;
    const int zoomLevel = zoomLevelOf(*renderContext);
    renderCallback.renderWayText(renderContext, m_display, m_priority, text, dyFor(zoomLevel), fillFor(zoomLevel),
                                 strokeFor(zoomLevel), m_repeat, m_repeatGap, m_repeatStart, m_rotate, way);
}

void MFPathText::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
    m_dyScaled.insert(zoomLevel, m_dy * (m_scale == MFScale::NONE ? 1 : scaleFactor));
}

void MFPathText::scaleTextSize(float scaleFactor, int zoomLevel)
{
    scaleTextPaints(scaleFactor, zoomLevel);
}
