#include "ui/linewidthfield.h"

LineWidthField::LineWidthField(const QString &label, int value, QObject *parent)
    : GenericField(label, GenericField::FT_LineWidth, parent)
    , m_value(value)
    , m_minimum(0)
    , m_maximum(100)
    , m_stepSize(1)
{
}

LineWidthField::~LineWidthField() = default;

bool LineWidthField::set_value(int value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged(m_value);
    return true;
}

bool LineWidthField::update_minimum(int minimum)
{
    if (m_minimum == minimum)
        return false;
    m_minimum = minimum;
    emit minimumChanged(m_minimum);
    return true;
}

bool LineWidthField::update_maximum(int maximum)
{
    if (m_maximum == maximum)
        return false;
    m_maximum = maximum;
    emit maximumChanged(m_maximum);
    return true;
}

bool LineWidthField::update_stepSize(int stepSize)
{
    if (m_stepSize == stepSize)
        return false;
    m_stepSize = stepSize;
    emit stepSizeChanged(m_stepSize);
    return true;
}

bool LineWidthField::set_color(const QColor &color)
{
    if (m_color == color)
        return false;
    m_color = color;
    emit colorChanged(m_color);
    return true;
}

#include "moc_linewidthfield.cpp"
