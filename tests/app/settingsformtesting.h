#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "settings/globalsettings.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"

#include <QSignalSpy>

// Helpers of the tests of settings forms: edit a field as the view would and count the
// change signals of the settings object.

// The arguments of the request that running the manager's slot emitted with signal; empty
// unless it emitted exactly one.
template<typename Signal>
inline QList<QVariant> onlyRequest(AbstractManager *manager, Signal signal, const char *slot)
{
    QSignalSpy request(manager, signal);
    QMetaObject::invokeMethod(manager, slot);
    return request.count() == 1 ? request.takeFirst() : QList<QVariant>();
}

// Runs the manager's slot that builds a form page and returns the form it asked QML to show
// with that title (not cancelable), with its menus; null for any other request.
inline GenericFieldList *openFieldEdit(AbstractManager *manager, const char *slot, const QString &title,
                                       MenuInfoItemList **bottom = nullptr, MenuInfoItemList **top = nullptr)
{
    const QList<QVariant> arguments = onlyRequest(manager, &AbstractManager::showFieldEdit, slot);
    if (arguments.isEmpty() || arguments.at(0).toString() != title || arguments.at(4).toBool())
        return nullptr;
    if (bottom)
        *bottom = arguments.at(2).value<MenuInfoItemList *>();
    if (top)
        *top = arguments.at(3).value<MenuInfoItemList *>();
    return arguments.at(1).value<GenericFieldList *>();
}

// Runs the manager's slot that builds a dialog form and returns the form it asked QML to show
// with that title (not cancelable); null for any other request.
inline GenericFieldList *openFieldEditDialog(AbstractManager *manager, const char *slot, const QString &title)
{
    const QList<QVariant> arguments = onlyRequest(manager, &AbstractManager::showFieldEditDialog, slot);
    if (arguments.isEmpty() || arguments.at(0).toString() != title || arguments.at(2).toBool())
        return nullptr;
    return arguments.at(1).value<GenericFieldList *>();
}

// Closes the form as its view does, by save or cancel; returns how often the form emitted
// editingFinished meanwhile.
inline int closeForm(GenericFieldList *form, bool save)
{
    QSignalSpy finished(form, &GenericFieldList::editingFinished);
    if (save)
        emit form->save();
    else
        emit form->cancel();
    return finished.count();
}

// Whether the menus are those of a settings page: Search (an icon) on top, Close (a button
// without icon) below.
inline bool isSearchAndCloseMenus(const MenuInfoItemList *top, const MenuInfoItemList *bottom)
{
    return top && bottom && top->count() == 1 && top->at(0)->title() == QLatin1String("Search")
           && top->at(0)->menuItemType() == MenuInfoItem::MT_Icon && !top->at(0)->icon().isEmpty()
           && bottom->count() == 1 && bottom->at(0)->title() == QLatin1String("Close")
           && bottom->at(0)->icon().isEmpty() && bottom->at(0)->menuItemType() == MenuInfoItem::MT_Button;
}

// The name of the property that holds a field's value, by kind; empty for kinds without one.
inline QByteArray valueProperty(const GenericField *field)
{
    switch (field->fieldType()) {
    case GenericField::FT_Checkbox:
        return "checked";
    case GenericField::FT_IntInput:
    case GenericField::FT_DoubleInput:
    case GenericField::FT_LineWidth:
    case GenericField::FT_Transparency:
    case GenericField::FT_Slider:
        return "value";
    case GenericField::FT_ComboBox:
    case GenericField::FT_ComboBoxButton:
        return "currentIndex";
    case GenericField::FT_ColorSelection:
        return "color";
    case GenericField::FT_Icon:
        return "icon";
    case GenericField::FT_TextInput:
        return "text";
    default:
        return QByteArray();
    }
}

// Sets a field's value as the view would (set_ or, for icons, update_), so its change
// signal reaches the handler.
inline bool editField(GenericField *field, const QVariant &value)
{
    const QByteArray property = valueProperty(field);
    const QMetaObject *meta = field->metaObject();
    for (const char *prefix : {"set_", "update_"}) {
        const int index = meta->indexOfProperty(property.constData());
        QVariant converted = value;
        if (!converted.convert(meta->property(index).userType()))
            return false;
        const QByteArray method = prefix + property;
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod slot = meta->method(i);
            if (slot.name() == method && slot.parameterCount() == 1)
                return slot.invoke(field, Qt::DirectConnection,
                                   QGenericArgument(converted.typeName(), converted.constData()));
        }
    }
    return false;
}

// Emits the field's change signal with the value it holds, as an edit to the same value.
inline void emitUnchanged(GenericField *field)
{
    const QMetaObject *meta = field->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(valueProperty(field).constData()));
    const QVariant value = property.read(field);
    property.notifySignal().invoke(field, Qt::DirectConnection, QGenericArgument(value.typeName(), value.constData()));
}

inline bool sameValue(const QVariant &actual, const QVariant &expected)
{
    switch (expected.userType()) {
    case QMetaType::Double:
        return qAbs(actual.toDouble() - expected.toDouble()) < 1e-6;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return actual.toLongLong() == expected.toLongLong();
    case QMetaType::QColor:
        return actual.value<QColor>() == expected.value<QColor>();
    default:
        return actual == expected;
    }
}

// Counts every change signal of the settings object, whatever its argument types.
class SettingsSpies : public QObject
{
    Q_OBJECT
public:
    explicit SettingsSpies(GlobalSettings *settings)
    {
        const QMetaObject *meta = settings->metaObject();
        const QMetaMethod hit = staticMetaObject.method(staticMetaObject.indexOfSlot("hit()"));
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name().endsWith("Changed")) {
                m_names.insert(i, QString::fromLatin1(method.name()));
                connect(settings, method, this, hit);
            }
        }
    }

    // "name count" of every signal that was emitted.
    QStringList emitted() const
    {
        QStringList names;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            names << QStringLiteral("%1 %2").arg(m_names.value(it.key())).arg(it.value());
        return names;
    }

    void clear() { m_counts.clear(); }

public slots:
    void hit() { ++m_counts[senderSignalIndex()]; }

private:
    QMap<int, QString> m_names;
    QMap<int, int> m_counts;
};
