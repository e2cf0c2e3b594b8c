#pragma once

/// The second base of every list manager, over the item type of its list: QML asks the
/// manager (through its invokable override) for the pop-up menu of the item whose menu the
/// user opened; the override appends the entries to the manager's popupMenuEntries, which
/// AbstractListManager::popupMenuClosed empties again.
template<typename T>
class ListManagerInterface
{
public:
    virtual void createPopupMenuForListEntry(T *item) = 0;
    virtual ~ListManagerInterface() = default;
};
