#pragma once

#include <QList>

#include "core/storage/abstractdatabasemanager.h"

class MapFileObject;

/// Handler of the table MAPS: one row per map source of the catalogue. Reached only through
/// the database manager's facade, which holds its mutex for each whole call.
class MapDatabaseHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    /// Declares the 33 columns and creates MAPS, or adds the columns an older table lacks.
    MapDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                       QObject *parent = nullptr);
    ~MapDatabaseHandler() override;

    /// Inserts a map whose row id is not above 0 (it then receives the new id) and updates
    /// the row of any other. An invalid bounding box is replaced on the map first. A failed
    /// insert leaves the row id as it was, and so does a rollback of the running
    /// transaction; an update that finds no row changes nothing and fails.
    bool saveMap(MapFileObject *map);
    /// Deletes the map's row; the map keeps its row id.
    bool deleteMap(MapFileObject *map);
    /// New parentless maps, owned by the caller, one per row. On a read error the maps made
    /// so far are returned and ok is set to false.
    QList<MapFileObject *> loadMaps(bool *ok = nullptr);

private:
    void setColumnValues(DatabaseColumnMap &row, MapFileObject *map) const;

    DatabaseColumnMap m_columns;
};
