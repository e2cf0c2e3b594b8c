#include "ui/intinputfield.h"

IntInputField::IntInputField(const QString &label, int value, QObject *parent)
    : GenericField(label, GenericField::FT_IntInput, parent)
    , m_value(value)
    , m_minimum(0)
    , m_maximum(100)
    , m_stepSize(1)
    , m_editable(true)
{
}

IntInputField::~IntInputField() = default;

bool IntInputField::set_value(int value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged(m_value);
    return true;
}

bool IntInputField::update_minimum(int minimum)
{
    if (m_minimum == minimum)
        return false;
    m_minimum = minimum;
    emit minimumChanged(m_minimum);
    return true;
}

bool IntInputField::update_maximum(int maximum)
{
    if (m_maximum == maximum)
        return false;
    m_maximum = maximum;
    emit maximumChanged(m_maximum);
    return true;
}

bool IntInputField::update_stepSize(int stepSize)
{
    if (m_stepSize == stepSize)
        return false;
    m_stepSize = stepSize;
    emit stepSizeChanged(m_stepSize);
    return true;
}

bool IntInputField::update_appendix(const QString &appendix)
{
    if (m_appendix == appendix)
        return false;
    m_appendix = appendix;
    emit appendixChanged(m_appendix);
    return true;
}

bool IntInputField::update_editable(bool editable)
{
    if (m_editable == editable)
        return false;
    m_editable = editable;
    emit editableChanged(m_editable);
    return true;
}

#include "moc_intinputfield.cpp"
