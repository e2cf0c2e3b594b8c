#include "ui/iconpickerobject.h"

IconPickerObject::IconPickerObject(const QString &selectedIcon, QObject *parent)
    : QObject(parent)
    , m_selectedIcon(selectedIcon)
{
}

IconPickerObject::~IconPickerObject() = default;

bool IconPickerObject::update_selectedIcon(const QString &selectedIcon)
{
    if (m_selectedIcon == selectedIcon)
        return false;
    m_selectedIcon = selectedIcon;
    emit selectedIconChanged(m_selectedIcon);
    return true;
}

#include "moc_iconpickerobject.cpp"
