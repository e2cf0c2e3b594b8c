#include "app/abstractlistmanager.h"

#include "app/menuinfoitemlist.h"

AbstractListManager::AbstractListManager(QObject *parent)
    : AbstractManager(parent)
    , m_popupMenuEntries(new MenuInfoItemList(this))
{
}

AbstractListManager::~AbstractListManager() = default;

void AbstractListManager::popupMenuClosed()
{
    m_popupMenuEntries->clear();
}

bool AbstractListManager::update_popupMenuEntries(MenuInfoItemList *popupMenuEntries)
{
    if (m_popupMenuEntries == popupMenuEntries)
        return false;
    m_popupMenuEntries = popupMenuEntries;
    emit popupMenuEntriesChanged(m_popupMenuEntries);
    return true;
}

#include "moc_abstractlistmanager.cpp"
