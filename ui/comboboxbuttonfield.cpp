#include "ui/comboboxbuttonfield.h"

ComboboxButtonField::ComboboxButtonField(const QString &label, const QString &buttonText, QObject *parent)
    : ComboBoxField(label, parent)
    , m_buttonText(buttonText)
{
    setFieldTypeSilently(GenericField::FT_ComboBoxButton);
}

ComboboxButtonField::~ComboboxButtonField() = default;

bool ComboboxButtonField::update_buttonText(const QString &buttonText)
{
    if (m_buttonText == buttonText)
        return false;
    m_buttonText = buttonText;
    emit buttonTextChanged(m_buttonText);
    return true;
}

bool ComboboxButtonField::update_ptrModel(QObject *ptrModel)
{
    if (m_ptrModel == ptrModel)
        return false;
    m_ptrModel = ptrModel;
    emit ptrModelChanged(m_ptrModel);
    return true;
}

#include "moc_comboboxbuttonfield.cpp"
