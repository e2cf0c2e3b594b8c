#include "ui/sliderfield.h"

SliderField::SliderField(const QString &label, double value, QObject *parent)
    : GenericField(label, GenericField::FT_Slider, parent)
    , m_value(value)
    , m_minimum(0.0)
    , m_maximum(1.0)
    , m_stepSize(0.0)
{
}

SliderField::~SliderField() = default;

bool SliderField::set_value(double value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged(m_value);
    return true;
}

bool SliderField::update_minimum(double minimum)
{
    if (m_minimum == minimum)
        return false;
    m_minimum = minimum;
    emit minimumChanged(m_minimum);
    return true;
}

bool SliderField::update_maximum(double maximum)
{
    if (m_maximum == maximum)
        return false;
    m_maximum = maximum;
    emit maximumChanged(m_maximum);
    return true;
}

bool SliderField::update_stepSize(double stepSize)
{
    if (m_stepSize == stepSize)
        return false;
    m_stepSize = stepSize;
    emit stepSizeChanged(m_stepSize);
    return true;
}

#include "moc_sliderfield.cpp"
