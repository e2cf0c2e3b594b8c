#include "maps/mapsforgestylesettingslayerentry.h"

#include "maps/mapsforgestylesettingslayerentrylist.h"

MapsforgeStyleSettingsLayerEntry::MapsforgeStyleSettingsLayerEntry(
    const QSharedPointer<MFXmlRenderThemeStyleLayer> &layer, const QString &language, QObject *parent)
    : QObject(parent)
    , m_name(layer ? layer->getTitle(language) : QString())
    , m_layer(layer)
    , m_overlays(new MapsforgeStyleSettingsLayerEntryList(this))
{
}

MapsforgeStyleSettingsLayerEntry::~MapsforgeStyleSettingsLayerEntry() = default;

bool MapsforgeStyleSettingsLayerEntry::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool MapsforgeStyleSettingsLayerEntry::update_layer(const QSharedPointer<MFXmlRenderThemeStyleLayer> &layer)
{
    if (m_layer == layer)
        return false;
    m_layer = layer;
    emit layerChanged(m_layer);
    return true;
}

bool MapsforgeStyleSettingsLayerEntry::update_overlays(MapsforgeStyleSettingsLayerEntryList *overlays)
{
    if (m_overlays == overlays)
        return false;
    m_overlays = overlays;
    emit overlaysChanged(m_overlays);
    return true;
}

bool MapsforgeStyleSettingsLayerEntry::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

// The meta-object code needs MapsforgeStyleSettingsLayerEntryList complete (property type).
#include "moc_mapsforgestylesettingslayerentry.cpp"
