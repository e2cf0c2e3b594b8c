#pragma once

#include <QList>

#include "core/storage/abstractdatabasemanager.h"

class AbstractDatabaseStorageItem;

/// Handler of the table STORAGE_ENTRIES: one row per typed storage item, holding its row
/// id, storage type and the serialised map that the item produces. Reached only through
/// the database manager's facade, which holds its mutex for each whole call.
class DatabaseStorageItemHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    DatabaseStorageItemHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                               vdsqlite::SQLiteStatement *statement, QObject *parent = nullptr);
    ~DatabaseStorageItemHandler() override;

    /// Inserts an item whose row id is not above 0 (it then receives the new id) and
    /// updates the row of any other. A failed insert leaves the row id as it was; if the
    /// running transaction rolls back later, the item gets its old row id back.
    bool saveItem(AbstractDatabaseStorageItem *item);
    /// Deletes the item's row; the item keeps its row id.
    bool deleteItem(AbstractDatabaseStorageItem *item);
    /// New parentless items, owned by the caller, for every row of the prototype's storage
    /// type. On a read error the items made so far are returned and ok is set to false.
    QList<AbstractDatabaseStorageItem *> loadItems(AbstractDatabaseStorageItem *prototype, bool *ok = nullptr);

private:
    DatabaseColumnMap m_columns;
};
