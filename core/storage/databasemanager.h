#pragma once

#include <functional>

#include <QAtomicPointer>
#include <QList>
#include <QPair>
#include <QMutex>
#include <QPointer>
#include <QString>

#include "core/storage/abstractdatabasemanager.h"
#include "core/storage/databaserestore.h"
#include "waypoints/bookmarkoverlay.h"

class AbstractDatabaseStorageItem;
class AbstractOverlay;
class CategoryDatabaseHandler;
class DatabaseStorageItemHandler;
class GenericCategory;
class MapDatabaseHandler;
class MapFileObject;
class MapStyleObject;
class OverlayDatabaseHandler;
class StyleDatabaseHandler;
class TrackDatabaseHandler;
class QGeoShape;
class QThread;
class Track;
class TrackPoint;
class TrackSegment;
class TrackWaypoint;

/// Owner of the main database "maindb.sqlite": the one connection, the one shared
/// statement, the tables APP_SETTINGS (schema version) and SANDBOXING, and the table
/// handlers; its public operations are the storage facade, the only way into the database.
///
/// Lifecycle: init() swaps in a waiting restore file and creates the process-wide
/// instance once at start-up, on the GUI thread (and makes it the storage that new bookmark
/// overlays read through); it lives until the process ends. When
/// the file cannot be opened the instance still exists: isOpen() is false, openError()
/// tells why for the user, and every facade call fails without touching the file.
///
/// Locking: every facade call holds one non-recursive mutex for its whole duration, so
/// calls from the GUI thread and from worker threads never interleave their statements.
/// Nothing that runs inside a call (handler code, methods of the stored objects, slots
/// connected directly to signals emitted during a load) may call the facade again; such
/// a call is refused and logged instead of deadlocking.
///
/// Writes return whether they succeeded; loads return new objects owned by the caller,
/// made on the calling thread, and report a failed read through ok (false) so that a
/// failure is never mistaken for an empty table.
class DatabaseManager : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    static constexpr int CURRENT_SCHEMA_VERSION = 8;

    static void init(const QString &directory, const QString &fileName);
    static DatabaseManager *instance();
    static QString importDatabasePath(const QString &directory);
    /// The stored version text read as C's atoi does: leading blanks, a sign, digits.
    static int parseSchemaVersion(const QString &text);

    explicit DatabaseManager(const QString &databasePath, QObject *parent = nullptr);
    ~DatabaseManager() override;

    QString databasePath() const { return m_databasePath; }
    bool isOpen() const;
    /// Whether the file was opened read-only (changes cannot be saved).
    bool isReadOnly() const { return m_readOnly; }
    /// Why the database cannot be used (or is read-only); empty when all is well.
    QString openError() const;
    /// Why a waiting restore file was not swapped in at start-up; empty when all is well.
    QString restoreError() const;
    /// The same as a value to choose the user's message by; RR_None when all is well.
    DatabaseRestore::Reason restoreReason() const { return m_restoreReason; }
    /// Where the database replaced by a restore was kept; empty when none was replaced.
    QString replacedDatabasePath() const;
    /// The schema version found in the file before any upgrade ran.
    int storedSchemaVersion() const;

    /// Writes a consistent copy of the open database to targetPath: SQLite's online backup
    /// runs, with the facade lock held, into a temporary file beside the target, which then
    /// replaces the target in one rename. On failure the temporary file is removed, an
    /// existing target stays as it was, false is returned and error (when given) tells why.
    /// The caller refuses a target that is this database's own file.
    bool exportDatabase(const QString &targetPath, QString *error = nullptr);

    bool saveMap(MapFileObject *map);
    /// Stores the maps in one transaction: all of them or, on failure, none (each keeps the
    /// row id it had).
    bool saveMaps(const QList<MapFileObject *> &maps);
    bool deleteMap(MapFileObject *map);
    QList<MapFileObject *> loadMaps(bool *ok = nullptr);

    bool saveStyle(MapStyleObject *style);
    bool deleteStyle(MapStyleObject *style);
    QList<MapStyleObject *> loadStyles(bool *ok = nullptr);

    bool saveCategory(GenericCategory *category);
    /// Stores the categories in one transaction: all of them or, on failure, none (each
    /// keeps the row id it had).
    bool saveCategories(const QList<GenericCategory *> &categories);
    bool deleteCategory(GenericCategory *category);
    QList<GenericCategory *> loadCategories(int categoryType, bool *ok = nullptr);

    bool saveTrack(Track *track);
    bool deleteTrack(Track *track);
    QList<Track *> loadTracks(bool *ok = nullptr);
    bool saveTrackSegment(TrackSegment *segment, qlonglong trackId);
    bool deleteTrackSegment(TrackSegment *segment);
    QList<TrackSegment *> loadTrackSegments(qlonglong trackId, bool *ok = nullptr);
    /// With error given, a failure is not logged: error receives why (see TrackDatabaseHandler).
    bool saveTrackPoint(TrackPoint *point, qlonglong segmentId, QString *error = nullptr);
    bool insertTrackPoints(QList<TrackPoint *> &points, qlonglong segmentId);
    bool updateTrackPoints(QList<TrackPoint *> &points);
    bool deleteTrackPoint(TrackPoint *point);
    bool deleteSegmentPoints(qlonglong segmentId);
    QList<TrackPoint *> loadSegmentPoints(qlonglong segmentId, bool *ok = nullptr);
    bool saveTrackWaypoint(TrackWaypoint *waypoint, qlonglong trackId);
    bool saveTrackWaypoints(QList<TrackWaypoint *> &waypoints, qlonglong trackId);
    bool deleteTrackWaypoint(TrackWaypoint *waypoint);
    bool deleteTrackWaypoints(qlonglong trackId);
    QList<TrackWaypoint *> loadTrackWaypoints(qlonglong trackId, int limit, bool *ok = nullptr);
    /// Stores a track, its segments with their points and its waypoints in one
    /// transaction: either all of it is stored or nothing, and on failure every object
    /// keeps the row id it had before.
    bool saveCompleteTrack(Track *track);
    /// One edit of the points of a stored track in one transaction: every point of `points`
    /// stored with its segment id (-1: in place, its segment unchanged), the row of `removed`
    /// (when given) deleted, then the track and the segment rows written. Either all of it is
    /// stored or nothing, and on failure every point keeps the row id it had before. The
    /// caller keeps every object alive for the length of the call.
    bool saveTrackPointEdit(Track *track, TrackSegment *segment, const QList<QPair<TrackPoint *, qlonglong>> &points,
                            TrackPoint *removed);
    /// Appends the stored points of every segment the track holds, marks the points loaded
    /// and recomputes distances and statistics; false when a read failed.
    bool loadTrackPoints(Track *track);
    /// Appends the track's stored segments (with their points when asked) and waypoints
    /// (limit 0 or less: all), marks them loaded and, with points, recomputes statistics.
    bool loadTrackDetails(Track *track, int waypointLimit, bool loadPoints);

    /// Makes a new parentless overlay of a stored kind whose class lies above the storage (POI
    /// files, online services), or returns null for a kind it does not make.
    using OverlayFactory = std::function<AbstractOverlay *(int overlayType)>;
    /// The maker loadOverlays asks for every stored kind but bookmarks, which the storage makes
    /// itself. The owner of the overlays hands it down before its first load; without one,
    /// rows of those kinds are skipped like rows of an unknown kind.
    void setOverlayFactory(const OverlayFactory &factory);

    bool saveOverlay(AbstractOverlay *overlay);
    bool deleteOverlay(AbstractOverlay *overlay);
    /// Every bookmark overlay among them reads its bookmarks through overlayWaypointLoader().
    QList<AbstractOverlay *> loadOverlays(bool *ok = nullptr);
    bool saveOverlayWaypoint(TrackWaypoint *waypoint, qlonglong overlayId);
    bool saveOverlayWaypoints(QList<TrackWaypoint *> &waypoints, qlonglong overlayId);
    bool deleteOverlayWaypoint(TrackWaypoint *waypoint);
    bool deleteOverlayWaypoints(qlonglong overlayId);
    QList<TrackWaypoint *> loadOverlayWaypoints(qlonglong overlayId, int limit, const QGeoShape &area,
                                                const QString &searchText, bool *ok = nullptr);
    /// loadOverlayWaypoints as the loader a bookmark overlay reads through; it holds the
    /// facade by a guarded pointer and finds nothing once the facade is gone.
    BookmarkOverlay::WaypointLoader overlayWaypointLoader();

    bool saveStorageItem(AbstractDatabaseStorageItem *item);
    bool deleteStorageItem(AbstractDatabaseStorageItem *item);
    QList<AbstractDatabaseStorageItem *> loadStorageItems(AbstractDatabaseStorageItem *prototype, bool *ok = nullptr);

