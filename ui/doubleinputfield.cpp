#include "ui/doubleinputfield.h"

DoubleInputField::DoubleInputField(const QString &label, double value, QObject *parent)
    : GenericField(label, GenericField::FT_DoubleInput, parent)
    , m_value(value)
    , m_minimum(0.0)
    , m_maximum(100.0)
    , m_stepSize(1.0)
    , m_decimals(3)
    , m_devisor(1000)
    , m_editable(true)
{
}

DoubleInputField::~DoubleInputField() = default;

bool DoubleInputField::set_value(double value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged(m_value);
    return true;
}

bool DoubleInputField::update_minimum(double minimum)
{
    if (m_minimum == minimum)
        return false;
    m_minimum = minimum;
    emit minimumChanged(m_minimum);
    return true;
}

bool DoubleInputField::update_maximum(double maximum)
{
    if (m_maximum == maximum)
        return false;
    m_maximum = maximum;
    emit maximumChanged(m_maximum);
    return true;
}

bool DoubleInputField::update_stepSize(double stepSize)
{
    if (m_stepSize == stepSize)
        return false;
    m_stepSize = stepSize;
    emit stepSizeChanged(m_stepSize);
    return true;
}

bool DoubleInputField::update_appendix(const QString &appendix)
{
    if (m_appendix == appendix)
        return false;
    m_appendix = appendix;
    emit appendixChanged(m_appendix);
    return true;
}

bool DoubleInputField::update_decimals(int decimals)
{
    if (m_decimals == decimals)
        return false;
    m_decimals = decimals;
    emit decimalsChanged(m_decimals);
    return true;
}

bool DoubleInputField::update_devisor(int devisor)
{
    if (m_devisor == devisor)
        return false;
    m_devisor = devisor;
    emit devisorChanged(m_devisor);
    return true;
}

bool DoubleInputField::update_editable(bool editable)
{
    if (m_editable == editable)
        return false;
    m_editable = editable;
    emit editableChanged(m_editable);
    return true;
}

#include "moc_doubleinputfield.cpp"
