#pragma once

#include <QObject>
#include <QString>

#include "app/menuinfoitem.h"
#include "models/qqmlobjectlistmodel.h"

/// A menu: the list model of MenuInfoItem entries that QML shows. Entries are made only
/// through createItem(), which makes the list their parent; removing and deleting entries
/// goes through the list model. GUI thread only.
class MenuInfoItemList : public QQmlObjectListModel<MenuInfoItem>
{
    Q_OBJECT

public:
    explicit MenuInfoItemList(QObject *parent = nullptr);
    ~MenuInfoItemList() override;

    /// Creates an entry with these values, appends it as the last row (the list becomes its
    /// parent) and returns it.
    MenuInfoItem *createItem(const QString &title, const QString &icon, bool visible,
                             MenuInfoItem::MenuItemType menuItemType);
};
