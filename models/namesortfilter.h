#pragma once

#include <QString>

// The ordering and search of the sorted views whose items are known by their name(): names
// in the locale's order, and a search pattern matching any part of a name without regard to
// case. Items may be null (a row without an item): null items sort last and never match a
// pattern.
namespace namesortfilter {

template<typename T>
bool lessThan(const T *a, const T *b)
{
    if (!a || !b)
        return b != nullptr;
    return QString::localeAwareCompare(a->name(), b->name()) < 0;
}

/// An empty pattern accepts every row, also one without an item.
template<typename T>
bool accepts(const T *item, const QString &pattern)
{
    if (pattern.isEmpty())
        return true;
    return item && item->name().contains(pattern, Qt::CaseInsensitive);
}

} // namespace namesortfilter
