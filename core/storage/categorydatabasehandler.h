#pragma once

#include <QList>

#include "core/storage/abstractdatabasemanager.h"

class GenericCategory;

/// Handler of the table GENERIC_CATEGORY: waypoint and track categories in one table, told
/// apart by cat_type. Reached only through the database manager's facade, which holds its
/// mutex for each whole call.
class CategoryDatabaseHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    /// Declares the five columns and creates GENERIC_CATEGORY with its index on cat_type,
    /// or adds the columns an older table lacks (no index is added then).
    CategoryDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                            QObject *parent = nullptr);
    ~CategoryDatabaseHandler() override;

    /// Inserts a category whose row id is not above 0 and updates the row of any other;
    /// row ids behave as for maps.
    bool saveCategory(GenericCategory *category);
    bool deleteCategory(GenericCategory *category);
    /// New parentless categories of one kind (a GenericCategory::CategoryType), owned by the
    /// caller; rows of an unknown kind are skipped. ok false on a read error.
    QList<GenericCategory *> loadCategories(int categoryType, bool *ok = nullptr);

private:
    static void setColumnValues(DatabaseColumnMap &row, GenericCategory *category);

    DatabaseColumnMap m_columns;
};
