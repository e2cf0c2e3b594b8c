#pragma once

#include <QStringList>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"

// The titles and the glyphs of a menu's entries, in menu order, and an entry by its title, for
// the tests of the managers that build menus; header-only, for tests that link the menu model.
namespace menutest {

inline QStringList titles(const MenuInfoItemList *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->at(i)->title();
    return result;
}

inline QStringList icons(const MenuInfoItemList *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->at(i)->icon();
    return result;
}

/// The entry of list with that title, null when there is none.
inline MenuInfoItem *entryTitled(const MenuInfoItemList *list, const QString &title)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->at(i)->title() == title)
            return list->at(i);
    }
    return nullptr;
}

} // namespace menutest
