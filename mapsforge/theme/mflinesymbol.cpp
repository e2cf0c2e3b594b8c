#include "mapsforge/theme/mflinesymbol.h"

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

const float REPEAT_GAP_DEFAULT = 200;
const float REPEAT_START_DEFAULT = 30;

} // namespace

MFLineSymbol::MFLineSymbol(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                           const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                           QXmlStreamReader *reader, const QString &relativePathPrefix)
    : MFRenderInstruction(graphicFactory, displayModel)
    , m_relativePathPrefix(relativePathPrefix)
{
    m_repeatGap = REPEAT_GAP_DEFAULT * displayScaleFactor();
    m_repeatStart = REPEAT_START_DEFAULT * displayScaleFactor();
    extractValues(elementName, reader);
}

void MFLineSymbol::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    readAttributes(elementName, reader, [this](QStringView name, const QString &value) {
        if (name == SRC)
            m_src = value;
        else if (name == DISPLAY)
            m_display = displayFromString(value);
        else if (name == DY)
            m_dy = float(readNumber(name, value)) * displayScaleFactor();
        else if (name == ALIGN_CENTER)
            m_alignCenter = MFXmlUtils::parseBoolean(value);
        else if (name == CAT)
            m_category = value;
        else if (name == PRIORITY)
            m_priority = int(readNumber(name, value));
        else if (name == REPEAT)
            m_repeat = MFXmlUtils::parseBoolean(value);
        else if (name == REPEAT_GAP)
            m_repeatGap = float(readNumber(name, value, REPEAT_GAP_DEFAULT)) * displayScaleFactor();
        else if (name == REPEAT_START)
            m_repeatStart = float(readNumber(name, value, REPEAT_START_DEFAULT)) * displayScaleFactor();
        else if (name == ROTATE)
            m_rotate = MFXmlUtils::parseBoolean(value);
        else if (name == SCALE)
            m_scale = scaleFromValue(value);
        else if (!readSymbolSize(name, value))
            return false;
        return true;
    });
}

void MFLineSymbol::destroy()
{
    if (m_bitmap)
        m_bitmap->decrementRefCount();
}

void MFLineSymbol::renderNode(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                              const MFRecordPointer<MFPointOfInterest> &)
{
}

void MFLineSymbol::renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                             const QSharedPointer<MFPolylineContainer> &way)
{
    if (m_display == MFDisplay::NEVER)
        return;
    if (!m_bitmap && !m_bitmapInvalid) {
        bool deferred = false;
        m_bitmap = createBitmap(m_relativePathPrefix, m_src, &renderContext->budget, &deferred);
        m_bitmapInvalid = !m_bitmap && !deferred;
    }
    if (!m_bitmap)
        return;
    const float dy = m_dyScaled.value(zoomLevelOf(*renderContext), m_dy);
    renderCallback.renderWaySymbol(renderContext, m_display, m_priority, m_bitmap, dy, m_alignCenter, m_repeat,
                                   m_repeatGap, m_repeatStart, m_rotate, way);
}

void MFLineSymbol::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
    if (m_scale == MFScale::NONE)
        scaleFactor = 1;
    m_dyScaled.insert(zoomLevel, m_dy * scaleFactor);
}

void MFLineSymbol::scaleTextSize(float, int) {}
