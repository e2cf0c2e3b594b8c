#pragma once

#include <QObject>
#include <QString>

#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"

/// The request object of the list-selection dialog: pick one row (finishedSingle with the
/// row's item) or tick several (`checked` of the rows, then finished(false)); Cancel answers
/// finished(true). The requester, usually the parent, fills `rows`, connects the answer and
/// emits showListSelectionDialog. The dialog lists `sortedRows`, a view over `rows`.
///
/// Lifecycle: the object owns the lists it creates. The first answer (either signal)
/// silences it and schedules its deletion, once, together with its rows; a requester that
/// also calls deleteLater() does no harm. Always created with new. GUI thread only.
class ListSelectionObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(ListSelectionObject::SelectionMode selectionMode READ selectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(KeyValueItemList *rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(SortedKeyValueItemList *sortedRows READ sortedRows NOTIFY sortedRowsChanged)

public:
    enum SelectionMode {
        SM_SingleSelection = 0,
        SM_MultiSelection = 1
    };
    Q_ENUM(SelectionMode)

    ListSelectionObject(const QString &title, SelectionMode selectionMode, QObject *parent = nullptr);
    ~ListSelectionObject() override;

    QString title() const { return m_title; }
    SelectionMode selectionMode() const { return m_selectionMode; }
    KeyValueItemList *rows() const { return m_rows; }
    SortedKeyValueItemList *sortedRows() const { return m_sortedRows; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false. Lists are only swapped, never
    /// deleted or re-parented.
    bool update_title(const QString &title);
    bool update_selectionMode(ListSelectionObject::SelectionMode selectionMode);
    bool update_rows(KeyValueItemList *rows);
    bool update_sortedRows(SortedKeyValueItemList *sortedRows);

signals:
    void titleChanged(QString title);
    void selectionModeChanged(ListSelectionObject::SelectionMode selectionMode);
    void rowsChanged(KeyValueItemList *rows);
    void sortedRowsChanged(SortedKeyValueItemList *sortedRows);
    /// The answer of a multiple selection (false: OK, read the ticks) or of a cancel (true).
    void finished(bool canceled);
    /// The answer of a single selection: the chosen row's item.
    void finishedSingle(KeyValueItem *selectedItem);

private:
    void endAfterAnswer();

    QString m_title;
    SelectionMode m_selectionMode;
    KeyValueItemList *m_rows;
    SortedKeyValueItemList *m_sortedRows;
    bool m_answered = false;
};
