#include "core/storage/databasemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <cstdio>

#include "core/storage/abstractdatabasestorageitem.h"
#include "core/storage/categorydatabasehandler.h"
#include "core/storage/databaserestore.h"
#include "core/storage/databasestorageitemhandler.h"
#include "core/storage/mapdatabasehandler.h"
#include "core/storage/overlaydatabasehandler.h"
#include "core/storage/styledatabasehandler.h"
#include "core/storage/trackdatabasehandler.h"
#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"
#include "tracks/track.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/trackwaypoint.h"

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

// Runs steps in one transaction on database: commits when they return true, else logs failure
// and rolls back (the rollback gives the objects stored meanwhile their old row ids). The
// caller holds the call lock.
bool inTransaction(vdsqlite::SQLiteDatabase *database, const QString &failure, const std::function<bool()> &steps)
{
    try {
        vdsqlite::SQLiteTransaction transaction(database);
        if (!steps()) {
            qCWarning(lcStorage).noquote() << failure;
            transaction.Rollback();
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const vdsqlite::SQLiteException &e) {
        AbstractDatabaseManager::logException(e, SOURCE, __LINE__);
    }
    return false;
}

} // namespace

QPointer<DatabaseManager> DatabaseManager::s_instance;

/// Holds the facade mutex for one call and marks the holding thread, so that a call made
/// from inside another call on the same thread is refused instead of deadlocking.
class DatabaseManager::CallLock
{
public:
    CallLock(const DatabaseManager *manager, const char *call)
        : m_manager(manager)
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
    const QString path =
        directory.isEmpty() ? fileName : QStringLiteral("%1%2%3").arg(directory, QDir::separator(), fileName);
    DatabaseRestore restore(path, importDatabasePath(directory));
    restore.run();
    s_instance = new DatabaseManager(path);
    s_instance->m_restoreError = restore.errorText();
    s_instance->m_restoreReason = restore.reason();
    s_instance->m_replacedDatabasePath = restore.backupPath();
    // Bookmark overlays made from now on read through the program's storage.
    BookmarkOverlay::setDefaultWaypointLoader(s_instance->overlayWaypointLoader());
}

DatabaseManager *DatabaseManager::instance()
{
    return s_instance.data();
}

QString DatabaseManager::importDatabasePath(const QString &directory)
{
    return QString::fromLatin1(IMPORT_PATH)
        .arg(directory, directory.isEmpty() ? QString() : QString(QDir::separator()));
}

