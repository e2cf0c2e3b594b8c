#include "mapsforge/poi/qmfpoipersistencemanager.h"

#include <sqlite3.h>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoidbconstants.h"
#include "mapsforge/poi/mfpoifileinfo.h"
#include "mapsforge/poi/mfpoifileinfobuilder.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "mapsforge/poi/qmfpoicategorymanager.h"
#include "mapsforge/poi/qmfpoisqliteerror.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"

namespace {

const char *const SOURCE = "mapsforge/poi/qmfpoipersistencemanager";
const QString ANY_TAG_KEY = QStringLiteral("*");

QString sqlText(const char *sql)
{
    return QString::fromLatin1(sql);
}

// The LIKE text of a search pattern: the value anywhere, after "key=" unless the key is "*".
QString likePattern(const MFTag &pattern)
{
    const QString prefix = pattern.key == ANY_TAG_KEY ? QString() : pattern.key + QLatin1Char('=');
    return QLatin1Char('%') + prefix + pattern.value + QLatin1Char('%');
}

} // namespace

QMFPoiPersistenceManager::QMFPoiPersistenceManager(const QString &fileName, bool readOnly)
{
    openOrCreateDatabase(fileName, readOnly);
    if (m_mainStatement)
        m_categoryManager = QSharedPointer<MFPoiCategoryManager>(new QMFPoiCategoryManager(m_mainStatement.get()));
}

QMFPoiPersistenceManager::~QMFPoiPersistenceManager()
{
    QMutexLocker locker(&m_mutex);
    closeLookups();
    m_mainStatement.reset();
    m_database.reset();
}

void QMFPoiPersistenceManager::openOrCreateDatabase(const QString &fileName, bool readOnly)
{
    try {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        m_database = std::make_unique<vdsqlite::SQLiteDatabase>(fileName, flags);
        m_mainStatement = std::make_unique<vdsqlite::SQLiteStatement>(m_database.get());
        m_poiFile = fileName;
        if (!isValidDatabase() && !readOnly)
            createTables();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_PERSISTENCE_ERROR_LABEL, e, SOURCE, __LINE__);
        qCDebug(lcMapsforge).noquote() << "Error opening file " + fileName;
        m_mainStatement.reset();
        m_database.reset();
    }
}

void QMFPoiPersistenceManager::createTables()
{
    static const char *const statements[] = {
        MFPoiDbConstants::DROP_METADATA_STATEMENT,     MFPoiDbConstants::DROP_INDEX_STATEMENT,
        MFPoiDbConstants::DROP_CATEGORY_MAP_STATEMENT, MFPoiDbConstants::DROP_DATA_STATEMENT,
        MFPoiDbConstants::DROP_CATEGORIES_STATEMENT,   MFPoiDbConstants::CREATE_CATEGORIES_STATEMENT,
        MFPoiDbConstants::CREATE_DATA_STATEMENT,       MFPoiDbConstants::CREATE_CATEGORY_MAP_STATEMENT,
        MFPoiDbConstants::CREATE_INDEX_STATEMENT,      MFPoiDbConstants::CREATE_METADATA_STATEMENT,
    };
    for (const char *sql : statements)
        m_mainStatement->SqlStatement(sqlText(sql));
}

void QMFPoiPersistenceManager::close()
{
    QMutexLocker locker(&m_mutex);
    closeLookups();
    m_poiFile = QString();
}

void QMFPoiPersistenceManager::closeLookups()
{
    m_categoryLookup = Lookup();
    m_dataLookup = Lookup();
    m_locationLookup = Lookup();
}

bool QMFPoiPersistenceManager::isClosed() const
{
    return m_poiFile.isEmpty();
}

bool QMFPoiPersistenceManager::isMultiCategoryFile()
{
    return getPoiFileInfo()->version >= MFPoiDbConstants::MULTI_CATEGORY_VERSION;
}

