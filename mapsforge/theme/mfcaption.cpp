#include "mapsforge/theme/mfcaption.h"

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfsymbol.h"
#include "mapsforge/theme/mfxmlutils.h"

const float MFCaption::GAP_DEFAULT = 5;

namespace {

bool isLeft(MFPosition position)
{
    return position == MFPosition::BELOW_LEFT || position == MFPosition::ABOVE_LEFT || position == MFPosition::LEFT;
}

bool isRight(MFPosition position)
{
    return position == MFPosition::BELOW_RIGHT || position == MFPosition::ABOVE_RIGHT || position == MFPosition::RIGHT;
}

bool isAbove(MFPosition position)
{
    return position == MFPosition::ABOVE || position == MFPosition::ABOVE_LEFT || position == MFPosition::ABOVE_RIGHT;
}

bool isBelow(MFPosition position)
{
    return position == MFPosition::BELOW || position == MFPosition::BELOW_LEFT || position == MFPosition::BELOW_RIGHT;
}

} // namespace

MFCaption::MFCaption(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                     const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                     QXmlStreamReader *reader, const QHash<QString, QSharedPointer<MFSymbol>> &symbols)
    : MFTextInstruction(graphicFactory, displayModel)
    , m_gap(GAP_DEFAULT * displayScaleFactor())
{
    extractValues(elementName, reader);

    if (!m_symbolId.isNull()) {
        const QSharedPointer<MFSymbol> symbol = symbols.value(m_symbolId);
        if (symbol)
            m_bitmap = symbol->getBitmap();
    }
    if (m_position == POSITION_NOT_GIVEN)
        m_position = int(m_bitmap ? MFPosition::BELOW : MFPosition::CENTER);

    // Text beside the left of its anchor ends there; text beside the right starts there.
    const MFPosition position = MFPosition(m_position);
    const MFAlign align = isLeft(position) ? MFAlign::RIGHT : isRight(position) ? MFAlign::LEFT : MFAlign::CENTER;
    m_fill->setTextAlign(align);
    m_stroke->setTextAlign(align);

    m_maxTextWidth = displayModel->getMaxTextWidth();
}

void MFCaption::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    readAttributes(elementName, reader, [this](QStringView name, const QString &value) {
        if (name == POSITION)
            m_position = positionFromString(value);
        else if (name == SYMBOL_ID)
            m_symbolId = value;
        else if (!readTextAttribute(name, value))
            return false;
        return true;
    });
    finishTextAttributes(elementName);
}

MFPoint MFCaption::offsets(int zoomLevel) const
{
    const float dy = dyFor(zoomLevel);
    if (!m_bitmap)
        return MFPoint(0, double(dy));
    const MFPosition position = MFPosition(m_position);
    const float horizontal = float(m_bitmap->getWidth()) * 0.5f + m_gap;
    const float vertical = float(m_bitmap->getHeight()) * 0.5f + m_gap;
    return MFPoint(double(isLeft(position)    ? -horizontal
                          : isRight(position) ? horizontal
                                              : 0.0f),
                   double(isAbove(position)   ? dy - vertical
                          : isBelow(position) ? dy + vertical
                                              : dy));
}

void MFCaption::renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                           const MFRecordPointer<MFPointOfInterest> &poi)
{
    const QString text = textFor(poi->tags);
    if (text.isNull())
        return;
    const int zoomLevel = zoomLevelOf(*renderContext);
    const MFPoint offset = offsets(zoomLevel);
    renderCallback.renderPointOfInterestCaption(renderContext, m_display, m_priority, text, float(offset.x),
                                                float(offset.y), fillFor(zoomLevel), strokeFor(zoomLevel),
                                                MFPosition(m_position), m_maxTextWidth, poi);
}

void MFCaption::renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                          const QSharedPointer<MFPolylineContainer> &way)
{
    const QString text = textFor(way->getTags());
    if (text.isNull())
        return;
    const int zoomLevel = zoomLevelOf(*renderContext);
    const MFPoint offset = offsets(zoomLevel);
    renderCallback.renderAreaCaption(renderContext, m_display, m_priority, text, float(offset.x), float(offset.y),
                                     fillFor(zoomLevel), strokeFor(zoomLevel), MFPosition(m_position), m_maxTextWidth,
                                     way);
}

void MFCaption::scaleStrokeWidth(float, int) {}

void MFCaption::scaleTextSize(float scaleFactor, int zoomLevel)
{
    scaleTextPaints(scaleFactor, zoomLevel);
    m_dyScaled.insert(zoomLevel, m_dy * scaleFactor);
}
