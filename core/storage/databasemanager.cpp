#include "core/storage/databasemanager.h"

#include <QDir>
#include <QThread>

#include <climits>

#include "core/storage/abstractdatabasestorageitem.h"
#include "core/storage/categorydatabasehandler.h"
#include "core/storage/databaserestore.h"
#include "core/storage/databasestorageitemhandler.h"
#include "core/storage/mapdatabasehandler.h"
#include "core/storage/styledatabasehandler.h"
#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

const char *const SOURCE = "core/storage/databasemanager";

const char *const IMPORT_PATH = "%1%2maindb_import.sqlite";
const char *const TABLE_SETTINGS = "APP_SETTINGS";
const char *const TABLE_SANDBOX = "SANDBOXING";
const char *const INDEX_SANDBOX = "index_sandbox";
const char *const COLUMN_ID = "id";
const char *const COLUMN_KEY = "app_key";
const char *const COLUMN_VALUE = "app_value";
const char *const COLUMN_SANDBOX_KEY = "sandbox_key";
const char *const COLUMN_SANDBOX_VALUE = "sandbox_value";
const char *const KEY_DB_VERSION = "db_version";
const char *const SQL_CHECK_READABLE = "SELECT count(*) FROM sqlite_master;";

} // namespace

QPointer<DatabaseManager> DatabaseManager::s_instance;

/// Holds the facade mutex for one call and marks the holding thread, so that a call made
/// from inside another call on the same thread is refused instead of deadlocking.
class DatabaseManager::CallLock
{
public:
    CallLock(const DatabaseManager *manager, const char *call) : m_manager(manager)
    {
        if (m_manager->m_lockOwner.loadAcquire() == QThread::currentThread()) {
            qCCritical(lcStorage).noquote().nospace() << "Storage call from inside a storage call refused: " << call;
            return;
        }
        m_manager->m_mutex.lock();
        const_cast<DatabaseManager *>(m_manager)->m_lockOwner.storeRelease(QThread::currentThread());
        m_held = true;
    }
    ~CallLock()
    {
        if (!m_held)
            return;
        const_cast<DatabaseManager *>(m_manager)->m_lockOwner.storeRelease(nullptr);
        m_manager->m_mutex.unlock();
    }
    CallLock(const CallLock &) = delete;
    CallLock &operator=(const CallLock &) = delete;

    bool isHeld() const { return m_held; }

private:
    const DatabaseManager *m_manager;
    bool m_held = false;
};

void DatabaseManager::init(const QString &directory, const QString &fileName)
{
    if (s_instance)
        return;
    const QString path = directory.isEmpty() ? fileName
                                             : QStringLiteral("%1%2%3").arg(directory, QDir::separator(), fileName);
    DatabaseRestore restore(path, importDatabasePath(directory));
    restore.run();
    s_instance = new DatabaseManager(path);
    s_instance->m_restoreError = restore.errorText();
    s_instance->m_replacedDatabasePath = restore.backupPath();
}

DatabaseManager *DatabaseManager::instance()
{
    return s_instance.data();
}

QString DatabaseManager::importDatabasePath(const QString &directory)
{
    return QString::fromLatin1(IMPORT_PATH).arg(directory, directory.isEmpty() ? QString() : QString(QDir::separator()));
}

int DatabaseManager::parseSchemaVersion(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || (text.at(i) >= QLatin1Char('\t')
                                                                  && text.at(i) <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        value = qMin<qint64>(value * 10 + (text.at(i).unicode() - '0'), qint64(INT_MAX) + 1);
        ++i;
    }
    if (negative)
        return int(qMax<qint64>(-value, INT_MIN));
    return int(qMin<qint64>(value, INT_MAX));
}

