#include "ui/keyvalueitem.h"

namespace {

int nextInsertionOrder()
{
    static int counter = 0;
    return counter++;
}

} // namespace

KeyValueItem::KeyValueItem(const QString &label, const QVariant &value, QObject *parent)
    : QObject(parent)
    , m_label(label)
    , m_value(value)
    , m_insertionOrder(nextInsertionOrder())
{
}

KeyValueItem::~KeyValueItem() = default;

bool KeyValueItem::update_label(const QString &label)
{
    if (m_label == label)
        return false;
    m_label = label;
    emit labelChanged(m_label);
    return true;
}

bool KeyValueItem::update_value(const QVariant &value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged(m_value);
    return true;
}

bool KeyValueItem::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

#include "moc_keyvalueitem.cpp"
