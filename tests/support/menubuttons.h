#pragma once

#include <QQuickItem>

#include "app/menuinfoitem.h"

// The visible item below root whose property `name` holds object, searched depth first; null
// while none is shown. Header-only, for the QML tests of menus and forms.
inline QQuickItem *itemHolding(QQuickItem *root, const char *name, QObject *object)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->property(name).value<QObject *>() == object && child->isVisible())
            return child;
        if (QQuickItem *found = itemHolding(child, name, object))
            return found;
    }
    return nullptr;
}

// The visible button that a GenericMenu under root shows for entry.
inline QQuickItem *menuEntryButton(QQuickItem *root, MenuInfoItem *entry)
{
    return itemHolding(root, "entry", entry);
}
