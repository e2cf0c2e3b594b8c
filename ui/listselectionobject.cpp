#include "ui/listselectionobject.h"

ListSelectionObject::ListSelectionObject(const QString &title, SelectionMode selectionMode, QObject *parent)
    : QObject(parent)
    , m_title(title)
    , m_selectionMode(selectionMode)
    , m_rows(new KeyValueItemList(this))
    , m_sortedRows(new SortedKeyValueItemList(this))
{
    m_sortedRows->setSourceModel(m_rows);
    // Connected first, so the object is silenced only after the answer reached every receiver.
    connect(this, &ListSelectionObject::finished, this, &ListSelectionObject::endAfterAnswer);
    connect(this, &ListSelectionObject::finishedSingle, this, &ListSelectionObject::endAfterAnswer);
}

ListSelectionObject::~ListSelectionObject() = default;

bool ListSelectionObject::update_title(const QString &title)
{
    if (m_title == title)
        return false;
    m_title = title;
    emit titleChanged(m_title);
    return true;
}

bool ListSelectionObject::update_selectionMode(ListSelectionObject::SelectionMode selectionMode)
{
    if (m_selectionMode == selectionMode)
        return false;
    m_selectionMode = selectionMode;
    emit selectionModeChanged(m_selectionMode);
    return true;
}

bool ListSelectionObject::update_rows(KeyValueItemList *rows)
{
    if (m_rows == rows)
        return false;
    m_rows = rows;
    emit rowsChanged(m_rows);
    return true;
}

bool ListSelectionObject::update_sortedRows(SortedKeyValueItemList *sortedRows)
{
    if (m_sortedRows == sortedRows)
        return false;
    m_sortedRows = sortedRows;
    emit sortedRowsChanged(m_sortedRows);
    return true;
}

void ListSelectionObject::endAfterAnswer()
{
    if (m_answered)
        return;
    m_answered = true;
    blockSignals(true);
    deleteLater();
}

#include "moc_listselectionobject.cpp"
