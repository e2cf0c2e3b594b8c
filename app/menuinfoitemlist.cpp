#include "app/menuinfoitemlist.h"

MenuInfoItemList::MenuInfoItemList(QObject *parent)
    : QQmlObjectListModel<MenuInfoItem>(parent)
{
}

MenuInfoItemList::~MenuInfoItemList() = default;

MenuInfoItem *MenuInfoItemList::createItem(const QString &title, const QString &icon, bool visible,
                                           MenuInfoItem::MenuItemType menuItemType)
{
    auto *item = new MenuInfoItem(nullptr);
    item->update_icon(icon);
    item->update_title(title);
    item->update_visible(visible);
    item->update_menuItemType(menuItemType);
    append(item);
    return item;
}

#include "moc_menuinfoitemlist.cpp"
