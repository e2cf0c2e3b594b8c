// Searches a generated POI database of many POIs in 40 categories (version 2 layout) through
// the POI database manager, and runs the same SQL with the same two lookups per row (tag text
// and categories) in a bare sqlite3 loop with statements prepared once; both build the same
// records. Measures the overlay's two searches:
// - the region query: a box, three display categories, limit 1,000;
// - a name search: "%text%" in the whole file, limit 1,000.
// Prints the mean time of each and the ratio (goal: the manager within 1.5 times the bare loop).
// Usage: bench_poidatabase [POI count] [rounds]   (defaults 100000 and 20)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoicategorymanager.h"
#include "mapsforge/poi/mfpoidbconstants.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "mapsforge/poi/mfwhitelistpoicategoryfilter.h"
#include "mapsforge/poi/qmfpoipersistencemanager.h"

namespace {

constexpr int LIMIT = 1000;
constexpr int GROUPS = 6;
constexpr int CATEGORIES = 40; // the root (40), six groups (1-6) and 33 leaves (7-39)

const MFBoundingBox FILE_BOX(46.0, 10.0, 48.0, 12.0);
const MFBoundingBox REGION_BOX(46.8, 10.8, 47.2, 11.2);
const QString NAME_TEXT = QStringLiteral("Place 4");
const QList<int> DISPLAY_CATEGORIES{2, 9, 15};

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        qFatal("%s: %s", sql, error);
    }
}