bool QMFPoiPersistenceManager::isValidDatabase()
{
    QMutexLocker locker(&m_mutex);
    if (!m_database)
        return false;
    try {
        const bool multiCategory = isMultiCategoryFile();
        m_mainStatement->Prepare(
            sqlText(multiCategory ? MFPoiDbConstants::VALID_DB_STATEMENT : MFPoiDbConstants::VALID_DB_STATEMENT_V1));
        const int count = m_mainStatement->FetchRow() ? m_mainStatement->GetColumnInt(0) : 0;
        m_mainStatement->FreeQuery();
        return count == (multiCategory ? 5 : 4);
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_CATEGORY_ERROR_LABEL, e, SOURCE, __LINE__);
        m_mainStatement->FreeQuery();
        return false;
    }
}

void QMFPoiPersistenceManager::readPoiFileInfo()
{
    MFPoiFileInfoBuilder builder;
    if (m_database) {
        try {
            vdsqlite::SQLiteStatement statement(m_database.get());
            statement.Prepare(sqlText(MFPoiDbConstants::FIND_METADATA_STATEMENT));
            while (statement.FetchRow()) {
                const QString name = statement.GetColumnString(0);
                if (name == QLatin1String(MFPoiDbConstants::METADATA_BOUNDS)) {
                    const QString bounds = statement.GetColumnString(1);
                    builder.bounds = bounds.isEmpty() ? MFBoundingBox() : MFBoundingBox::fromString(bounds);
                } else if (name == QLatin1String(MFPoiDbConstants::METADATA_COMMENT)) {
                    builder.comment = statement.GetColumnString(1);
                } else if (name == QLatin1String(MFPoiDbConstants::METADATA_DATE)) {
                    builder.date = statement.GetColumnInt64(1);
                } else if (name == QLatin1String(MFPoiDbConstants::METADATA_LANGUAGE)) {
                    builder.language = statement.GetColumnString(1);
                } else if (name == QLatin1String(MFPoiDbConstants::METADATA_VERSION)) {
                    builder.version = statement.GetColumnInt(1);
                } else if (name == QLatin1String(MFPoiDbConstants::METADATA_WAYS)) {
                    builder.ways =
                        statement.GetColumnString(1).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                } else if (name == QLatin1String(MFPoiDbConstants::METADATA_WRITER)) {
                    builder.writer = statement.GetColumnString(1);
                }
            }
            statement.FreeQuery();
        } catch (const vdsqlite::SQLiteException &e) {
            logPoiSqliteException(POI_PERSISTENCE_ERROR_LABEL, e, SOURCE, __LINE__);
        }
    }
    m_poiFileInfo = QSharedPointer<MFPoiFileInfo>::create(builder.build());
}

QList<QSharedPointer<MFPoiPointOfInterest>>
QMFPoiPersistenceManager::findInRect(const MFBoundingBox &box, const QSharedPointer<MFPoiCategoryFilter> &filter,
                                     const QList<MFTag> &patterns, int limit)
{
    QMutexLocker locker(&m_mutex);
    m_results.clear();
    if (!m_database)
        return m_results;

    QList<MFTag> setPatterns;
    for (const MFTag &pattern : patterns) {
        if (pattern.isSet())
            setPatterns.append(pattern);
    }
    try {
        const QString sql = buildFindInRectQuery(filter, setPatterns.size(), getPoiFileInfo()->version);
        m_mainStatement->Prepare(sql);
        m_mainStatement->BindDouble(1, box.maxLatitude);
        m_mainStatement->BindDouble(2, box.maxLongitude);
        m_mainStatement->BindDouble(3, box.minLatitude);
        m_mainStatement->BindDouble(4, box.minLongitude);
        int position = 5;
        for (const MFTag &pattern : qAsConst(setPatterns))
            m_mainStatement->BindString(position++, likePattern(pattern));
        m_mainStatement->BindInt(position, limit);

        while (m_mainStatement->FetchRow()) {
            const qint64 id = m_mainStatement->GetColumnInt64(0);
            const double latitude = m_mainStatement->GetColumnDouble(1);
            const double longitude = m_mainStatement->GetColumnDouble(2);
            m_lastPoi = QSharedPointer<MFPoiPointOfInterest>::create(id, latitude, longitude, findDataById(id),
                                                                     findCategoriesById(id));
            m_results.append(m_lastPoi);
        }
        m_mainStatement->FreeQuery();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_CATEGORY_ERROR_LABEL, e, SOURCE, __LINE__);
        m_mainStatement->FreeQuery();
    }
    return m_results;
}

