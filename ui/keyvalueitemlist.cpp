#include "ui/keyvalueitemlist.h"

KeyValueItemList::KeyValueItemList(QObject *parent)
    : QQmlObjectListModel<KeyValueItem>(parent)
{
}

KeyValueItemList::~KeyValueItemList() = default;

int KeyValueItemList::indexOfValue(const QVariant &value) const
{
    for (int row = 0; row < count(); ++row) {
        const KeyValueItem *item = at(row);
        if (item && item->value() == value)
            return row;
    }
    return -1;
}

#include "moc_keyvalueitemlist.cpp"