// A fixed pseudo-random sequence, so that every run searches the same file.
quint32 nextRandom(quint32 &state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

bool generate(const QString &path, int count)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    exec(db, "BEGIN;");
    for (const char *sql : {MFPoiDbConstants::CREATE_CATEGORIES_STATEMENT, MFPoiDbConstants::CREATE_DATA_STATEMENT,
                            MFPoiDbConstants::CREATE_CATEGORY_MAP_STATEMENT, MFPoiDbConstants::CREATE_INDEX_STATEMENT,
                            MFPoiDbConstants::CREATE_METADATA_STATEMENT})
        exec(db, sql);
    exec(db, "INSERT INTO metadata VALUES ('version', '2');");
    sqlite3_stmt *category = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO poi_categories VALUES (?, ?, ?);", -1, &category, nullptr);
    for (int id = 1; id <= CATEGORIES; ++id) {
        const QByteArray title = QStringLiteral("Category %1").arg(id).toUtf8();
        const int parent = id == CATEGORIES ? 0 : id <= GROUPS ? CATEGORIES : 1 + id % GROUPS;
        sqlite3_bind_int(category, 1, id);
        sqlite3_bind_text(category, 2, title.constData(), title.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(category, 3, parent);
        sqlite3_step(category);
        sqlite3_reset(category);
    }
    sqlite3_finalize(category);

    sqlite3_stmt *index = nullptr;
    sqlite3_stmt *data = nullptr;
    sqlite3_stmt *map = nullptr;
    sqlite3_prepare_v2(db, MFPoiDbConstants::INSERT_INDEX_STATEMENT, -1, &index, nullptr);
    sqlite3_prepare_v2(db, MFPoiDbConstants::INSERT_DATA_STATEMENT, -1, &data, nullptr);
    sqlite3_prepare_v2(db, MFPoiDbConstants::INSERT_CATEGORY_MAP_STATEMENT, -1, &map, nullptr);
    quint32 state = 4711;
    for (int id = 1; id <= count; ++id) {
        const double latitude = FILE_BOX.minLatitude + (nextRandom(state) % 2000000) / 1e6;
        const double longitude = FILE_BOX.minLongitude + (nextRandom(state) % 2000000) / 1e6;
        sqlite3_bind_int64(index, 1, id);
        sqlite3_bind_double(index, 2, latitude);
        sqlite3_bind_double(index, 3, latitude);
        sqlite3_bind_double(index, 4, longitude);
        sqlite3_bind_double(index, 5, longitude);
        sqlite3_step(index);
        sqlite3_reset(index);

        const QByteArray text =
            QStringLiteral("name=Place %1\rname:de=Ort %1\ramenity=bench\rwebsite=https://example.org/?p=%1")
                .arg(id)
                .toUtf8();
        sqlite3_bind_int64(data, 1, id);
        sqlite3_bind_text(data, 2, text.constData(), text.size(), SQLITE_TRANSIENT);
        sqlite3_step(data);
        sqlite3_reset(data);

        const int leaf = GROUPS + 1 + int(nextRandom(state) % (CATEGORIES - GROUPS - 1));
        QList<int> categories{leaf};
        if (id % 7 == 0)
            categories << 1 + leaf % GROUPS; // also filed under its own group
        for (int categoryId : categories) {
            sqlite3_bind_int64(map, 1, id);
            sqlite3_bind_int(map, 2, categoryId);
            sqlite3_step(map);
            sqlite3_reset(map);
        }
    }
    sqlite3_finalize(index);
    sqlite3_finalize(data);
    sqlite3_finalize(map);
    exec(db, "COMMIT;");
    sqlite3_close(db);
    return true;
}

struct Search {
    QString name;
    MFBoundingBox box;
    QSharedPointer<MFPoiCategoryFilter> filter;
    QString pattern;
};

QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

/// The same search in bare sqlite3: the manager's SQL and bindings, the two lookups per row
/// on statements prepared once, the same records.
QList<QSharedPointer<MFPoiPointOfInterest>> bareSearch(sqlite3 *db, sqlite3_stmt *dataLookup,
                                                       sqlite3_stmt *categoryLookup,
                                                       const MFPoiCategoryManager &categories, const Search &search)
{
    QList<QSharedPointer<MFPoiPointOfInterest>> results;
    const QByteArray sql = MFAbstractPoiPersistenceManager::buildFindInRectQuery(search.filter, 1, 2).toUtf8();
    const QByteArray like = (QLatin1Char('%') + search.pattern + QLatin1Char('%')).toUtf8();
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), sql.size(), &query, nullptr);
    sqlite3_bind_double(query, 1, search.box.maxLatitude);
    sqlite3_bind_double(query, 2, search.box.maxLongitude);
    sqlite3_bind_double(query, 3, search.box.minLatitude);
    sqlite3_bind_double(query, 4, search.box.minLongitude);
    sqlite3_bind_text(query, 5, like.constData(), like.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(query, 6, LIMIT);
    while (sqlite3_step(query) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(query, 0);
        QSet<MFTag> tags;
        sqlite3_bind_int64(dataLookup, 1, id);
        while (sqlite3_step(dataLookup) == SQLITE_ROW)
            tags.unite(MFAbstractPoiPersistenceManager::stringToTags(columnText(dataLookup, 1)));
        sqlite3_reset(dataLookup);
        QSet<MFPoiCategory *> poiCategories;
        sqlite3_bind_int64(categoryLookup, 1, id);
        while (sqlite3_step(categoryLookup) == SQLITE_ROW) {
            if (MFPoiCategory *category = categories.getPoiCategoryById(int(sqlite3_column_int64(categoryLookup, 1))))
                poiCategories.insert(category);
        }
        sqlite3_reset(categoryLookup);
        results << QSharedPointer<MFPoiPointOfInterest>::create(id, sqlite3_column_double(query, 1),
                                                                sqlite3_column_double(query, 2), tags, poiCategories);
    }
    sqlite3_finalize(query);
    return results;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 20;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.poi"));
    QElapsedTimer timer;
    timer.start();
    if (!generate(path, count))
        return 1;
    out << "POIs: " << count << " in " << CATEGORIES << " categories, generated in " << timer.elapsed() << " ms\n";

    QMFPoiPersistenceManager manager(path, true);
    if (!manager.isValidDatabase())
        return 1;
    auto display = QSharedPointer<MFWhitelistPoiCategoryFilter>::create();
    for (int id : DISPLAY_CATEGORIES)
        display->addCategory(manager.getCategoryManager()->getPoiCategoryById(id));
    auto everything = QSharedPointer<MFWhitelistPoiCategoryFilter>::create();
    everything->addCategory(manager.getCategoryManager()->getRootCategory());
    const QList<Search> searches{{QStringLiteral("region query"), REGION_BOX, display, QString()},
                                 {QStringLiteral("name search"), FILE_BOX, everything, NAME_TEXT}};

    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *dataLookup = nullptr;
    sqlite3_stmt *categoryLookup = nullptr;
    sqlite3_prepare_v2(db, MFPoiDbConstants::FIND_DATA_BY_ID_STATEMENT, -1, &dataLookup, nullptr);
    sqlite3_prepare_v2(db, MFPoiDbConstants::FIND_CATEGORIES_BY_ID_STATEMENT, -1, &categoryLookup, nullptr);

    for (const Search &search : searches) {
        // One untimed round each warms the page cache.
        const int managerRows = manager.findInRect(search.box, search.filter, search.pattern, LIMIT).size();
        const int bareRows = bareSearch(db, dataLookup, categoryLookup, *manager.getCategoryManager(), search).size();
        if (managerRows != bareRows)
            return 1;
        qint64 managerNs = 0;
        qint64 bareNs = 0;
        for (int round = 0; round < rounds; ++round) {
            timer.restart();
            manager.findInRect(search.box, search.filter, search.pattern, LIMIT);
            managerNs += timer.nsecsElapsed();
            timer.restart();
            bareSearch(db, dataLookup, categoryLookup, *manager.getCategoryManager(), search);
            bareNs += timer.nsecsElapsed();
        }
        const double managerMs = managerNs / 1e6 / rounds;
        const double bareMs = bareNs / 1e6 / rounds;
        out << search.name << " (" << managerRows << " POIs): manager " << QString::number(managerMs, 'f', 2)
            << " ms, bare " << QString::number(bareMs, 'f', 2) << " ms, ratio "
            << QString::number(bareMs > 0 ? managerMs / bareMs : 0.0, 'f', 2) << "\n";
    }
    sqlite3_finalize(dataLookup);
    sqlite3_finalize(categoryLookup);
    sqlite3_close(db);
    return 0;
}