DatabaseManager::DatabaseManager(const QString &databasePath, QObject *parent)
    : AbstractDatabaseManager(nullptr, nullptr, parent)
{
    addColumnDefinition(m_settingsColumns, QLatin1String(COLUMN_ID), DatabaseColumn::CT_Int64, true);
    addColumnDefinition(m_settingsColumns, QLatin1String(COLUMN_KEY), DatabaseColumn::CT_Text);
    addColumnDefinition(m_settingsColumns, QLatin1String(COLUMN_VALUE), DatabaseColumn::CT_Text);
    addColumnDefinition(m_sandboxColumns, QLatin1String(COLUMN_SANDBOX_KEY), DatabaseColumn::CT_Text, true);
    addColumnDefinition(m_sandboxColumns, QLatin1String(COLUMN_SANDBOX_VALUE), DatabaseColumn::CT_Blob);
    openDatabase(databasePath);
}

DatabaseManager::~DatabaseManager()
{
    closeDatabase();
    qCDebug(lcStorage) << "Delete DatabaseManager";
}

bool DatabaseManager::isOpen() const
{
    return m_database && m_database->IsOpen() && m_statement;
}

QString DatabaseManager::openError() const
{
    return m_openError;
}

QString DatabaseManager::restoreError() const
{
    return m_restoreError;
}

QString DatabaseManager::replacedDatabasePath() const
{
    return m_replacedDatabasePath;
}

int DatabaseManager::storedSchemaVersion() const
{
    return m_storedSchemaVersion;
}

void DatabaseManager::openDatabase(const QString &path)
{
    closeDatabase();
    CallLock lock(this, "openDatabase");
    if (!lock.isHeld())
        return;

    qCDebug(lcStorage).noquote().nospace() << "Database path: " << path;
    m_databasePath = path;
    m_openError.clear();

    // A file that cannot be opened or is no database is reported and left exactly as it is.
    try {
        m_database = new vdsqlite::SQLiteDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        m_statement = new vdsqlite::SQLiteStatement(m_database);
        m_statement->Prepare(QLatin1String(SQL_CHECK_READABLE));
        m_statement->FetchRow();
        m_statement->FreeQuery();
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_openError = QStringLiteral("The database %1 cannot be opened: %2").arg(path, e.GetErrorDescription());
        qCCritical(lcStorage).noquote() << m_openError;
        delete m_statement;
        m_statement = nullptr;
        delete m_database;
        m_database = nullptr;
        return;
    }
    if (m_database->IsReadOnly()) {
        m_openError = QStringLiteral("The database %1 is read-only; changes cannot be saved.").arg(path);
        qCCritical(lcStorage).noquote() << m_openError;
    }

    int storedVersion = CURRENT_SCHEMA_VERSION;
    if (!readStoredVersion(&storedVersion)) {
        m_openError = QStringLiteral("The schema version of the database %1 cannot be read.").arg(path);
        qCCritical(lcStorage).noquote() << m_openError;
        return;
    }
    m_storedSchemaVersion = storedVersion;
    createOwnTables();
    createHandlers(storedVersion);
    writeCurrentVersion(storedVersion);
}

