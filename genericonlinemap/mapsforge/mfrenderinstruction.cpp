#include "genericonlinemap/mapsforge/mfrenderinstruction.h"

#include "genericonlinemap/mapsforge/mfbitmap.h"
#include "genericonlinemap/mapsforge/mfdisplaymodel.h"
#include "genericonlinemap/mapsforge/mfgraphicfactory.h"
#include "genericonlinemap/mapsforge/mfxmlutils.h"

MFRenderInstruction::MFRenderInstruction(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                         const QSharedPointer<MFDisplayModel> &displayModel)
    : m_displayModel(displayModel)
    , m_graphicFactory(graphicFactory)
{
}

MFRenderInstruction::~MFRenderInstruction() = default;

MFScale MFRenderInstruction::scaleFromValue(QStringView value)
{
    if (value == ALL)
        return MFScale::ALL;
    if (value == NONE)
        return MFScale::NONE;
    return MFScale::STROKE;
}

QSharedPointer<MFBitmap> MFRenderInstruction::createBitmap(const QString &relativePathPrefix, const QString &src)
{
    if (src.isEmpty())
        return QSharedPointer<MFBitmap>();
    return MFXmlUtils::createBitmap(*m_graphicFactory, *m_displayModel, relativePathPrefix, src, int(m_width),
                                    int(m_height), m_percent);
}
