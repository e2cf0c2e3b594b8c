#pragma once

#include <QObject>
#include <QString>

class MenuInfoItemList;

/// One menu entry as data: what QML shows (title, glyph, kind, check state, width factor,
/// section) and the entry's own sub-menu list. The building code connects `triggered` to
/// the action; QML calls trigger() when the user activates the entry.
///
/// Ownership: the entry is the QObject parent of the `subMenus` list it creates and so of
/// every sub-entry that list owns. update_subMenus only swaps the pointer: the list it
/// replaces stays alive and stays the entry's child. GUI thread only.
class MenuInfoItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MenuInfoItemList *subMenus READ subMenus NOTIFY subMenusChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(MenuInfoItem::MenuItemType menuItemType READ menuItemType NOTIFY menuItemTypeChanged)
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(double widthScale READ widthScale NOTIFY widthScaleChanged)
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)

public:
    enum MenuItemType {
        MT_Icon = 0,
        MT_Button = 1
    };
    Q_ENUM(MenuItemType)

    explicit MenuInfoItem(QObject *parent = nullptr);
    ~MenuInfoItem() override;

    MenuInfoItemList *subMenus() const { return m_subMenus; }
    bool visible() const { return m_visible; }
    QString title() const { return m_title; }
    QString icon() const { return m_icon; }
    MenuItemType menuItemType() const { return m_menuItemType; }
    bool checked() const { return m_checked; }
    double widthScale() const { return m_widthScale; }
    QString section() const { return m_section; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_subMenus(MenuInfoItemList *subMenus);
    bool update_visible(bool visible);
    bool update_title(const QString &title);
    bool update_icon(const QString &icon);
    bool update_menuItemType(MenuInfoItem::MenuItemType menuItemType);
    bool update_checked(bool checked);
    bool update_widthScale(double widthScale);
    bool update_section(const QString &section);

    /// Emits triggered() and nothing else.
    virtual void trigger();

signals:
    void subMenusChanged(MenuInfoItemList *subMenus);
    void visibleChanged(bool visible);
    void titleChanged(QString title);
    void iconChanged(QString icon);
    void menuItemTypeChanged(MenuInfoItem::MenuItemType menuItemType);
    void checkedChanged(bool checked);
    void widthScaleChanged(double widthScale);
    void sectionChanged(QString section);
    void triggered();

private:
    MenuInfoItemList *m_subMenus;
    bool m_visible = false;
    QString m_title;
    QString m_icon;
    MenuItemType m_menuItemType = MT_Icon;
    bool m_checked = false;
    double m_widthScale = 1.0;
    QString m_section;
};
