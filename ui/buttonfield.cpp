#include "ui/buttonfield.h"

ButtonField::ButtonField(const QString &label, QObject *parent)
    : GenericField(label, GenericField::FT_Button, parent)
    , m_buttonWidth(-1)
    , m_highlighted(false)
{
}

ButtonField::~ButtonField() = default;

bool ButtonField::update_iconData(const QVariantMap &iconData)
{
    if (m_iconData == iconData)
        return false;
    m_iconData = iconData;
    emit iconDataChanged(m_iconData);
    return true;
}

bool ButtonField::update_buttonWidth(int buttonWidth)
{
    if (m_buttonWidth == buttonWidth)
        return false;
    m_buttonWidth = buttonWidth;
    emit buttonWidthChanged(m_buttonWidth);
    return true;
}

bool ButtonField::update_highlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return false;
    m_highlighted = highlighted;
    emit highlightedChanged(m_highlighted);
    return true;
}

#include "moc_buttonfield.cpp"
