#include "app/settingsfieldbuilder.h"

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/colorobject.h"
#include "ui/comboboxfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/translator.h"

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

ColorField *SettingsFieldBuilder::addColor(const QString &label, Getter<QColor> getter, Setter<QColor> setter,
                                           AbstractManager *manager) const
{
    auto *field = make<ColorField>(label, (m_settings->*getter)());
    QObject::connect(field, &ColorField::showColorPicker, manager, &AbstractManager::showColorPicker);
    return add(field, &ColorField::colorChanged, writer(setter));
}

void SettingsFieldBuilder::closeFormOn(GenericFieldList *form, void (GenericFieldList::*signal)(), QObject *context,
                                       const std::function<void()> &then)
{
    QObject::connect(form, signal, context, [form, then]() {
        emit form->editingFinished();
        form->deleteLater();
        if (then)
            then();
    });
}

MenuInfoItemList *SettingsFieldBuilder::createSearchMenu(GenericFieldList *form, QObject *parent)
{
    auto *menus = new MenuInfoItemList(parent);
    MenuInfoItem *search = menus->createItem(Translator::instance()->strSearch(),
                                             FontAwesomeSymbols::instance()->fa_search(), true, MenuInfoItem::MT_Icon);
    const QPointer<GenericFieldList> guard(form);
    QObject::connect(search, &MenuInfoItem::triggered, parent, [guard]() {
        if (guard)
            emit guard->toggleSearchField();
    });
    return menus;
}
