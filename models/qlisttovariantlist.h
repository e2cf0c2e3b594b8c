#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

/// Wraps every item pointer, nulls included, in row order into a variant of
/// the meta-type "T*". That meta-type id is Qt's one process-wide id for T*
/// (registered on first use under the class name of T followed by "*", with
/// T's static meta-object), so QML receives each element as the item itself.
/// The variants borrow the items; the list is not changed.
template<typename T>
QVariantList qListToVariantList(const QList<T *> &list)
{
    QVariantList result;
    if (!list.isEmpty())
        result.reserve(list.size());
    for (T *item : list)
        result.append(QVariant::fromValue<T *>(item));
    return result;
}
