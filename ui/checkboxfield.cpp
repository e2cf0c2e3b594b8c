#include "ui/checkboxfield.h"

CheckboxField::CheckboxField(const QString &label, bool checked, QObject *parent)
    : GenericField(label, GenericField::FT_Checkbox, parent)
    , m_checked(checked)
{
}

CheckboxField::~CheckboxField() = default;

bool CheckboxField::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

#include "moc_checkboxfield.cpp"
