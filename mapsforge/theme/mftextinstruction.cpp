#include "mapsforge/theme/mftextinstruction.h"

#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mftextkey.h"
#include "mapsforge/theme/mfxmlutils.h"

MFTextInstruction::MFTextInstruction(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                     const QSharedPointer<MFDisplayModel> &displayModel)
    : MFRenderInstruction(graphicFactory, displayModel)
{
    m_fill = m_graphicFactory->createPaint();
    m_fill->setColor(MFColor::BLACK);
    m_fill->setStyle(MFStyle::FILL);

    m_stroke = m_graphicFactory->createPaint();
    m_stroke->setColor(MFColor::BLACK);
    m_stroke->setStyle(MFStyle::STROKE);
}

void MFTextInstruction::destroy() {}

bool MFTextInstruction::readTextAttribute(QStringView name, const QString &value)
{
    if (name == K)
        m_textKey = MFTextKey::getInstance(value);
    else if (name == CAT)
        m_category = value;
    else if (name == DISPLAY)
        m_display = displayFromString(value);
    else if (name == DY)
        m_dy = float(readNumber(name, value)) * displayScaleFactor();
    else if (name == FONT_FAMILY)
        m_fontFamily = fontFamilyFromString(value);
    else if (name == FONT_STYLE)
        m_fontStyle = fontStyleFromString(value);
    else if (name == FONT_SIZE)
        m_fontSize = float(readNumber(name, value)) * displayScaleFactor();
    else if (name == FILL)
        m_fill->setColor(readColor(value));
    else if (name == PRIORITY)
        m_priority = int(readNumber(name, value));
    else if (name == STROKE)
        m_stroke->setColor(readColor(value));
    else if (name == STROKE_WIDTH)
        m_stroke->setStrokeWidth(float(readNumber(name, value)) * displayScaleFactor());
    else
        return false;
    return true;
}

void MFTextInstruction::finishTextAttributes(const QString &elementName)
{
    m_fill->setTypeface(m_fontFamily, m_fontStyle);
    m_stroke->setTypeface(m_fontFamily, m_fontStyle);
    if (!m_textKey)
        MFXmlUtils::checkMandatoryAttribute(elementName, K, nullptr);
}

void MFTextInstruction::scaleTextPaints(float scaleFactor, int zoomLevel)
{
    const float textSize = m_fontSize * scaleFactor;
    // The text factor is the same at every zoom level until the user changes it: levels of one
    // text size share their copies, and so their texts' memos.
    for (auto scaled = m_textSizes.cbegin(); scaled != m_textSizes.cend(); ++scaled) {
        if (scaled.value() == textSize) {
            m_fills.insert(zoomLevel, m_fills.value(scaled.key()));
            m_strokes.insert(zoomLevel, m_strokes.value(scaled.key()));
            m_textSizes.insert(zoomLevel, textSize);
            return;
        }
    }
    m_fills.insert(zoomLevel, scaledCopy(m_fill, textSize));
    m_strokes.insert(zoomLevel, scaledCopy(m_stroke, textSize));
    m_textSizes.insert(zoomLevel, textSize);
}

QSharedPointer<MFPaint> MFTextInstruction::scaledCopy(const QSharedPointer<MFPaint> &paint, float textSize) const
{
    const QSharedPointer<MFPaint> copy = m_graphicFactory->createPaint(paint);
    // Below one pixel (a size not given, or refused) the font stays as it is, as Qt would keep
    // it, without Qt's warning at every zoom level.
    if (textSize >= 1)
        copy->setTextSize(textSize);
    return copy;
}

QString MFTextInstruction::textFor(const QVector<MFTag> &tags) const
{
    if (m_display == MFDisplay::NEVER || !m_textKey)
        return QString();
    return m_textKey->getValue(tags);
}

QSharedPointer<MFPaint> MFTextInstruction::fillFor(int zoomLevel) const
{
    return paintForZoom(m_fills, m_fill, zoomLevel);
}

QSharedPointer<MFPaint> MFTextInstruction::strokeFor(int zoomLevel) const
{
    return paintForZoom(m_strokes, m_stroke, zoomLevel);
}

float MFTextInstruction::dyFor(int zoomLevel) const
{
    return m_dyScaled.value(zoomLevel, m_dy);
}