private:
    class CallLock;

    void openDatabase(const QString &path);
    void closeDatabase();
    bool readStoredVersion(int *version);
    void createOwnTables();
    void createHandlers(int storedVersion);
    void writeCurrentVersion(int storedVersion);
    bool tableUnavailable(const char *table, bool *ok = nullptr) const;
    QList<AbstractOverlay *> readOverlays(bool *ok);
    /// Appends the stored points to every segment of track; false when a segment's points
    /// could not all be read. Called with the lock held.
    bool appendTrackPoints(Track *track);

    mutable QMutex m_mutex;
    QAtomicPointer<QThread> m_lockOwner;
    DatabaseColumnMap m_settingsColumns;
    DatabaseColumnMap m_sandboxColumns;
    QPointer<MapDatabaseHandler> m_mapHandler;
    QPointer<StyleDatabaseHandler> m_styleHandler;
    QPointer<CategoryDatabaseHandler> m_categoryHandler;
    QPointer<TrackDatabaseHandler> m_trackHandler;
    QPointer<OverlayDatabaseHandler> m_overlayHandler;
    QPointer<DatabaseStorageItemHandler> m_storageItemHandler;
    OverlayFactory m_overlayFactory;
    QString m_databasePath;
    QString m_openError;
    bool m_readOnly = false;
    QString m_restoreError;
    DatabaseRestore::Reason m_restoreReason = DatabaseRestore::RR_None;
    QString m_replacedDatabasePath;
    int m_storedSchemaVersion = CURRENT_SCHEMA_VERSION;

    static QPointer<DatabaseManager> s_instance;
};