bool DatabaseManager::readStoredVersion(int *version)
{
    bool ok = false;
    const bool exists = tableExists(QLatin1String(TABLE_SETTINGS), &ok);
    if (!ok)
        return false;
    if (!exists) {
        createTable(QLatin1String(TABLE_SETTINGS), m_settingsColumns.orderedColumns());
        DatabaseColumnMap row = m_settingsColumns;
        row.remove(QLatin1String(COLUMN_ID));
        row.setValue(QLatin1String(COLUMN_KEY), QLatin1String(KEY_DB_VERSION));
        row.setValue(QLatin1String(COLUMN_VALUE), QString::number(CURRENT_SCHEMA_VERSION));
        insertRow(QLatin1String(TABLE_SETTINGS), row.orderedColumns());
        *version = CURRENT_SCHEMA_VERSION;
        return true;
    }
    try {
        m_statement->Prepare(buildSelect(QLatin1String(TABLE_SETTINGS), {QLatin1String(COLUMN_VALUE)},
                                         {QLatin1String(COLUMN_KEY)}, {}, -1));
        m_statement->BindString(1, QLatin1String(KEY_DB_VERSION));
        if (m_statement->FetchRow()) {
            *version = parseSchemaVersion(m_statement->GetColumnString(0));
            qCDebug(lcStorage).nospace() << "Database version: " << *version;
        } else {
            *version = CURRENT_SCHEMA_VERSION;
        }
        m_statement->FreeQuery();
        return true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

void DatabaseManager::createOwnTables()
{
    bool ok = false;
    if (tableExists(QLatin1String(TABLE_SANDBOX), &ok) || !ok)
        return;
    if (createTable(QLatin1String(TABLE_SANDBOX), m_sandboxColumns.orderedColumns()))
        createIndex(QLatin1String(TABLE_SANDBOX), {m_sandboxColumns.column(QLatin1String(COLUMN_SANDBOX_KEY))},
                    QLatin1String(INDEX_SANDBOX), true);
}

void DatabaseManager::createHandlers(int storedVersion)
{
    // Handlers create or upgrade their tables in their constructors, in this order:
    // maps, styles, categories, tracks, overlays, storage items.
    m_mapHandler = new MapDatabaseHandler(storedVersion, m_database, m_statement, this);
    m_styleHandler = new StyleDatabaseHandler(storedVersion, m_database, m_statement, this);
    m_categoryHandler = new CategoryDatabaseHandler(storedVersion, m_database, m_statement, this);
    m_storageItemHandler = new DatabaseStorageItemHandler(storedVersion, m_database, m_statement, this);
}

void DatabaseManager::writeCurrentVersion(int storedVersion)
{
    if (storedVersion == CURRENT_SCHEMA_VERSION)
        return;
    if (storedVersion > CURRENT_SCHEMA_VERSION) {
        qCWarning(lcStorage).nospace() << "Database version " << storedVersion
                                       << " is newer than this program's " << CURRENT_SCHEMA_VERSION
                                       << "; it is kept as it is";
        return;
    }
    DatabaseColumn value = m_settingsColumns.column(QLatin1String(COLUMN_VALUE));
    value.value = QString::number(CURRENT_SCHEMA_VERSION);
    DatabaseColumn key = m_settingsColumns.column(QLatin1String(COLUMN_KEY));
    key.value = QLatin1String(KEY_DB_VERSION);
    updateRow(QLatin1String(TABLE_SETTINGS), {value}, {key});
}

void DatabaseManager::closeDatabase()
{
    CallLock lock(this, "closeDatabase");
    delete m_mapHandler.data();
    delete m_styleHandler.data();
    delete m_categoryHandler.data();
    delete m_storageItemHandler.data();
    if (m_statement) {
        m_statement->FreeQuery();
        delete m_statement;
        m_statement = nullptr;
    }
    if (m_database) {
        try {
            m_database->Close();
        } catch (const vdsqlite::SQLiteException &e) {
            logException(e, SOURCE, __LINE__);
        }
        delete m_database;
        m_database = nullptr;
    }
}

bool DatabaseManager::tableUnavailable(const char *table, bool *ok) const
{
    if (ok)
        *ok = false;
    qCWarning(lcStorage).noquote().nospace() << "Storage of " << table << " is not available";
    return false;
}

bool DatabaseManager::saveMap(MapFileObject *map)
{
    CallLock lock(this, "saveMap");
    if (!lock.isHeld() || !m_mapHandler)
        return lock.isHeld() ? tableUnavailable("MAPS") : false;
    return m_mapHandler->saveMap(map);
}

bool DatabaseManager::deleteMap(MapFileObject *map)
{
    CallLock lock(this, "deleteMap");
    if (!lock.isHeld() || !m_mapHandler)
        return lock.isHeld() ? tableUnavailable("MAPS") : false;
    return m_mapHandler->deleteMap(map);
}

QList<MapFileObject *> DatabaseManager::loadMaps(bool *ok)
{
    if (ok)
        *ok = false;
    CallLock lock(this, "loadMaps");
    if (!lock.isHeld())
        return {};
    if (!m_mapHandler) {
        tableUnavailable("MAPS", ok);
        return {};
    }
    return m_mapHandler->loadMaps(ok);
}

bool DatabaseManager::saveStyle(MapStyleObject *style)
{
    CallLock lock(this, "saveStyle");
    if (!lock.isHeld() || !m_styleHandler)
        return lock.isHeld() ? tableUnavailable("MAPSTYLES") : false;
    return m_styleHandler->saveStyle(style);
}

bool DatabaseManager::deleteStyle(MapStyleObject *style)
{
    CallLock lock(this, "deleteStyle");
    if (!lock.isHeld() || !m_styleHandler)
        return lock.isHeld() ? tableUnavailable("MAPSTYLES") : false;
    return m_styleHandler->deleteStyle(style);
}

QList<MapStyleObject *> DatabaseManager::loadStyles(bool *ok)
{
    if (ok)
        *ok = false;
    CallLock lock(this, "loadStyles");
    if (!lock.isHeld())
        return {};
    if (!m_styleHandler) {
        tableUnavailable("MAPSTYLES", ok);
        return {};
    }
    return m_styleHandler->loadStyles(ok);
}

bool DatabaseManager::saveCategory(GenericCategory *category)
{
    CallLock lock(this, "saveCategory");
    if (!lock.isHeld() || !m_categoryHandler)
        return lock.isHeld() ? tableUnavailable("GENERIC_CATEGORY") : false;
    return m_categoryHandler->saveCategory(category);
}

bool DatabaseManager::deleteCategory(GenericCategory *category)
{
    CallLock lock(this, "deleteCategory");
    if (!lock.isHeld() || !m_categoryHandler)
        return lock.isHeld() ? tableUnavailable("GENERIC_CATEGORY") : false;
    return m_categoryHandler->deleteCategory(category);
}

QList<GenericCategory *> DatabaseManager::loadCategories(int categoryType, bool *ok)
{
    if (ok)
        *ok = false;
    CallLock lock(this, "loadCategories");
    if (!lock.isHeld())
        return {};
    if (!m_categoryHandler) {
        tableUnavailable("GENERIC_CATEGORY", ok);
        return {};
    }
    return m_categoryHandler->loadCategories(categoryType, ok);
}

bool DatabaseManager::saveTrack(Track *)
{
    return tableUnavailable("TRACKS");
}

bool DatabaseManager::deleteTrack(Track *)
{
    return tableUnavailable("TRACKS");
}

QList<Track *> DatabaseManager::loadTracks(bool *ok)
{
    tableUnavailable("TRACKS", ok);
    return {};
}

bool DatabaseManager::saveTrackSegment(TrackSegment *, qlonglong)
{
    return tableUnavailable("TRACK_SEGMENT");
}

bool DatabaseManager::deleteTrackSegment(TrackSegment *)
{
    return tableUnavailable("TRACK_SEGMENT");
}

QList<TrackSegment *> DatabaseManager::loadTrackSegments(qlonglong, bool *ok)
{
    tableUnavailable("TRACK_SEGMENT", ok);
    return {};
}

bool DatabaseManager::saveTrackPoint(TrackPoint *, qlonglong)
{
    return tableUnavailable("TRACK_POINT");
}

bool DatabaseManager::insertTrackPoints(QList<TrackPoint *> &, qlonglong)
{
    return tableUnavailable("TRACK_POINT");
}

bool DatabaseManager::updateTrackPoints(QList<TrackPoint *> &)
{
    return tableUnavailable("TRACK_POINT");
}

bool DatabaseManager::deleteTrackPoint(TrackPoint *)
{
    return tableUnavailable("TRACK_POINT");
}

bool DatabaseManager::deleteSegmentPoints(qlonglong)
{
    return tableUnavailable("TRACK_POINT");
}

QList<TrackPoint *> DatabaseManager::loadSegmentPoints(qlonglong, bool *ok)
{
    tableUnavailable("TRACK_POINT", ok);
    return {};
}

bool DatabaseManager::saveTrackWaypoint(TrackWaypoint *, qlonglong)
{
    return tableUnavailable("TRACK_WAYPOINTS");
}

bool DatabaseManager::saveTrackWaypoints(QList<TrackWaypoint *> &, qlonglong)
{
    return tableUnavailable("TRACK_WAYPOINTS");
}

bool DatabaseManager::deleteTrackWaypoint(TrackWaypoint *)
{
    return tableUnavailable("TRACK_WAYPOINTS");
}

bool DatabaseManager::deleteTrackWaypoints(qlonglong)
{
    return tableUnavailable("TRACK_WAYPOINTS");
}

QList<TrackWaypoint *> DatabaseManager::loadTrackWaypoints(qlonglong, int, bool *ok)
{
    tableUnavailable("TRACK_WAYPOINTS", ok);
    return {};
}

bool DatabaseManager::saveCompleteTrack(Track *)
{
    return tableUnavailable("TRACKS");
}

bool DatabaseManager::loadTrackPoints(Track *)
{
    return tableUnavailable("TRACK_POINT");
}

bool DatabaseManager::loadTrackDetails(Track *, int, bool)
{
    return tableUnavailable("TRACK_SEGMENT");
}

bool DatabaseManager::saveOverlay(AbstractOverlay *)
{
    return tableUnavailable("OVERLAYS_2");
}

bool DatabaseManager::deleteOverlay(AbstractOverlay *)
{
    return tableUnavailable("OVERLAYS_2");
}

QList<AbstractOverlay *> DatabaseManager::loadOverlays(bool *ok)
{
    tableUnavailable("OVERLAYS_2", ok);
    return {};
}

bool DatabaseManager::saveOverlayWaypoint(TrackWaypoint *, qlonglong)
{
    return tableUnavailable("OVERLAY_WAYPOINTS");
}

bool DatabaseManager::saveOverlayWaypoints(QList<TrackWaypoint *> &, qlonglong)
{
    return tableUnavailable("OVERLAY_WAYPOINTS");
}

bool DatabaseManager::deleteOverlayWaypoint(TrackWaypoint *)
{
    return tableUnavailable("OVERLAY_WAYPOINTS");
}

bool DatabaseManager::deleteOverlayWaypoints(qlonglong)
{
    return tableUnavailable("OVERLAY_WAYPOINTS");
}

QList<TrackWaypoint *> DatabaseManager::loadOverlayWaypoints(qlonglong, int, const QGeoShape &, const QString &,
                                                             bool *ok)
{
    tableUnavailable("OVERLAY_WAYPOINTS", ok);
    return {};
}

bool DatabaseManager::saveStorageItem(AbstractDatabaseStorageItem *item)
{
    CallLock lock(this, "saveStorageItem");
    if (!lock.isHeld() || !m_storageItemHandler)
        return lock.isHeld() ? tableUnavailable("STORAGE_ENTRIES") : false;
    return m_storageItemHandler->saveItem(item);
}

bool DatabaseManager::deleteStorageItem(AbstractDatabaseStorageItem *item)
{
    CallLock lock(this, "deleteStorageItem");
    if (!lock.isHeld() || !m_storageItemHandler)
        return lock.isHeld() ? tableUnavailable("STORAGE_ENTRIES") : false;
    return m_storageItemHandler->deleteItem(item);
}

QList<AbstractDatabaseStorageItem *> DatabaseManager::loadStorageItems(AbstractDatabaseStorageItem *prototype,
                                                                       bool *ok)
{
    if (ok)
        *ok = false;
    CallLock lock(this, "loadStorageItems");
    if (!lock.isHeld())
        return {};
    if (!m_storageItemHandler) {
        tableUnavailable("STORAGE_ENTRIES", ok);
        return {};
    }
    return m_storageItemHandler->loadItems(prototype, ok);
}
