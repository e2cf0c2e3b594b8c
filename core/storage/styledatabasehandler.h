#pragma once

#include <QList>

#include "core/storage/abstractdatabasemanager.h"

class MapStyleObject;

/// Handler of the table MAPSTYLES: one row per render-theme style. Reached only through the
/// database manager's facade, which holds its mutex for each whole call.
class StyleDatabaseHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    /// Declares the eight columns and creates MAPSTYLES, or adds the columns an older table
    /// lacks (hill shading from version 3, the second flags from version 8).
    StyleDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                         QObject *parent = nullptr);
    ~StyleDatabaseHandler() override;

    /// Inserts a style whose row id is not above 0 (it then receives the new id) and updates
    /// the row of any other; row ids behave as for maps.
    bool saveStyle(MapStyleObject *style);
    bool deleteStyle(MapStyleObject *style);
    /// New parentless styles, owned by the caller; ok false on a read error.
    QList<MapStyleObject *> loadStyles(bool *ok = nullptr);

private:
    void setColumnValues(DatabaseColumnMap &row, MapStyleObject *style) const;

    DatabaseColumnMap m_columns;
};
