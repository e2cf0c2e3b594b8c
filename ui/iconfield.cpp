#include "ui/iconfield.h"

#include "ui/iconpickerobject.h"

IconField::IconField(const QString &label, const QString &icon, QObject *parent)
    : GenericField(label, GenericField::FT_Icon, parent)
    , m_icon(icon)
{
}

IconField::~IconField() = default;

void IconField::requestIconPicker()
{
    auto *picker = new IconPickerObject(m_icon, this);
    connect(picker, &IconPickerObject::finished, this, [this, picker](const QString &newIcon) {
        if (!newIcon.isEmpty())
            update_icon(newIcon);
        picker->deleteLater();
    });
    emit showIconPicker(picker);
}

bool IconField::update_icon(const QString &icon)
{
    if (m_icon == icon)
        return false;
    m_icon = icon;
    emit iconChanged(m_icon);
    return true;
}

bool IconField::update_width(int width)
{
    if (m_width == width)
        return false;
    m_width = width;
    emit widthChanged(m_width);
    return true;
}

bool IconField::update_height(int height)
{
    if (m_height == height)
        return false;
    m_height = height;
    emit heightChanged(m_height);
    return true;
}

bool IconField::update_changeable(bool changeable)
{
    if (m_changeable == changeable)
        return false;
    m_changeable = changeable;
    emit changeableChanged(m_changeable);
    return true;
}

#include "moc_iconfield.cpp"