QSharedPointer<MFPoiPointOfInterest> QMFPoiPersistenceManager::findPointById(qint64 poiId)
{
    QMutexLocker locker(&m_mutex);
    m_lastPoi.reset();
    if (!m_database)
        return m_lastPoi;
    const MFLatLong position = findLocationById(poiId);
    if (position.isValid()) {
        m_lastPoi = QSharedPointer<MFPoiPointOfInterest>::create(poiId, position.latitude, position.longitude,
                                                                 findDataById(poiId), findCategoriesById(poiId));
    }
    return m_lastPoi;
}

vdsqlite::SQLiteStatement *QMFPoiPersistenceManager::prepareLookup(Lookup &lookup, const char *sql, qint64 poiId)
{
    if (!lookup.statement)
        lookup.statement = std::make_unique<vdsqlite::SQLiteStatement>(m_database.get());
    if (!lookup.statement->IsPrepared() || lookup.preparedSql != sql) {
        lookup.statement->Prepare(sqlText(sql));
        lookup.preparedSql = sql;
    }
    lookup.statement->BindInt64(1, poiId);
    return lookup.statement.get();
}

MFLatLong QMFPoiPersistenceManager::findLocationById(qint64 poiId)
{
    MFLatLong position;
    try {
        vdsqlite::SQLiteStatement *statement =
            prepareLookup(m_locationLookup, MFPoiDbConstants::FIND_LOCATION_BY_ID_STATEMENT, poiId);
        if (statement->FetchRow())
            position = MFLatLong(statement->GetColumnDouble(1), statement->GetColumnDouble(2));
        statement->Reset();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_CATEGORY_ERROR_LABEL, e, SOURCE, __LINE__);
    }
    return position;
}

QSet<MFTag> QMFPoiPersistenceManager::findDataById(qint64 poiId)
{
    QSet<MFTag> tags;
    const auto reportOversized = [this, poiId](qint64 length) {
        if (!m_oversizedDataReported)
            qCWarning(lcMapsforge).noquote()
                << QStringLiteral("%1: POI tag texts over %2 characters left unread, the first of POI %3 with %4")
                       .arg(m_poiFile)
                       .arg(MFPoiDbConstants::MAX_DATA_LENGTH)
                       .arg(poiId)
                       .arg(length);
        m_oversizedDataReported = true;
    };
    // SQLite counts the characters of a text by loading it: its size in bytes is taken first
    // from the record alone, through an incremental I/O handle that reads no content. A text
    // of more bytes than MAX_DATA_LENGTH characters can take is left unread; the query below
    // counts the characters of the others.
    sqlite3_blob *blob = nullptr;
    if (sqlite3_blob_open(m_database->GetDatabaseHandle(), "main", "poi_data", "data", poiId, 0, &blob) == SQLITE_OK) {
        const qint64 bytes = sqlite3_blob_bytes(blob);
        sqlite3_blob_close(blob);
        if (bytes > qint64(MFPoiDbConstants::MAX_DATA_LENGTH) * 4) {
            reportOversized(bytes);
            return tags;
        }
    } else if (blob) {
        sqlite3_blob_close(blob);
    }
    try {
        vdsqlite::SQLiteStatement *statement =
            prepareLookup(m_dataLookup, MFPoiDbConstants::FIND_DATA_BY_ID_STATEMENT, poiId);
        while (statement->FetchRow()) {
            const qint64 length = statement->GetColumnInt64(2);
            if (length > MFPoiDbConstants::MAX_DATA_LENGTH) {
                reportOversized(length);
                continue;
            }
            tags.unite(stringToTags(statement->GetColumnString(1)));
        }
        statement->Reset();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_CATEGORY_ERROR_LABEL, e, SOURCE, __LINE__);
    }
    return tags;
}

