#include "maps/stylelayerselectionobject.h"

StyleLayerSelectionObject::StyleLayerSelectionObject(MapsforgeStyleSettings *layerSettings, QObject *parent)
    : QObject(parent)
    , m_layerSettings(layerSettings)
{
}

StyleLayerSelectionObject::~StyleLayerSelectionObject() = default;

bool StyleLayerSelectionObject::update_layerSettings(MapsforgeStyleSettings *layerSettings)
{
    if (m_layerSettings == layerSettings)
        return false;
    m_layerSettings = layerSettings;
    emit layerSettingsChanged(m_layerSettings);
    return true;
}

#include "moc_stylelayerselectionobject.cpp"
