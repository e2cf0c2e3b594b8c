#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

#include "settings/globalsettings.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"

class AbstractManager;
class CheckboxField;
class ColorField;
class IntInputField;
class MenuInfoItemList;

/// Builds the fields of a settings form by the one pattern every settings form follows:
/// make() creates a field with the setting's current value and gives it the current section;
/// the caller applies its extras (bounds, visibility); add() then connects the field's change
/// signal to its handler, with the builder's context as the connection's context, and appends
/// the field to the form, which becomes its parent. Every initial value is in place before
/// its handler is connected, so building a form writes nothing.
///
/// Handlers write through the settings' setters, which store and signal only a value that
/// differs; they never write the settings store. The builder itself is a short-lived helper
/// of the GUI thread; the handlers it connects hold the settings through a guarded pointer.
class SettingsFieldBuilder
{
public:
    template<typename T>
    using Getter = T (GlobalSettings::*)() const;
    template<typename T>
    using Setter = bool (GlobalSettings::*)(const T &);
    /// Rows of a combo box bound to an enumeration: label and value.
    using EnumRows = QList<QPair<QString, int>>;

    SettingsFieldBuilder(GlobalSettings *settings, GenericFieldList *form, QObject *context);

    GlobalSettings *settings() const { return m_settings; }
    GenericFieldList *form() const { return m_form; }
    QObject *context() const { return m_context; }
    /// The section of the fields made from now on.
    void setSection(const QString &section) { m_section = section; }

    /// A new field of kind Field made with args and no parent, in the current section.
    template<typename Field, typename... Args>
    Field *make(Args &&...args) const
    {
        auto *field = new Field(std::forward<Args>(args)...);
        field->update_section(m_section);
        return field;
    }

    /// Connects field's signal to handler (context: the builder's context) and appends it.
    template<typename Field, typename Signal, typename Handler>
    Field *add(Field *field, Signal signal, Handler handler) const
    {
        QObject::connect(field, signal, m_context, handler);
        m_form->append(field);
        return field;
    }

    /// Appends a field that has no change handler.
    template<typename Field>
    Field *add(Field *field) const
    {
        m_form->append(field);
        return field;
    }

    /// A function that writes value through setter while the settings object exists.
    template<typename T>
    std::function<void(const T &)> writer(Setter<T> setter) const
    {
        const QPointer<GlobalSettings> settings(m_settings);
        return [settings, setter](const T &value) {
            if (settings)
                (settings.data()->*setter)(value);
        };
    }

    CheckboxField *makeCheckbox(const QString &label, Getter<bool> getter) const;
    CheckboxField *addCheckbox(CheckboxField *field, Setter<bool> setter) const;
    CheckboxField *addCheckbox(const QString &label, Getter<bool> getter, Setter<bool> setter) const;

    /// An integer field with its bounds and unit suffix (none when empty), step 1.
    IntInputField *makeIntInput(const QString &label, int value, int minimum, int maximum,
                                const QString &appendix = QString()) const;
    IntInputField *addIntInput(const QString &label, Getter<int> getter, Setter<int> setter, int minimum, int maximum,
                               const QString &appendix = QString()) const;

    /// A colour field bound to its setting, whose colour-picker requests go out as the
    /// manager's own showColorPicker.
    ColorField *addColor(const QString &label, Getter<QColor> getter, Setter<QColor> setter,
                         AbstractManager *manager) const;

    /// Connects the form's signal (save or cancel) to a handler that emits editingFinished on
    /// the form, deletes it later and then runs then (when given), with context as the
    /// connection's context.
    static void closeFormOn(GenericFieldList *form, void (GenericFieldList::*signal)(), QObject *context,
                            const std::function<void()> &then = std::function<void()>());
    /// A top menu list (child of parent) with the one entry Search, which toggles the form's
    /// search field while the form exists.
    static MenuInfoItemList *createSearchMenu(GenericFieldList *form, QObject *parent);

    /// A combo box bound to an enumeration setting.
    template<typename Enum>
    ComboBoxField *addEnumComboBox(const QString &label, const EnumRows &rows, Getter<Enum> getter,
                                   Setter<Enum> setter) const
    {
        auto *field = make<ComboBoxField>(label);
        fillEnumComboBox(field, rows, int((m_settings->*getter)()));
        connectEnumComboBox(field, m_context, enumWriter(m_settings, setter));
        m_form->append(field);
        return field;
    }

    /// A new combo box bound to an enumeration, without parent or section: rows appended,
    /// the current row chosen, then its index changes connected to write (context: context).
    static ComboBoxField *createEnumComboBox(const QString &label, const EnumRows &rows, int value, QObject *context,
                                             const std::function<void(int)> &write);
    /// Appends rows to the combo box and makes current the first row whose value is value
    /// (none when no row carries it).
    static void fillEnumComboBox(ComboBoxField *field, const EnumRows &rows, int value);
    /// Selects the first row of the field's rows whose value, as an integer, is value; the
    /// index stays -1 when no row matches.
    static void selectEnumValue(ComboBoxField *field, int value);
    /// Connects the combo box's index changes to write, called with the chosen row's value
    /// as an integer; an index outside the rows writes nothing.
    static void connectEnumComboBox(ComboBoxField *field, QObject *context, const std::function<void(int)> &write);

    template<typename Enum>
    static std::function<void(int)> enumWriter(GlobalSettings *settings, Setter<Enum> setter)
    {
        const QPointer<GlobalSettings> guard(settings);
        return [guard, setter](int value) {
            if (guard)
                (guard.data()->*setter)(static_cast<Enum>(value));
        };
    }

private:
    GlobalSettings *m_settings;
    GenericFieldList *m_form;
    QObject *m_context;
    QString m_section;
};
