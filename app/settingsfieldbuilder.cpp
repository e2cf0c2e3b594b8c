#include "app/settingsfieldbuilder.h"

#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

SettingsFieldBuilder::SettingsFieldBuilder(GlobalSettings *settings, GenericFieldList *form, QObject *context)
    : m_settings(settings)
    , m_form(form)
    , m_context(context)
{
}

CheckboxField *SettingsFieldBuilder::makeCheckbox(const QString &label, Getter<bool> getter) const
{
    return make<CheckboxField>(label, (m_settings->*getter)());
}

CheckboxField *SettingsFieldBuilder::addCheckbox(CheckboxField *field, Setter<bool> setter) const
{
    return add(field, &CheckboxField::checkedChanged, writer(setter));
}

CheckboxField *SettingsFieldBuilder::addCheckbox(const QString &label, Getter<bool> getter, Setter<bool> setter) const
{
    return addCheckbox(makeCheckbox(label, getter), setter);
}

IntInputField *SettingsFieldBuilder::makeIntInput(const QString &label, int value, int minimum, int maximum,
                                                  const QString &appendix) const
{
    auto *field = make<IntInputField>(label, value);
    field->update_minimum(minimum);
    field->update_maximum(maximum);
    field->update_appendix(appendix);
    return field;
}

IntInputField *SettingsFieldBuilder::addIntInput(const QString &label, Getter<int> getter, Setter<int> setter,
                                                 int minimum, int maximum, const QString &appendix) const
{
    return add(makeIntInput(label, (m_settings->*getter)(), minimum, maximum, appendix), &IntInputField::valueChanged,
               writer(setter));
}

ComboBoxField *SettingsFieldBuilder::createEnumComboBox(const QString &label, const EnumRows &rows, int value,
                                                        QObject *context, const std::function<void(int)> &write)
{
    auto *field = new ComboBoxField(label);
    fillEnumComboBox(field, rows, value);
    connectEnumComboBox(field, context, write);
    return field;
}

void SettingsFieldBuilder::fillEnumComboBox(ComboBoxField *field, const EnumRows &rows, int value)
{
    for (const auto &row : rows)
        field->rows()->append(new KeyValueItem(row.first, QVariant(row.second)));
    selectEnumValue(field, value);
}

void SettingsFieldBuilder::selectEnumValue(ComboBoxField *field, int value)
{
    const KeyValueItemList *rows = field->rows();
    for (int row = 0; row < rows->count(); ++row) {
        bool isInt = false;
        if (rows->at(row)->value().toInt(&isInt) == value && isInt) {
            field->set_currentIndex(row);
            return;
        }
    }
}

void SettingsFieldBuilder::connectEnumComboBox(ComboBoxField *field, QObject *context,
                                               const std::function<void(int)> &write)
{
    QObject::connect(field, &ComboBoxField::currentIndexChanged, context, [field, write](int index) {
        if (index < 0 || index >= field->rows()->count())
            return;
        write(field->rows()->at(index)->value().toInt());
    });
}
