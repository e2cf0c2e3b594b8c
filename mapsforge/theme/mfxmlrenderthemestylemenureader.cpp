#include "mapsforge/theme/mfxmlrenderthemestylemenureader.h"

#include <QXmlStreamAttributes>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

const QLatin1String STYLE_MENU_ELEMENT("stylemenu");
const QLatin1String LAYER_ELEMENT("layer");
const QLatin1String CAT_ELEMENT("cat");
const QLatin1String OVERLAY_ELEMENT("overlay");
const QLatin1String NAME_ELEMENT("name");

} // namespace

bool MFXmlRenderThemeStyleMenuReader::isStyleElement(QStringView name)
{
    return name == STYLE_MENU_ELEMENT || name == LAYER_ELEMENT || name == CAT_ELEMENT || name == OVERLAY_ELEMENT
           || name == NAME_ELEMENT;
}

bool MFXmlRenderThemeStyleMenuReader::startElement(QStringView name, const QXmlStreamAttributes &attributes)
{
    using MFXmlUtils::getStringAttribute;

    if (!isStyleElement(name))
        return false;
    if (name == STYLE_MENU_ELEMENT) {
        m_menu.reset(new MFXmlRenderThemeStyleMenu(getStringAttribute(attributes, u"id"),
                                                   getStringAttribute(attributes, u"defaultlang"),
                                                   getStringAttribute(attributes, u"defaultvalue")));
        m_currentLayer.reset();
        m_menuOpen = true;
        m_entries = 0;
        m_budgetWarned = false;
        return true;
    }
    if (!m_menuOpen)
        return true;
    if (name == LAYER_ELEMENT) {
        readLayer(attributes);
        return true;
    }
    if (!m_currentLayer || !takeEntries(1))
        return true;
    if (name == CAT_ELEMENT) {
        m_currentLayer->addCategory(getStringAttribute(attributes, u"id"));
    } else if (name == OVERLAY_ELEMENT) {
        const QSharedPointer<MFXmlRenderThemeStyleLayer> overlay =
            m_menu->getLayer(getStringAttribute(attributes, u"id"));
        if (overlay)
            m_currentLayer->addOverlay(overlay);
    } else {
        m_currentLayer->addTranslation(getStringAttribute(attributes, u"lang"),
                                       getStringAttribute(attributes, u"value"));
    }
    return true;
}

void MFXmlRenderThemeStyleMenuReader::endElement(QStringView name)
{
    if (name != STYLE_MENU_ELEMENT)
        return;
    m_menuOpen = false;
    m_currentLayer.reset();
}

void MFXmlRenderThemeStyleMenuReader::readLayer(const QXmlStreamAttributes &attributes)
{
    using MFXmlUtils::getStringAttribute;
    using MFXmlUtils::parseBoolean;

    if (!takeEntries(1)) {
        m_currentLayer.reset();
        return;
    }
    const bool visible = parseBoolean(getStringAttribute(attributes, u"visible"));
    const bool enabled = parseBoolean(getStringAttribute(attributes, u"enabled"));
    m_currentLayer = m_menu->createLayer(getStringAttribute(attributes, u"id"), visible, enabled);
    const QString parentId = getStringAttribute(attributes, u"parent");
    const QSharedPointer<MFXmlRenderThemeStyleLayer> parent =
        parentId.isNull() ? QSharedPointer<MFXmlRenderThemeStyleLayer>() : m_menu->getLayer(parentId);
    if (!parent || parent == m_currentLayer)
        return;
    const QSet<QString> categories = parent->getCategories();
    const QList<QSharedPointer<MFXmlRenderThemeStyleLayer>> overlays = parent->getOverlays();
    if (!takeEntries(categories.size() + overlays.size()))
        return;
    for (const QString &category : categories)
        m_currentLayer->addCategory(category);
    for (const QSharedPointer<MFXmlRenderThemeStyleLayer> &overlay : overlays)
        m_currentLayer->addOverlay(overlay);
}

bool MFXmlRenderThemeStyleMenuReader::takeEntries(int count)
{
    if (count <= MAX_ENTRIES - m_entries) {
        m_entries += count;
        return true;
    }
    if (!m_budgetWarned) {
        m_budgetWarned = true;
        qCWarning(lcMapsforge).nospace().noquote()
            << "style menu '" << m_menu->getId() << "' is too large: more than " << MAX_ENTRIES
            << " layers, categories, overlays and names; the rest is ignored";
    }
    return false;
}
