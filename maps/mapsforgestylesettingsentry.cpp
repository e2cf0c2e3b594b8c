#include "maps/mapsforgestylesettingsentry.h"

MapsforgeStyleSettingsEntry::MapsforgeStyleSettingsEntry(QObject *parent)
    : QObject(parent)
{
}

MapsforgeStyleSettingsEntry::~MapsforgeStyleSettingsEntry() = default;

bool MapsforgeStyleSettingsEntry::set_key(const QString &key)
{
    if (m_key == key)
        return false;
    m_key = key;
    emit keyChanged(m_key);
    return true;
}

bool MapsforgeStyleSettingsEntry::set_value(const QString &value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged(m_value);
    return true;
}

bool MapsforgeStyleSettingsEntry::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

bool MapsforgeStyleSettingsEntry::set_overlays(const QSharedPointer<MFXmlRenderThemeStyleLayer> &overlays)
{
    if (m_overlays == overlays)
        return false;
    m_overlays = overlays;
    emit overlaysChanged(m_overlays);
    return true;
}

#include "moc_mapsforgestylesettingsentry.cpp"
