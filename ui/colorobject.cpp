#include "ui/colorobject.h"

ColorObject::ColorObject(QObject *parent)
    : QObject(parent)
{
}

ColorObject::~ColorObject() = default;

bool ColorObject::update_title(const QString &title)
{
    if (m_title == title)
        return false;
    m_title = title;
    emit titleChanged(m_title);
    return true;
}

bool ColorObject::set_color(const QColor &color)
{
    if (m_color == color)
        return false;
    m_color = color;
    emit colorChanged(m_color);
    return true;
}

#include "moc_colorobject.cpp"
