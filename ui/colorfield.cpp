#include "ui/colorfield.h"

#include "ui/colorobject.h"

ColorField::ColorField(const QString &label, const QColor &color, QObject *parent)
    : GenericField(label, GenericField::FT_ColorSelection, parent)
    , m_color(color)
{
}

ColorField::~ColorField() = default;

bool ColorField::set_color(const QColor &color)
{
    if (m_color == color)
        return false;
    m_color = color;
    emit colorChanged(m_color);
    return true;
}

void ColorField::requestColorPicker()
{
    auto *picker = new ColorObject(this);
    picker->set_color(m_color);
    picker->update_title(label());
    connect(picker, &ColorObject::finish, picker, &QObject::deleteLater);
    connect(picker, &ColorObject::colorChanged, this, &ColorField::set_color);
    emit showColorPicker(picker);
}

#include "moc_colorfield.cpp"
