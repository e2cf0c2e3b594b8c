#include "mapsforge/theme/mfrenderinstruction.h"

#include <QXmlStreamReader>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfthemebitmapcache.h"
#include "mapsforge/theme/mfthemenumbers.h"
#include "mapsforge/theme/mfxmlutils.h"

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

QSharedPointer<MFBitmap> MFRenderInstruction::createBitmap(const QString &relativePathPrefix, const QString &src,
                                                           MFWorkBudget *budget, bool *deferred)
{
    if (src.isEmpty())
        return QSharedPointer<MFBitmap>();
    if (m_bitmapCache)
        return m_bitmapCache->bitmap(*m_graphicFactory, *m_displayModel, relativePathPrefix, src, int(m_width),
                                     int(m_height), m_percent, budget, deferred);
    return MFXmlUtils::createBitmap(*m_graphicFactory, *m_displayModel, relativePathPrefix, src, int(m_width),
                                    int(m_height), m_percent);
}

void MFRenderInstruction::readAttributes(const QString &elementName, QXmlStreamReader *reader,
                                         const std::function<bool(QStringView, const QString &)> &read)
{
    m_elementName = elementName;
    const QXmlStreamAttributes attributes = reader->attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QStringRef name = attributes.at(i).name();
        const QString value = attributes.at(i).value().toString();
        if (!read(name, value))
            MFXmlUtils::logUnknownAttribute(elementName, name.toString(), value, i);
    }
}

double MFRenderInstruction::readNumber(QStringView name, const QString &value, double refused)
{
    return MFThemeNumbers::read(m_elementName, name, value, refused, &m_dropped);
}

bool MFRenderInstruction::readSymbolSize(QStringView name, const QString &value)
{
    if (name == SYMBOL_HEIGHT)
        m_height = float(int(readNumber(name, value))) * displayScaleFactor();
    else if (name == SYMBOL_PERCENT)
        m_percent = int(readNumber(name, value, 100));
    else if (name == SYMBOL_WIDTH)
        m_width = float(int(readNumber(name, value))) * displayScaleFactor();
    else if (name != SYMBOL_SCALING)
        return false;
    return true;
}

int MFRenderInstruction::readColor(const QString &value) const
{
    return MFXmlUtils::getColor(*m_graphicFactory, value, m_displayModel->getThemeCallback());
}

float MFRenderInstruction::displayScaleFactor() const
{
    return m_displayModel->getScaleFactor();
}

int MFRenderInstruction::zoomLevelOf(const MFRenderContext &renderContext)
{
    return renderContext.rendererJob->tile.zoomLevel;
}

QSharedPointer<MFPaint> MFRenderInstruction::paintForZoom(const QHash<int, QSharedPointer<MFPaint>> &paints,
                                                          const QSharedPointer<MFPaint> &fallback, int zoomLevel)
{
    const QSharedPointer<MFPaint> paint = paints.value(zoomLevel);
    return paint ? paint : fallback;
}
