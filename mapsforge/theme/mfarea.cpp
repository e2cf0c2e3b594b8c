#include "mapsforge/theme/mfarea.h"

#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfxmlutils.h"

MFArea::MFArea(const QSharedPointer<MFGraphicFactory> &graphicFactory,
               const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName, QXmlStreamReader *reader,
               int level, const QString &relativePathPrefix)
    : MFRenderInstruction(graphicFactory, displayModel)
    , m_level(level)
    , m_relativePathPrefix(relativePathPrefix)
{
    m_fill = m_graphicFactory->createPaint();
    m_fill->setColor(MFColor::TRANSPARENT);
    m_fill->setStyle(MFStyle::FILL);
    m_fill->setStrokeCap(MFCap::ROUND);

    m_stroke = m_graphicFactory->createPaint();
    m_stroke->setColor(MFColor::TRANSPARENT);
    m_stroke->setStyle(MFStyle::STROKE);
    m_stroke->setStrokeCap(MFCap::ROUND);

    extractValues(elementName, reader);
}

void MFArea::extractValues(const QString &elementName, QXmlStreamReader *reader)
{
    readAttributes(elementName, reader, [this](QStringView name, const QString &value) {
        if (name == SRC)
            m_src = value;
        else if (name == CAT)
            m_category = value;
        else if (name == FILL)
            m_fill->setColor(readColor(value));
        else if (name == SCALE)
            m_scale = scaleFromValue(value);
        else if (name == STROKE)
            m_stroke->setColor(readColor(value));
        else if (name == STROKE_WIDTH)
            m_strokeWidth = float(readNumber(name, value)) * displayScaleFactor();
        else if (!readSymbolSize(name, value))
            return false;
        return true;
    });
}

void MFArea::destroy() {}

void MFArea::renderNode(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                        const MFRecordPointer<MFPointOfInterest> &)
{
}

void MFArea::renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                       const QSharedPointer<MFPolylineContainer> &way)
{
    if (!m_shaderBitmap && !m_bitmapInvalid) {
        bool deferred = false;
        m_shaderBitmap = createBitmap(m_relativePathPrefix, m_src, &renderContext->budget, &deferred);
        if (m_shaderBitmap)
            m_fill->setBitmapTexture(m_shaderBitmap);
        else
            m_bitmapInvalid = !deferred;
    }
    m_fill->setTextureShift(way->getUpperLeft().getOrigin());
    renderCallback.renderArea(renderContext, m_fill, paintForZoom(m_strokes, m_stroke, zoomLevelOf(*renderContext)),
                              m_level, way);
}

void MFArea::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
    if (!m_stroke)
        return;
    if (m_scale == MFScale::NONE)
        scaleFactor = 1;
    const QSharedPointer<MFPaint> paint = m_graphicFactory->createPaint(m_stroke);
    paint->setStrokeWidth(m_strokeWidth * scaleFactor);
    m_strokes.insert(zoomLevel, paint);
}

void MFArea::scaleTextSize(float, int) {}
