#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"

MFXmlRenderThemeStyleLayer::MFXmlRenderThemeStyleLayer(const QString &id, bool visible, bool enabled,
                                                       const QString &defaultLanguage)
    : m_defaultLanguage(defaultLanguage)
    , m_id(id)
    , m_visible(visible)
    , m_enabled(enabled)
{
}

void MFXmlRenderThemeStyleLayer::addCategory(const QString &category)
{
    m_categories.insert(category);
}

void MFXmlRenderThemeStyleLayer::addOverlay(const QSharedPointer<MFXmlRenderThemeStyleLayer> &overlay)
{
    m_overlays.append(overlay);
}

QList<QSharedPointer<MFXmlRenderThemeStyleLayer>> MFXmlRenderThemeStyleLayer::getOverlays() const
{
    QList<QSharedPointer<MFXmlRenderThemeStyleLayer>> overlays;
    for (const QWeakPointer<MFXmlRenderThemeStyleLayer> &overlay : m_overlays) {
        if (const QSharedPointer<MFXmlRenderThemeStyleLayer> layer = overlay.toStrongRef())
            overlays.append(layer);
    }
    return overlays;
}

void MFXmlRenderThemeStyleLayer::addTranslation(const QString &language, const QString &name)
{
    m_titles.insert(language, name);
}

QString MFXmlRenderThemeStyleLayer::getTitle(const QString &language) const
{
    const QString title = m_titles.value(language);
    if (!title.isNull())
        return title;
    return m_titles.value(m_defaultLanguage);
}