bool DatabaseManager::exportDatabase(const QString &targetPath, QString *error)
{
    auto fail = [error, &targetPath](const QString &why) {
        qCWarning(lcStorage).noquote().nospace() << "Database export to " << targetPath << " failed: " << why;
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(targetPath);
    QTemporaryFile temporary(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return fail(temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    // Removes the partial copy whatever happens below, unless it took the target's place.
    bool renamed = false;
    const auto removeTemporary = qScopeGuard([&renamed, &temporaryPath]() {
        if (!renamed)
            QFile::remove(temporaryPath);
    });
    {
        CallLock lock(this, "exportDatabase");
        if (!lock.isHeld())
            return fail(QStringLiteral("called from inside a storage call"));
        if (!m_database)
            return fail(QStringLiteral("the database is not open"));
        try {
            m_database->BackupTo(temporaryPath);
        } catch (const vdsqlite::SQLiteException &e) {
            logException(e, SOURCE, __LINE__);
            return fail(e.GetErrorDescription());
        }
    }
    // rename() replaces an existing target in one step (a link there is replaced, never followed).
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        return fail(qt_error_string(errno));
    renamed = true;
    return true;
}

int DatabaseManager::parseSchemaVersion(const QString &text)
{
    int i = 0;
    while (i < text.size()
           && (text.at(i) == QLatin1Char(' ') || (text.at(i) >= QLatin1Char('\t') && text.at(i) <= QLatin1Char('\r'))))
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
    m_readOnly = false;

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
        m_readOnly = true;
        m_openError = QStringLiteral("The database %1 is read-only; changes cannot be saved.").arg(path);
        qCCritical(lcStorage).noquote() << m_openError;
    }

    // The schema, its upgrades and the first rows are written in one transaction: a new
    // database costs one commit instead of one per table, index and row. The steps log their
    // own failures as before; whatever they stored is committed when they end.
    std::unique_ptr<vdsqlite::SQLiteTransaction> transaction;
    try {
        transaction = std::make_unique<vdsqlite::SQLiteTransaction>(m_database);
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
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
    if (!transaction)
        return;
    try {
        transaction->Commit();
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
    }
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
    m_trackHandler = new TrackDatabaseHandler(storedVersion, m_database, m_statement, this);
    m_overlayHandler = new OverlayDatabaseHandler(storedVersion, m_database, m_statement, this);
    m_storageItemHandler = new DatabaseStorageItemHandler(storedVersion, m_database, m_statement, this);
}

void DatabaseManager::writeCurrentVersion(int storedVersion)
{
    if (storedVersion == CURRENT_SCHEMA_VERSION)
        return;
    if (storedVersion > CURRENT_SCHEMA_VERSION) {
        qCWarning(lcStorage).nospace() << "Database version " << storedVersion << " is newer than this program's "
                                       << CURRENT_SCHEMA_VERSION << "; it is kept as it is";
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
    delete m_trackHandler.data();
    delete m_overlayHandler.data();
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

// Facade calls of the tables: take the lock, find the handler (or report
// the table as unavailable), forward.
#define VD_FORWARD_BOOL(call, handler, table, expression) \
    CallLock lock(this, call); \
    if (!lock.isHeld()) \
        return false; \
    if (!handler) \
        return tableUnavailable(table); \
    return handler->expression;

#define VD_FORWARD_LIST(call, handler, table, expression) \
    if (ok) \
        *ok = false; \
    CallLock lock(this, call); \
    if (!lock.isHeld()) \
        return {}; \
    if (!handler) { \
        tableUnavailable(table, ok); \
        return {}; \
    } \
    return handler->expression;

bool DatabaseManager::saveMap(MapFileObject *map)
{
    VD_FORWARD_BOOL("saveMap", m_mapHandler, "MAPS", saveMap(map))
}

bool DatabaseManager::saveMaps(const QList<MapFileObject *> &maps)
{
    CallLock lock(this, "saveMaps");
    if (!lock.isHeld())
        return false;
    if (!m_mapHandler)
        return tableUnavailable("MAPS");
    return inTransaction(m_database, QStringLiteral("Saving maps failed; none was stored"), [this, &maps]() {
        return std::all_of(maps.cbegin(), maps.cend(),
                           [this](MapFileObject *map) { return m_mapHandler->saveMap(map); });
    });
}

bool DatabaseManager::deleteMap(MapFileObject *map){VD_FORWARD_BOOL("deleteMap", m_mapHandler, "MAPS", deleteMap(map))}

QList<MapFileObject *> DatabaseManager::loadMaps(bool *ok)
{
    VD_FORWARD_LIST("loadMaps", m_mapHandler, "MAPS", loadMaps(ok))
}

bool DatabaseManager::saveStyle(MapStyleObject *style)
{
    VD_FORWARD_BOOL("saveStyle", m_styleHandler, "MAPSTYLES", saveStyle(style))
}

bool DatabaseManager::deleteStyle(MapStyleObject *style){
    VD_FORWARD_BOOL("deleteStyle", m_styleHandler, "MAPSTYLES", deleteStyle(style))}

QList<MapStyleObject *> DatabaseManager::loadStyles(bool *ok)
{
    VD_FORWARD_LIST("loadStyles", m_styleHandler, "MAPSTYLES", loadStyles(ok))
}

bool DatabaseManager::saveCategories(const QList<GenericCategory *> &categories)
{
    CallLock lock(this, "saveCategories");
    if (!lock.isHeld())
        return false;
    if (!m_categoryHandler)
        return tableUnavailable("GENERIC_CATEGORY");
    return inTransaction(
        m_database, QStringLiteral("Saving categories failed; none was stored"), [this, &categories]() {
            return std::all_of(categories.cbegin(), categories.cend(),
                               [this](GenericCategory *c) { return m_categoryHandler->saveCategory(c); });
        });
}

bool DatabaseManager::saveCategory(GenericCategory *category)
{
    VD_FORWARD_BOOL("saveCategory", m_categoryHandler, "GENERIC_CATEGORY", saveCategory(category))
}

bool DatabaseManager::deleteCategory(GenericCategory *category){
    VD_FORWARD_BOOL("deleteCategory", m_categoryHandler, "GENERIC_CATEGORY", deleteCategory(category))}

QList<GenericCategory *> DatabaseManager::loadCategories(int categoryType, bool *ok)
{
    VD_FORWARD_LIST("loadCategories", m_categoryHandler, "GENERIC_CATEGORY", loadCategories(categoryType, ok))
}

bool DatabaseManager::saveTrack(Track *track)
{
    VD_FORWARD_BOOL("saveTrack", m_trackHandler, "TRACKS", saveTrack(track))
}

bool DatabaseManager::deleteTrack(Track *track){
    VD_FORWARD_BOOL("deleteTrack", m_trackHandler, "TRACKS", deleteTrack(track))}

QList<Track *> DatabaseManager::loadTracks(bool *ok)
{
    VD_FORWARD_LIST("loadTracks", m_trackHandler, "TRACKS", loadTracks(ok))
}

bool DatabaseManager::saveTrackSegment(TrackSegment *segment, qlonglong trackId)
{
    VD_FORWARD_BOOL("saveTrackSegment", m_trackHandler, "TRACK_SEGMENT", saveTrackSegment(segment, trackId))
}

bool DatabaseManager::deleteTrackSegment(TrackSegment *segment){
    VD_FORWARD_BOOL("deleteTrackSegment", m_trackHandler, "TRACK_SEGMENT", deleteTrackSegment(segment))}

QList<TrackSegment *> DatabaseManager::loadTrackSegments(qlonglong trackId, bool *ok)
{
    VD_FORWARD_LIST("loadTrackSegments", m_trackHandler, "TRACK_SEGMENT", loadTrackSegments(trackId, ok))
}

bool DatabaseManager::saveTrackPoint(TrackPoint *point, qlonglong segmentId, QString *error)
{
    VD_FORWARD_BOOL("saveTrackPoint", m_trackHandler, "TRACK_POINT", saveTrackPoint(point, segmentId, error))
}

bool DatabaseManager::insertTrackPoints(QList<TrackPoint *> &points, qlonglong segmentId)
{
    VD_FORWARD_BOOL("insertTrackPoints", m_trackHandler, "TRACK_POINT", insertTrackPoints(points, segmentId, true))
}

bool DatabaseManager::updateTrackPoints(QList<TrackPoint *> &points)
{
    VD_FORWARD_BOOL("updateTrackPoints", m_trackHandler, "TRACK_POINT", updateTrackPoints(points))
}

bool DatabaseManager::deleteTrackPoint(TrackPoint *point)
{
    VD_FORWARD_BOOL("deleteTrackPoint", m_trackHandler, "TRACK_POINT", deleteTrackPoint(point))
}

bool DatabaseManager::deleteSegmentPoints(qlonglong segmentId){
    VD_FORWARD_BOOL("deleteSegmentPoints", m_trackHandler, "TRACK_POINT", deleteSegmentPoints(segmentId))}

QList<TrackPoint *> DatabaseManager::loadSegmentPoints(qlonglong segmentId, bool *ok)
{
    VD_FORWARD_LIST("loadSegmentPoints", m_trackHandler, "TRACK_POINT", loadSegmentPoints(segmentId, ok))
}

bool DatabaseManager::saveTrackWaypoint(TrackWaypoint *waypoint, qlonglong trackId)
{
    VD_FORWARD_BOOL("saveTrackWaypoint", m_trackHandler, "TRACK_WAYPOINTS", saveTrackWaypoint(waypoint, trackId))
}

bool DatabaseManager::saveTrackWaypoints(QList<TrackWaypoint *> &waypoints, qlonglong trackId)
{
    VD_FORWARD_BOOL("saveTrackWaypoints", m_trackHandler, "TRACK_WAYPOINTS",
                    saveTrackWaypoints(waypoints, trackId, true))
}

bool DatabaseManager::deleteTrackWaypoint(TrackWaypoint *waypoint)
{
    VD_FORWARD_BOOL("deleteTrackWaypoint", m_trackHandler, "TRACK_WAYPOINTS", deleteTrackWaypoint(waypoint))
}

bool DatabaseManager::deleteTrackWaypoints(qlonglong trackId){
    VD_FORWARD_BOOL("deleteTrackWaypoints", m_trackHandler, "TRACK_WAYPOINTS", deleteTrackWaypoints(trackId))}

QList<TrackWaypoint *> DatabaseManager::loadTrackWaypoints(qlonglong trackId, int limit, bool *ok)
{
    VD_FORWARD_LIST("loadTrackWaypoints", m_trackHandler, "TRACK_WAYPOINTS", loadTrackWaypoints(trackId, limit, ok))
}

bool DatabaseManager::saveCompleteTrack(Track *track)
{
    CallLock lock(this, "saveCompleteTrack");
    if (!lock.isHeld() || !track)
        return false;
    if (!m_trackHandler)
        return tableUnavailable("TRACKS");
    // Every step reports its failure; the first one rolls the whole track back, and the
    // rollback gives the track, its segments, points and waypoints their old row ids.
    return inTransaction(
        m_database, QStringLiteral("Track %1 not saved; nothing stored").arg(track->name()), [this, track]() {
            bool ok = m_trackHandler->saveTrack(track);
            TrackSegmentList *segments = track->trackSegments();
            for (int i = 0; ok && i < segments->count(); ++i) {
                TrackSegment *segment = segments->at(i);
                ok = m_trackHandler->saveTrackSegment(segment, track->dbRowId())
                     && m_trackHandler->insertTrackPoints(segment->points(), segment->dbRowId(), false);
            }
            if (ok) {
                QList<TrackWaypoint *> waypoints;
                for (int i = 0; i < track->waypointsSource()->count(); ++i)
                    waypoints.append(track->waypointsSource()->at(i));
                ok = m_trackHandler->saveTrackWaypoints(waypoints, track->dbRowId(), false);
            }
            return ok;
        });
}

bool DatabaseManager::saveTrackPointEdit(Track *track, TrackSegment *segment,
                                         const QList<QPair<TrackPoint *, qlonglong>> &points, TrackPoint *removed)
{
    CallLock lock(this, "saveTrackPointEdit");
    if (!lock.isHeld() || !track || !segment)
        return false;
    if (!m_trackHandler)
        return tableUnavailable("TRACKS");
    return inTransaction(m_database, QStringLiteral("Points of track %1 not saved; nothing stored").arg(track->name()),
                         [this, track, segment, &points, removed]() {
                             bool ok = true;
                             for (int i = 0; ok && i < points.size(); ++i)
                                 ok = m_trackHandler->saveTrackPoint(points.at(i).first, points.at(i).second);
                             if (ok && removed)
                                 ok = m_trackHandler->deleteTrackPoint(removed);
                             return ok && m_trackHandler->saveTrack(track)
                                    && m_trackHandler->saveTrackSegment(segment, track->dbRowId());
                         });
}

bool DatabaseManager::loadTrackPoints(Track *track)
{
    CallLock lock(this, "loadTrackPoints");
    if (!lock.isHeld() || !track)
        return false;
    if (!m_trackHandler)
        return tableUnavailable("TRACK_POINT");
    const bool allRead = appendTrackPoints(track);
    track->update_trackPointsLoaded(true);
    track->updatePointDistances();
    track->updateStatistics(true);
    return allRead;
}

bool DatabaseManager::appendTrackPoints(Track *track)
{
    bool allRead = true;
    TrackSegmentList *segments = track->trackSegments();
    for (int i = 0; i < segments->count(); ++i) {
        bool ok = false;
        segments->at(i)->points().append(m_trackHandler->loadSegmentPoints(segments->at(i)->dbRowId(), &ok));
        allRead = allRead && ok;
    }
    return allRead;
}

bool DatabaseManager::loadTrackDetails(Track *track, int waypointLimit, bool loadPoints)
{
    CallLock lock(this, "loadTrackDetails");
    if (!lock.isHeld() || !track)
        return false;
    if (!m_trackHandler)
        return tableUnavailable("TRACK_SEGMENT");
    bool ok = false;
    const QList<TrackSegment *> segments = m_trackHandler->loadTrackSegments(track->dbRowId(), &ok);
    bool allRead = ok;
    if (!segments.isEmpty())
        track->trackSegments()->append(segments);
    if (loadPoints)
        allRead = appendTrackPoints(track) && allRead;
    const QList<TrackWaypoint *> waypoints = m_trackHandler->loadTrackWaypoints(track->dbRowId(), waypointLimit, &ok);
    allRead = allRead && ok;
    if (!waypoints.isEmpty())
        track->waypointsSource()->append(waypoints);
    if (loadPoints) {
        track->update_trackPointsLoaded(true);
        track->updatePointDistances();
        track->updateStatistics(true);
    }
    track->update_waypointsLoaded(true);
    return allRead;
}

bool DatabaseManager::saveOverlay(AbstractOverlay *overlay)
{
    VD_FORWARD_BOOL("saveOverlay", m_overlayHandler, "OVERLAYS_2", saveOverlay(overlay))
}

bool DatabaseManager::deleteOverlay(AbstractOverlay *overlay)
{
    VD_FORWARD_BOOL("deleteOverlay", m_overlayHandler, "OVERLAYS_2", deleteOverlay(overlay))
}

void DatabaseManager::setOverlayFactory(const OverlayFactory &factory)
{
    CallLock lock(this, "setOverlayFactory");
    if (lock.isHeld())
        m_overlayFactory = factory;
}

QList<AbstractOverlay *> DatabaseManager::loadOverlays(bool *ok)
{
    const QList<AbstractOverlay *> overlays = readOverlays(ok);
    const BookmarkOverlay::WaypointLoader loader = overlayWaypointLoader();
    for (AbstractOverlay *overlay : overlays) {
        if (auto *bookmarks = qobject_cast<BookmarkOverlay *>(overlay))
            bookmarks->setWaypointLoader(loader);
    }
    return overlays;
}

QList<AbstractOverlay *> DatabaseManager::readOverlays(bool *ok)
{
    VD_FORWARD_LIST("loadOverlays", m_overlayHandler, "OVERLAYS_2", loadOverlays(m_overlayFactory, ok))
}

bool DatabaseManager::saveOverlayWaypoint(TrackWaypoint *waypoint, qlonglong overlayId)
{
    VD_FORWARD_BOOL("saveOverlayWaypoint", m_overlayHandler, "OVERLAY_WAYPOINTS",
                    saveOverlayWaypoint(waypoint, overlayId))
}

bool DatabaseManager::saveOverlayWaypoints(QList<TrackWaypoint *> &waypoints, qlonglong overlayId)
{
    VD_FORWARD_BOOL("saveOverlayWaypoints", m_overlayHandler, "OVERLAY_WAYPOINTS",
                    saveOverlayWaypoints(waypoints, overlayId))
}

bool DatabaseManager::deleteOverlayWaypoint(TrackWaypoint *waypoint)
{
    VD_FORWARD_BOOL("deleteOverlayWaypoint", m_overlayHandler, "OVERLAY_WAYPOINTS", deleteOverlayWaypoint(waypoint))
}

bool DatabaseManager::deleteOverlayWaypoints(qlonglong overlayId){
    VD_FORWARD_BOOL("deleteOverlayWaypoints", m_overlayHandler, "OVERLAY_WAYPOINTS", deleteOverlayWaypoints(overlayId))}

QList<TrackWaypoint *> DatabaseManager::loadOverlayWaypoints(qlonglong overlayId, int limit, const QGeoShape &area,
                                                             const QString &searchText, bool *ok){
    VD_FORWARD_LIST("loadOverlayWaypoints", m_overlayHandler, "OVERLAY_WAYPOINTS",
                    loadOverlayWaypoints(overlayId, limit, area, searchText, ok))}

BookmarkOverlay::WaypointLoader DatabaseManager::overlayWaypointLoader()
{
    return [database = QPointer<DatabaseManager>(this)](qlonglong overlayId, int limit, const QGeoShape &area,
                                                        const QString &searchText) {
        return database ? database->loadOverlayWaypoints(overlayId, limit, area, searchText) : QList<TrackWaypoint *>();
    };
}

bool DatabaseManager::saveStorageItem(AbstractDatabaseStorageItem *item)
{
    VD_FORWARD_BOOL("saveStorageItem", m_storageItemHandler, "STORAGE_ENTRIES", saveItem(item))
}

bool DatabaseManager::deleteStorageItem(AbstractDatabaseStorageItem *item){
    VD_FORWARD_BOOL("deleteStorageItem", m_storageItemHandler, "STORAGE_ENTRIES", deleteItem(item))}

QList<AbstractDatabaseStorageItem *> DatabaseManager::loadStorageItems(AbstractDatabaseStorageItem *prototype, bool *ok)
{
    VD_FORWARD_LIST("loadStorageItems", m_storageItemHandler, "STORAGE_ENTRIES", loadItems(prototype, ok))
}

#undef VD_FORWARD_BOOL
#undef VD_FORWARD_LIST

#include "moc_databasemanager.cpp"
