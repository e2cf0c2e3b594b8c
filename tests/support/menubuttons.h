#pragma once

#include <QQuickItem>

#include "app/menuinfoitem.h"

// The visible button that a GenericMenu under root shows for entry, searched depth first;
// null while none is shown. Header-only, for the QML tests of menus.
inline QQuickItem *menuEntryButton(QQuickItem *root, MenuInfoItem *entry)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->property("entry").value<MenuInfoItem *>() == entry && child->isVisible())
            return child;
        if (QQuickItem *found = menuEntryButton(child, entry))
            return found;
    }
    return nullptr;
}
