#include "mapsforge/theme/mfsymbol.h"

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfxmlutils.h"

MFSymbol::MFSymbol(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                   const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                   QXmlStreamReader *reader, const QString &relativePathPrefix)
    : MFRenderInstruction(graphicFactory, displayModel)
    , m_relativePathPrefix(relativePathPrefix)
{
    extractValues(elementName, reader);
}

void MFSymbol::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    readAttributes(elementName, reader, [this](QStringView name, const QString &value) {
        if (name == SRC)
            m_src = value;
        else if (name == CAT)
            m_category = value;
        else if (name == DISPLAY)
            m_display = displayFromString(value);
        else if (name == ID)
            m_id = value;
        else if (name == PRIORITY)
            m_priority = int(readNumber(name, value));
        else if (!readSymbolSize(name, value))
            return false;
        return true;
    });
}

QSharedPointer<MFBitmap> MFSymbol::getBitmap(MFWorkBudget *budget)
{
    if (m_bitmap || m_bitmapInvalid)
        return m_bitmap;
    bool deferred = false;
    m_bitmap = createBitmap(m_relativePathPrefix, m_src, budget, &deferred);
    m_bitmapInvalid = !m_bitmap && !deferred;
    return m_bitmap;
}

void MFSymbol::destroy()
{
    if (m_bitmap)
        m_bitmap->decrementRefCount();
}

void MFSymbol::renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                          const MFRecordPointer<MFPointOfInterest> &poi)
{
    if (m_display == MFDisplay::NEVER || !getBitmap(&renderContext->budget))
        return;
    renderCallback.renderPointOfInterestSymbol(renderContext, m_display, m_priority, m_bitmap, poi);
}

void MFSymbol::renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                         const QSharedPointer<MFPolylineContainer> &way)
{
    if (m_display == MFDisplay::NEVER || !getBitmap(&renderContext->budget))
        return;
    renderCallback.renderAreaSymbol(renderContext, m_display, m_priority, m_bitmap, way);
}

void MFSymbol::scaleStrokeWidth(float, int) {}

void MFSymbol::scaleTextSize(float, int) {}
