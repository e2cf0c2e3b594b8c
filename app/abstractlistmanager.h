#pragma once

#include "app/abstractmanager.h"

/// The base of every manager of a list page: AbstractManager plus the pop-up menu of one
/// list entry. A list manager also derives from ListManagerInterface over its item type and
/// declares its createPopupMenuForListEntry override invokable; the override appends the
/// entries to popupMenuEntries, and popupMenuClosed empties the list when QML closes the
/// pop-up. Pop-up entries live until then. GUI thread only.
class AbstractListManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(MenuInfoItemList *popupMenuEntries READ popupMenuEntries NOTIFY popupMenuEntriesChanged)

public:
    explicit AbstractListManager(QObject *parent = nullptr);
    ~AbstractListManager() override;

    MenuInfoItemList *popupMenuEntries() const { return m_popupMenuEntries; }

    /// Removes every entry in one removal and deletes them later; an empty list is left
    /// untouched.
    Q_INVOKABLE virtual void popupMenuClosed();

public slots:
    bool update_popupMenuEntries(MenuInfoItemList *popupMenuEntries);

signals:
    void popupMenuEntriesChanged(MenuInfoItemList *popupMenuEntries);

private:
    MenuInfoItemList *m_popupMenuEntries;
};
