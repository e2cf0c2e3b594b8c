#pragma once

#include <QMutex>

#include <memory>

#include "mapsforge/poi/mfabstractpoipersistencemanager.h"

class MFPoiCategory;

namespace vdsqlite {
class SQLiteDatabase;
class SQLiteStatement;
} // namespace vdsqlite

/// A Mapsforge POI database in an SQLite file (version 2 and the older one-category layout).
///
/// Life: the constructor opens the file (read-only for every caller of the program), checks
/// it and loads its category tree; when the file cannot be opened the manager has no
/// database, searches answer empty and getCategoryManager() is null. Callers ask
/// isValidDatabase() before using it.
///
/// Locking: one non-recursive mutex. Searches, lookups by id, the validity check, writes,
/// close() and the destructor hold it for their whole run, so one manager may be searched
/// from several threads, one search at a time on its connection, and close() never frees a
/// statement a search is stepping. The private helpers below run inside those (or the
/// constructor) and never lock. The getters do not lock: the file name and the info they
/// read change only in close() and readPoiFileInfo(), which callers keep apart from them.
class QMFPoiPersistenceManager : public MFAbstractPoiPersistenceManager
{
public:
    using MFPoiPersistenceManager::findInRect;
    using MFPoiPersistenceManager::findNearPosition;

    /// The file name goes to SQLite unchanged (as UTF-8), so files in any folder open. A
    /// writable manager creates the tables when the file has not all of them.
    QMFPoiPersistenceManager(const QString &fileName, bool readOnly);
    ~QMFPoiPersistenceManager() override;

    void close() override;
    QList<QSharedPointer<MFPoiPointOfInterest>> findInRect(const MFBoundingBox &box,
                                                           const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                           const QList<MFTag> &patterns, int limit) override;
    QSharedPointer<MFPoiPointOfInterest> findPointById(qint64 poiId) override;
    void insertPointOfInterest(const QSharedPointer<MFPoiPointOfInterest> &poi) override;
    void insertPointsOfInterest(const QList<QSharedPointer<MFPoiPointOfInterest>> &pois) override;
    bool isClosed() const override;
    bool isValidDatabase() override;
    void readPoiFileInfo() override;
    void removePointOfInterest(const QSharedPointer<MFPoiPointOfInterest> &poi) override;

private:
    /// A by-id lookup statement: made on first use, prepared once and reset after each call.
    struct Lookup {
        std::unique_ptr<vdsqlite::SQLiteStatement> statement;
        const char *preparedSql = nullptr;
    };

    void openOrCreateDatabase(const QString &fileName, bool readOnly);
    void createTables();
    void closeLookups();
    vdsqlite::SQLiteStatement *prepareLookup(Lookup &lookup, const char *sql, qint64 poiId);
    bool isMultiCategoryFile();

    MFLatLong findLocationById(qint64 poiId);
    QSet<MFTag> findDataById(qint64 poiId);
    QSet<MFPoiCategory *> findCategoriesById(qint64 poiId);

    QMutex m_mutex;
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_database;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_mainStatement;
    Lookup m_categoryLookup;
    Lookup m_dataLookup;
    Lookup m_locationLookup;
    /// A tag text over the limit was logged (once per manager).
    bool m_oversizedDataReported = false;
};
