#include "app/menuinfoitem.h"

#include "app/menuinfoitemlist.h"

MenuInfoItem::MenuInfoItem(QObject *parent)
    : QObject(parent)
    , m_subMenus(new MenuInfoItemList(this))
{
}

MenuInfoItem::~MenuInfoItem() = default;

bool MenuInfoItem::update_subMenus(MenuInfoItemList *subMenus)
{
    if (m_subMenus == subMenus)
        return false;
    m_subMenus = subMenus;
    emit subMenusChanged(m_subMenus);
    return true;
}

bool MenuInfoItem::update_visible(bool visible)
{
    if (m_visible == visible)
        return false;
    m_visible = visible;
    emit visibleChanged(m_visible);
    return true;
}

bool MenuInfoItem::update_title(const QString &title)
{
    if (m_title == title)
        return false;
    m_title = title;
    emit titleChanged(m_title);
    return true;
}

bool MenuInfoItem::update_icon(const QString &icon)
{
    if (m_icon == icon)
        return false;
    m_icon = icon;
    emit iconChanged(m_icon);
    return true;
}

bool MenuInfoItem::update_menuItemType(MenuInfoItem::MenuItemType menuItemType)
{
    if (m_menuItemType == menuItemType)
        return false;
    m_menuItemType = menuItemType;
    emit menuItemTypeChanged(m_menuItemType);
    return true;
}

bool MenuInfoItem::update_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

bool MenuInfoItem::update_widthScale(double widthScale)
{
    if (m_widthScale == widthScale)
        return false;
    m_widthScale = widthScale;
    emit widthScaleChanged(m_widthScale);
    return true;
}

bool MenuInfoItem::update_section(const QString &section)
{
    if (m_section == section)
        return false;
    m_section = section;
    emit sectionChanged(m_section);
    return true;
}

void MenuInfoItem::trigger()
{
    emit triggered();
}

// The meta-object code needs MenuInfoItemList complete (property and signal type).
#include "moc_menuinfoitem.cpp"