QSet<MFPoiCategory *> QMFPoiPersistenceManager::findCategoriesById(qint64 poiId)
{
    QSet<MFPoiCategory *> categories;
    if (!m_categoryManager)
        return categories;
    try {
        const char *sql = isMultiCategoryFile() ? MFPoiDbConstants::FIND_CATEGORIES_BY_ID_STATEMENT
                                                : MFPoiDbConstants::FIND_CATEGORIES_BY_ID_STATEMENT_V1;
        vdsqlite::SQLiteStatement *statement = prepareLookup(m_categoryLookup, sql, poiId);
        while (statement->FetchRow()) {
            // Ids the category table does not know are skipped.
            if (MFPoiCategory *category = m_categoryManager->getPoiCategoryById(int(statement->GetColumnInt64(1))))
                categories.insert(category);
        }
        statement->Reset();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_CATEGORY_ERROR_LABEL, e, SOURCE, __LINE__);
    }
    return categories;
}

void QMFPoiPersistenceManager::insertPointOfInterest(const QSharedPointer<MFPoiPointOfInterest> &poi)
{
    insertPointsOfInterest({poi});
}

void QMFPoiPersistenceManager::insertPointsOfInterest(const QList<QSharedPointer<MFPoiPointOfInterest>> &pois)
{
    QMutexLocker locker(&m_mutex);
    if (!m_database)
        return;
    try {
        // Rolls back unless committed: a failed list leaves the file as it was.
        vdsqlite::SQLiteTransaction transaction(m_database.get());
        for (const QSharedPointer<MFPoiPointOfInterest> &poi : pois) {
            if (!poi)
                continue;
            m_mainStatement->Prepare(sqlText(MFPoiDbConstants::INSERT_INDEX_STATEMENT));
            m_mainStatement->BindInt64(1, poi->getId());
            m_mainStatement->BindDouble(2, poi->getLatitude());
            m_mainStatement->BindDouble(3, poi->getLatitude());
            m_mainStatement->BindDouble(4, poi->getLongitude());
            m_mainStatement->BindDouble(5, poi->getLongitude());
            m_mainStatement->ExecuteAndFree();

            m_mainStatement->Prepare(sqlText(MFPoiDbConstants::INSERT_DATA_STATEMENT));
            m_mainStatement->BindInt64(1, poi->getId());
            m_mainStatement->BindString(2, tagsToString(poi->getTags()));
            m_mainStatement->ExecuteAndFree();

            m_mainStatement->Prepare(sqlText(MFPoiDbConstants::INSERT_CATEGORY_MAP_STATEMENT));
            const QSet<MFPoiCategory *> categories = poi->getCategories();
            for (const MFPoiCategory *category : categories) {
                m_mainStatement->BindInt64(1, poi->getId());
                m_mainStatement->BindInt(2, category->getId());
                m_mainStatement->Execute();
                m_mainStatement->Reset();
            }
            m_mainStatement->FreeQuery();
        }
        transaction.Commit();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_PERSISTENCE_ERROR_LABEL, e, SOURCE, __LINE__);
        m_mainStatement->FreeQuery();
    }
}

void QMFPoiPersistenceManager::removePointOfInterest(const QSharedPointer<MFPoiPointOfInterest> &poi)
{
    QMutexLocker locker(&m_mutex);
    if (!m_database || !poi)
        return;
    try {
        vdsqlite::SQLiteTransaction transaction(m_database.get());
        for (const char *sql : {MFPoiDbConstants::DELETE_INDEX_STATEMENT, MFPoiDbConstants::DELETE_DATA_STATEMENT,
                                MFPoiDbConstants::DELETE_CATEGORY_MAP_STATEMENT}) {
            m_mainStatement->Prepare(sqlText(sql));
            m_mainStatement->BindInt64(1, poi->getId());
            m_mainStatement->ExecuteAndFree();
        }
        transaction.Commit();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_PERSISTENCE_ERROR_LABEL, e, SOURCE, __LINE__);
        m_mainStatement->FreeQuery();
    }
}
