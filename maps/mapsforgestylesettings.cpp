#include "maps/mapsforgestylesettings.h"

#include <algorithm>

#include "maps/mapslogging.h"

MapsforgeStyleSettings::ThemeReader &MapsforgeStyleSettings::themeReader()
{
    static ThemeReader reader;
    return reader;
}

MapsforgeStyleSettings::MapsforgeStyleSettings(QObject *parent)
    : QObject(parent)
    , m_overlays(new MapsforgeStyleSettingsList(this))
{
}

MapsforgeStyleSettings::~MapsforgeStyleSettings() = default;

void MapsforgeStyleSettings::setSettingsString(const QString &settings)
{
    m_enabledOverlayIds.clear();
    if (settings.isNull()) {
        m_selectedLayerId = QString();
        return;
    }
    const QStringList parts = settings.split(QLatin1Char(','), Qt::KeepEmptyParts);
    m_selectedLayerId = parts.first();
    for (int i = 1; i < parts.size(); ++i)
        addEnabledOverlayId(parts.at(i));
}

QString MapsforgeStyleSettings::getSettingsString()
{
    MapsforgeStyleSettingsLayerEntry *selected = m_sortedLayers ? m_sortedLayers->selectedLayer() : nullptr;
    if (m_layers && selected && selected->layer()) {
        m_selectedLayerId = selected->layer()->getId();
        m_enabledOverlayIds.clear();
        const MapsforgeStyleSettingsLayerEntryList *overlays = selected->overlays();
        for (int i = 0; overlays && i < overlays->size(); ++i) {
            const MapsforgeStyleSettingsLayerEntry *overlay = overlays->at(i);
            if (overlay && overlay->checked() && overlay->layer())
                addEnabledOverlayId(overlay->layer()->getId());
        }
    }
    if (m_selectedLayerId.isNull())
        return QString();
    QString text = m_selectedLayerId;
    if (!m_enabledOverlayIds.isEmpty())
        text += QLatin1Char(',') + m_enabledOverlayIds.join(QLatin1Char(','));
    return text;
}

void MapsforgeStyleSettings::initialize(const QString &themeFilePath, const QString &language)
{
    if (m_styleMenu)
        return;
    m_language = language;
    // Without a menu the lists stay empty, so a later call keeps them rather than piling up
    // new ones for every try.
    if (!m_layers) {
        m_layers = new MapsforgeStyleSettingsLayerEntryList(this);
        m_sortedLayers = new SortedMapsforgeStyleSettingsLayerEntryList(this);
        m_sortedLayers->setSourceModel(m_layers);
    }
    loadStyleMenu(themeFilePath);
}

void MapsforgeStyleSettings::loadStyleMenu(const QString &themeFilePath)
{
    if (m_styleMenu)
        return;
    const ThemeReader &reader = themeReader();
    if (!reader) {
        qCWarning(lcMaps) << "Style menu of" << themeFilePath << "not read: no theme reader";
        return;
    }
    reader(themeFilePath, this);
    if (!m_styleMenu || !m_selectedLayerId.isEmpty())
        return;
    // No choice stored: the theme's default layer as the theme offers it.
    m_selectedLayerId = m_styleMenu->getDefaultValue();
    m_enabledOverlayIds = defaultOverlayIds(m_styleMenu->getLayer(m_selectedLayerId));
}

QSet<QString> MapsforgeStyleSettings::getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu)
{
    if (!m_styleMenu)
        m_styleMenu = styleMenu;
    QSet<QString> categories;
    if (!m_styleMenu)
        return categories;

    if (!m_layers) {
        LayerPointer layer = m_styleMenu->getLayer(m_selectedLayerId);
        QStringList overlayIds = m_enabledOverlayIds;
        if (m_selectedLayerId.isEmpty() || !layer || !layer->isVisible()) {
            layer = fallbackLayer();
            overlayIds = defaultOverlayIds(layer);
        }
        if (!layer)
            return categories;
        categories = layer->getCategories();
        for (const LayerPointer &overlay : layer->getOverlays()) {
            if (overlayIds.contains(overlay->getId()))
                categories.unite(overlay->getCategories());
        }
        return categories;
    }

    if (m_layers->isEmpty())
        buildLayerEntries();
    const MapsforgeStyleSettingsLayerEntry *selected = m_sortedLayers->selectedLayer();
    if (!selected || !selected->layer())
        return categories;
    categories = selected->layer()->getCategories();
    const MapsforgeStyleSettingsLayerEntryList *overlays = selected->overlays();
    for (int i = 0; overlays && i < overlays->size(); ++i) {
        const MapsforgeStyleSettingsLayerEntry *overlay = overlays->at(i);
        if (overlay && overlay->checked() && overlay->layer())
            categories.unite(overlay->layer()->getCategories());
    }
    return categories;
}

void MapsforgeStyleSettings::buildLayerEntries()
{
    MapsforgeStyleSettingsLayerEntry *stored = nullptr;
    MapsforgeStyleSettingsLayerEntry *byDefault = nullptr;
    for (const LayerPointer &layer : visibleLayers()) {
        auto *entry = new MapsforgeStyleSettingsLayerEntry(layer, m_language);
        const bool isStored = !m_selectedLayerId.isEmpty() && layer->getId() == m_selectedLayerId;
        if (isStored)
            stored = entry;
        if (layer->getId() == m_styleMenu->getDefaultValue())
            byDefault = entry;
        for (const LayerPointer &overlay : layer->getOverlays()) {
            auto *overlayEntry = new MapsforgeStyleSettingsLayerEntry(overlay, m_language);
            overlayEntry->set_checked(isStored ? m_enabledOverlayIds.contains(overlay->getId()) : overlay->isEnabled());
            entry->overlays()->append(overlayEntry);
        }
        m_layers->append(entry);
    }
    // The stored layer, else the theme's default, else the first by name: the same choice in
    // every process, whatever the order of the menu's table.
    MapsforgeStyleSettingsLayerEntry *selected = stored ? stored : byDefault;
    if (!selected)
        selected = m_sortedLayers->get(0);
    m_sortedLayers->set_selectedLayer(selected);
}

