#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"

MFXmlRenderThemeStyleMenu::MFXmlRenderThemeStyleMenu(const QString &id, const QString &defaultLanguage,
                                                     const QString &defaultValue)
    : m_defaultLanguage(defaultLanguage)
    , m_defaultValue(defaultValue)
    , m_id(id)
{
}

QSharedPointer<MFXmlRenderThemeStyleLayer> MFXmlRenderThemeStyleMenu::createLayer(const QString &id, bool visible,
                                                                                  bool enabled)
{
    QSharedPointer<MFXmlRenderThemeStyleLayer> layer(
        new MFXmlRenderThemeStyleLayer(id, visible, enabled, m_defaultLanguage));
    m_layers.insert(id, layer);
    m_createdLayers.append(layer);
    return layer;
}

QSharedPointer<MFXmlRenderThemeStyleLayer> MFXmlRenderThemeStyleMenu::getLayer(const QString &id) const
{
    return m_layers.value(id);
}