QList<MapsforgeStyleSettings::LayerPointer> MapsforgeStyleSettings::visibleLayers() const
{
    QList<LayerPointer> visible;
    if (!m_styleMenu)
        return visible;
    const auto layers = m_styleMenu->getLayers();
    for (const LayerPointer &layer : layers) {
        if (layer && layer->isVisible())
            visible.append(layer);
    }
    return visible;
}

MapsforgeStyleSettings::LayerPointer MapsforgeStyleSettings::fallbackLayer() const
{
    const LayerPointer byDefault = m_styleMenu->getLayer(m_styleMenu->getDefaultValue());
    if (byDefault && byDefault->isVisible())
        return byDefault;
    const QList<LayerPointer> visible = visibleLayers();
    const auto first =
        std::min_element(visible.begin(), visible.end(), [this](const LayerPointer &a, const LayerPointer &b) {
            return QString::localeAwareCompare(a->getTitle(m_language), b->getTitle(m_language)) < 0;
        });
    return first == visible.end() ? LayerPointer() : *first;
}

QStringList MapsforgeStyleSettings::defaultOverlayIds(const LayerPointer &layer)
{
    QStringList ids;
    if (!layer)
        return ids;
    for (const LayerPointer &overlay : layer->getOverlays()) {
        if (overlay->isEnabled() && !ids.contains(overlay->getId()))
            ids.append(overlay->getId());
    }
    return ids;
}

void MapsforgeStyleSettings::addEnabledOverlayId(const QString &id)
{
    if (!m_enabledOverlayIds.contains(id))
        m_enabledOverlayIds.append(id);
}

QSet<QString> MapsforgeStyleSettings::enabledOverlayIds() const
{
    return QSet<QString>(m_enabledOverlayIds.begin(), m_enabledOverlayIds.end());
}

QStringList MapsforgeStyleSettings::getLayers(const QString &language) const
{
    QStringList titles;
    for (const LayerPointer &layer : visibleLayers())
        titles.append(layer->getTitle(language));
    return titles;
}

int MapsforgeStyleSettings::getIndexForSelectedLayerId() const
{
    const QList<LayerPointer> visible = visibleLayers();
    for (int i = 0; i < visible.size(); ++i) {
        if (visible.at(i)->getId() == m_selectedLayerId)
            return i;
    }
    return -1;
}

QString MapsforgeStyleSettings::getLayerIdForIndex(int layerIndex) const
{
    const QList<LayerPointer> visible = visibleLayers();
    if (layerIndex < 0 || layerIndex >= visible.size())
        return QString();
    return visible.at(layerIndex)->getId();
}

MapsforgeStyleSettingsList *MapsforgeStyleSettings::getOverlaysForLayer(const QString &layerId, const QString &language)
{
    m_overlays->clear();
    const LayerPointer layer = m_styleMenu ? m_styleMenu->getLayer(layerId) : LayerPointer();
    if (!layer)
        return m_overlays;
    const bool isSelected = layer->getId() == m_selectedLayerId;
    for (const LayerPointer &overlay : layer->getOverlays()) {
        auto *entry = new MapsforgeStyleSettingsEntry();
        entry->set_key(overlay->getId());
        entry->set_value(overlay->getTitle(language));
        entry->set_checked(isSelected ? m_enabledOverlayIds.contains(overlay->getId()) : overlay->isEnabled());
        m_overlays->append(entry);
    }
    return m_overlays;
}

MapsforgeStyleSettingsList *MapsforgeStyleSettings::getOverlaysForLayer(int layerIndex, const QString &language)
{
    return getOverlaysForLayer(getLayerIdForIndex(layerIndex), language);
}

void MapsforgeStyleSettings::updateSelectedSettings(int layerIndex)
{
    m_selectedLayerId = getLayerIdForIndex(layerIndex);
    m_enabledOverlayIds.clear();
    for (int i = 0; i < m_overlays->size(); ++i) {
        const MapsforgeStyleSettingsEntry *entry = m_overlays->at(i);
        if (entry && entry->checked())
            addEnabledOverlayId(entry->key());
    }
}

bool MapsforgeStyleSettings::update_overlays(MapsforgeStyleSettingsList *overlays)
{
    if (m_overlays == overlays)
        return false;
    m_overlays = overlays;
    emit overlaysChanged(m_overlays);
    return true;
}

bool MapsforgeStyleSettings::update_layers(MapsforgeStyleSettingsLayerEntryList *layers)
{
    if (m_layers == layers)
        return false;
    m_layers = layers;
    emit layersChanged(m_layers);
    return true;
}

bool MapsforgeStyleSettings::update_sortedLayers(SortedMapsforgeStyleSettingsLayerEntryList *sortedLayers)
{
    if (m_sortedLayers == sortedLayers)
        return false;
    m_sortedLayers = sortedLayers;
    emit sortedLayersChanged(m_sortedLayers);
    return true;
}

#include "moc_mapsforgestylesettings.cpp"
