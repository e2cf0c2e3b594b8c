#include <QFuture>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtConcurrent>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

#include <sqlite3.h>

#include "mapsforge/poi/mfdoublelinkedpoicategory.h"
#include "mapsforge/poi/mfpoicategorymanager.h"
#include "mapsforge/poi/mfpoicategoryquerybuilder.h"
#include "mapsforge/poi/mfpoifileinfo.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "mapsforge/poi/mfwhitelistpoicategoryfilter.h"
#include "mapsforge/poi/qmfpoipersistencemanager.h"
#include "platform/sqlite/sqlitestatement.h"
#include "poitestfiles.h"

using IdList = QList<qint64>;
using TagList = QList<MFTag>;
using PoiList = QList<QSharedPointer<MFPoiPointOfInterest>>;

Q_DECLARE_METATYPE(TagList)
Q_DECLARE_METATYPE(IdList)

namespace {

const MFBoundingBox HAND_MADE_BOX(47.0, 11.0, 48.0, 12.0);
const MFBoundingBox GRID_BOX(46.0, 10.0, 46.3, 10.3);

IdList ids(const PoiList &pois)
{
    IdList result;
    for (const auto &poi : pois)
        result << poi->getId();
    std::sort(result.begin(), result.end());
    return result;
}

QList<int> categoryIds(const QSet<MFPoiCategory *> &categories)
{
    QList<int> result;
    for (const MFPoiCategory *category : categories)
        result << category->getId();
    std::sort(result.begin(), result.end());
    return result;
}

bool distinct(const IdList &sortedIds)
{
    return std::adjacent_find(sortedIds.cbegin(), sortedIds.cend()) == sortedIds.cend();
}

// Collects the warnings and debug lines logged while it lives (from any thread).
class LogCapture
{
public:
    LogCapture()
    {
        s_instance = this;
        m_previous = qInstallMessageHandler(handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_instance = nullptr;
    }
    QStringList messages() const
    {
        QMutexLocker locker(&m_mutex);
        return m_messages;
    }
    bool contains(const QString &pattern) const { return !messages().filter(QRegularExpression(pattern)).isEmpty(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker locker(&s_instance->m_mutex);
        s_instance->m_messages << message;
    }

    static LogCapture *s_instance;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

LogCapture *LogCapture::s_instance = nullptr;

} // namespace

// The POI database manager: opening and checking files, metadata, searches and writes.
class TestQMFPoiPersistenceManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_v2;
    QString m_v1;
    int m_fileCount = 0;

    QString newFile(const QString &script, const QString &extraSql = QString())
    {
        const QString path = m_dir.filePath(QStringLiteral("file%1.poi").arg(++m_fileCount));
        return poitest::createFile(path, script, extraSql) ? path : QString();
    }

    static QSharedPointer<MFPoiCategoryFilter> filterOf(const MFPoiPersistenceManager &manager, const QList<int> &ids)
    {
        auto filter = QSharedPointer<MFWhitelistPoiCategoryFilter>::create();
        for (int id : ids)
            filter->addCategory(manager.getCategoryManager()->getPoiCategoryById(id));
        return filter;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge.debug=true"));
        QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
        m_v2 = newFile(QStringLiteral("poi_v2.sql"));
        m_v1 = newFile(QStringLiteral("poi_v1.sql"));
        QVERIFY(!m_v2.isEmpty());
        QVERIFY(!m_v1.isEmpty());
    }

    void metadata()
    {
        QMFPoiPersistenceManager v2(m_v2, true);
        const QSharedPointer<MFPoiFileInfo> info = v2.getPoiFileInfo();
        QCOMPARE(info->bounds, MFBoundingBox(46.0, 10.0, 48.5, 12.5));
        QCOMPARE(info->comment, QStringLiteral("Test data – Grüße"));
        QCOMPARE(info->date, Q_INT64_C(1700000000000));
        QCOMPARE(info->language, QStringLiteral("de"));
        QCOMPARE(info->version, 2);
        QCOMPARE(info->ways, true);
        QCOMPARE(info->writer, QStringLiteral("poi-writer-test"));
        QCOMPARE(v2.getPoiFileInfo(), info);

        QMFPoiPersistenceManager v1(m_v1, true);
        QCOMPARE(v1.getPoiFileInfo()->version, 1);
        QCOMPARE(v1.getPoiFileInfo()->ways, false);
        QCOMPARE(v1.getPoiFileInfo()->bounds, MFBoundingBox());
        QVERIFY(v1.getPoiFileInfo()->writer.isNull());
    }

    // Which files are POI databases, and what the version makes of them.
    void validity_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("categories");
        QTest::newRow("version 2") << "poi_v2.sql" << QString() << 2 << true << 10;
        QTest::newRow("version 1, four tables") << "poi_v1.sql" << QString() << 1 << true << 4;
        QTest::newRow("version 2 without poi_category_map") << "poi_v2.sql"
                                                            << "DROP TABLE poi_category_map;" << 2 << false << 10;
        QTest::newRow("without metadata") << "poi_v2.sql"
                                          << "DROP TABLE metadata;" << 0 << false << 10;
        QTest::newRow("without version row: four of the older tables")
            << "poi_v2.sql"
            << "DELETE FROM metadata WHERE name = 'version';" << 0 << true << 10;
        QTest::newRow("version given twice: the later row")
            << "poi_v1.sql"
            << "INSERT INTO metadata VALUES ('version', '2');" << 2 << false << 4;
        QTest::newRow("plain SQLite file") << "plain.sql" << QString() << 0 << false << 0;
    }
    void validity()
    {
        QFETCH(QString, script);
        QFETCH(QString, extraSql);
        QFETCH(int, version);
        QFETCH(bool, valid);
        QFETCH(int, categories);
        const QString path = newFile(script, extraSql);
        QVERIFY(!path.isEmpty());
        LogCapture log;
        QMFPoiPersistenceManager manager(path, true);
        QCOMPARE(manager.isValidDatabase(), valid);
        QCOMPARE(manager.getPoiFileInfo()->version, version);
        QCOMPARE(manager.isClosed(), false);
        QCOMPARE(manager.getPoiFile(), path);
        QVERIFY(manager.getCategoryManager());
        int found = 0;
        for (int id = 0; id <= 20; ++id)
            found += manager.getCategoryManager()->getPoiCategoryById(id) ? 1 : 0;
        QCOMPARE(found, categories);
        if (script == QLatin1String("plain.sql")) {
            QVERIFY(log.contains(
                QStringLiteral("^Exception Occured in POI persistence manager: .*no such table: metadata")));
            QVERIFY(log.contains(QStringLiteral("^Exception Occured in POI category manager: .*poi_categories")));
            QVERIFY(log.contains(QStringLiteral("^SQLite result code: 1$")));
            QCOMPARE(manager.getCategoryManager()->getRootCategory(), nullptr);
        }
    }

    void filesThatDoNotOpen_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("missing file") << QString();
        QTest::newRow("text file") << QStringLiteral("name=Cafe\nthis is no database at all, just some text.\n");
    }
    void filesThatDoNotOpen()
    {
        QFETCH(QString, content);
        const QString path = m_dir.filePath(QStringLiteral("broken%1.poi").arg(++m_fileCount));
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
        LogCapture log;
        QMFPoiPersistenceManager manager(path, true);
        QVERIFY(!manager.isValidDatabase());
        QVERIFY(manager.findInRect(HAND_MADE_BOX, nullptr, QString(), 100).isEmpty());
        QVERIFY(manager.findPointById(1).isNull());
        QCOMPARE(manager.getPoiFileInfo()->version, 0);
        if (content.isNull()) {
            QVERIFY(manager.isClosed());
            QVERIFY(!manager.getCategoryManager());
            QVERIFY(log.contains(QStringLiteral("^Exception Occured in POI persistence manager: .*cannot open")));
            QVERIFY(log.contains(QStringLiteral("^Error opening file .*broken")));
        } else {
            QVERIFY(log.contains(QStringLiteral("not a database")));
        }
        QVERIFY(!QFile::exists(path) || !content.isNull());
    }

    // Files keep their folder names as they are, in any script.
    void opensFilesInAnyFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Cyrillic") << QStringLiteral("Карты");
        QTest::newRow("Chinese") << QStringLiteral("离线地图");
        QTest::newRow("Latin-1") << QStringLiteral("Größe");
    }
    void opensFilesInAnyFolder()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir(m_dir.path()).mkpath(folder));
        const QString path = m_dir.filePath(folder + QStringLiteral("/POI ") + folder + QStringLiteral(".poi"));
        QVERIFY(QFile::copy(m_v2, path));
        QMFPoiPersistenceManager manager(path, true);
        QVERIFY(manager.isValidDatabase());
        QCOMPARE(manager.getPoiFile(), path);
        QCOMPARE(ids(manager.findInRect(HAND_MADE_BOX, nullptr, QStringLiteral("bakery"), 10)), IdList({2}));
    }

    void searchSql_data()
    {
        QTest::addColumn<QList<int>>("filter");
        QTest::addColumn<bool>("withFilter");
        QTest::addColumn<int>("patterns");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("sql");
        const QString select =
            QStringLiteral("SELECT DISTINCT poi_index.id, poi_index.minLat, poi_index.minLon FROM poi_index ");
        const QString joinData = QStringLiteral("JOIN poi_data ON poi_index.id = poi_data.id ");
        const QString joinCategory = QStringLiteral("JOIN poi_category_map ON poi_index.id = poi_category_map.id ");
        const QString where = QStringLiteral("WHERE poi_index.minLat <= ? AND poi_index.minLon <= ? "
                                             "AND poi_index.minLat >= ? AND poi_index.minLon >= ?");
        const QString like = QStringLiteral(" AND length(poi_data.data) <= 65536 AND poi_data.data LIKE ?");
        const QString limit = QStringLiteral(" LIMIT ?;");
        QTest::newRow("no pattern") << QList<int>() << false << 0 << 2 << select + where + limit;
        QTest::newRow("one pattern") << QList<int>() << false << 1 << 2 << select + joinData + where + like + limit;
        QTest::newRow("two patterns") << QList<int>() << false << 2 << 1
                                      << select + joinData + where + like + like + limit;
        QTest::newRow("filter, version 2")
            << QList<int>{1} << true << 0 << 2
            << select + joinCategory + where + " AND (poi_category_map.category IN (1, 2, 3))" + limit;
        QTest::newRow("filter and pattern, version 2")
            << QList<int>{1, 5} << true << 1 << 2
            << select + joinCategory + joinData + where
                   + " AND (poi_category_map.category IN (1, 2, 3) OR poi_category_map.category IN (5))" + like + limit;
        QTest::newRow("filter, version 1")
            << QList<int>{1} << true << 0 << 1
            << select + joinData + where + " AND (poi_data.category IN (1, 2, 3))" + limit;
        QTest::newRow("empty filter, version 2")
            << QList<int>() << true << 0 << 2 << select + joinCategory + where + limit;
    }
    void searchSql()
    {
        QFETCH(QList<int>, filter);
        QFETCH(bool, withFilter);
        QFETCH(int, patterns);
        QFETCH(int, version);
        QFETCH(QString, sql);
        QMFPoiPersistenceManager manager(m_v2, true);
        const auto categoryFilter = withFilter ? filterOf(manager, filter) : QSharedPointer<MFPoiCategoryFilter>();
        const QString built = MFAbstractPoiPersistenceManager::buildFindInRectQuery(categoryFilter, patterns, version);
        QCOMPARE(built, sql);
        QCOMPARE(built.count(QLatin1Char('?')), 5 + patterns);
    }

    void categoryClause()
    {
        MFDoubleLinkedPoiCategory root(QStringLiteral("Root"), nullptr, 30);
        MFDoubleLinkedPoiCategory seven(QStringLiteral("Seven"), &root, 7);
        MFDoubleLinkedPoiCategory eight(QStringLiteral("Eight"), &seven, 8);
        MFDoubleLinkedPoiCategory nine(QStringLiteral("Nine"), &seven, 9);
        MFDoubleLinkedPoiCategory twenty(QStringLiteral("Twenty"), &root, 20);
        auto filter = QSharedPointer<MFWhitelistPoiCategoryFilter>::create();
        filter->addCategory(&twenty);
        filter->addCategory(&nine);
        filter->addCategory(&seven);
        QCOMPARE(MFPoiCategoryQueryBuilder::buildCategoryClause(filter, 2),
                 QStringLiteral(" AND (poi_category_map.category IN (7, 8, 9) OR poi_category_map.category IN (20))"));
        QCOMPARE(MFPoiCategoryQueryBuilder::buildCategoryClause(filter, 0),
                 QStringLiteral(" AND (poi_data.category IN (7, 8, 9) OR poi_data.category IN (20))"));
        QCOMPARE(
            MFPoiCategoryQueryBuilder::buildCategoryClause(QSharedPointer<MFWhitelistPoiCategoryFilter>::create(), 2),
            QString());
    }

    // Searches in the hand-made part of the version 2 file (box 47,11 - 48,12).
    void search_data()
    {
        QTest::addColumn<bool>("withFilter");
        QTest::addColumn<QList<int>>("filter");
        QTest::addColumn<TagList>("patterns");
        QTest::addColumn<int>("limit");
        QTest::addColumn<IdList>("expected");
        const TagList none;
        const IdList all{1, 2, 3, 4, 5, 6, 7, 8, 10};
        const IdList withText{1, 2, 3, 4, 5, 6, 7, 10};
        const IdList withCategory{1, 2, 3, 4, 5, 6, 8, 10};
        QTest::newRow("box only, edges included") << false << QList<int>() << none << 100 << all;
        QTest::newRow("null value under any key: POIs with a tag text")
            << false << QList<int>() << TagList{MFTag("*", QString())} << 100 << withText;
        QTest::newRow("empty value under any key")
            << false << QList<int>() << TagList{MFTag("*", "")} << 100 << withText;
        QTest::newRow("name=caf") << false << QList<int>() << TagList{MFTag("name", "caf")} << 100 << IdList{1};
        QTest::newRow("NAME=CAF: ASCII case ignored")
            << false << QList<int>() << TagList{MFTag("NAME", "CAF")} << 100 << IdList{1};
        QTest::newRow("name also matches old_name")
            << false << QList<int>() << TagList{MFTag("name", "Berg")} << 100 << IdList{4};
        QTest::newRow("name also matches int_name")
            << false << QList<int>() << TagList{MFTag("name", "Alpine")} << 100 << IdList{5};
        QTest::newRow("name never matches name:de")
            << false << QList<int>() << TagList{MFTag("name", "Aussicht")} << 100 << IdList();
        QTest::newRow("any key") << false << QList<int>() << TagList{MFTag("*", "viewpoint")} << 100 << IdList{4, 6};
        QTest::newRow("key with empty value")
            << false << QList<int>() << TagList{MFTag("shop", "")} << 100 << IdList{2, 10};
        QTest::newRow("two patterns") << false << QList<int>()
                                      << TagList{MFTag("*", "viewpoint"), MFTag("name", "Berg")} << 100 << IdList{4};
        QTest::newRow("an unset pattern changes nothing")
            << false << QList<int>() << TagList{MFTag(), MFTag("*", "bakery"), MFTag()} << 100 << IdList{2};
        QTest::newRow("value holding =") << false << QList<int>()
                                         << TagList{MFTag("website", "https://example.org/?id=5")} << 100 << IdList{1};
        QTest::newRow("branch") << true << QList<int>{1} << none << 100 << IdList{1, 3};
        QTest::newRow("branch with a POI of two categories")
            << true << QList<int>{4} << none << 100 << IdList{2, 3, 8, 10};
        QTest::newRow("POI accepted under two categories comes once")
            << true << QList<int>{1, 4} << none << 100 << IdList{1, 2, 3, 8, 10};
        QTest::newRow("leaf and pattern")
            << true << QList<int>{5} << TagList{MFTag("name", "gasthof")} << 100 << IdList{3};
        QTest::newRow("empty filter: POIs with a category") << true << QList<int>() << none << 100 << withCategory;
        QTest::newRow("root: POIs with a category") << true << QList<int>{10} << none << 100 << withCategory;
        QTest::newRow("limit 0") << false << QList<int>() << none << 0 << IdList();
        QTest::newRow("negative limit: all") << true << QList<int>{10} << none << -1 << withCategory;
    }
    void search()
    {
        QFETCH(bool, withFilter);
        QFETCH(QList<int>, filter);
        QFETCH(TagList, patterns);
        QFETCH(int, limit);
        QFETCH(IdList, expected);
        QMFPoiPersistenceManager manager(m_v2, true);
        const auto categoryFilter = withFilter ? filterOf(manager, filter) : QSharedPointer<MFPoiCategoryFilter>();
        const PoiList result = manager.findInRect(HAND_MADE_BOX, categoryFilter, patterns, limit);
        QCOMPARE(ids(result), expected);
    }

    // The limit counts POIs: a POI under two accepted categories takes one place.
    void limitCountsDistinctPois()
    {
        QMFPoiPersistenceManager manager(m_v2, true);
        const auto tourism = filterOf(manager, {7});
        const IdList all = ids(manager.findInRect(GRID_BOX, tourism, TagList(), -1));
        QCOMPARE(all.size(), 120);
        QVERIFY(distinct(all));
        const IdList first = ids(manager.findInRect(GRID_BOX, tourism, TagList(), 50));
        QCOMPARE(first.size(), 50);
        QVERIFY(distinct(first));

        const IdList two = ids(manager.findInRect(HAND_MADE_BOX, filterOf(manager, {1, 4}), TagList(), 2));
        QCOMPARE(two.size(), 2);
        QVERIFY(distinct(two));

        // The limit binds after the patterns: at 6 with one pattern, at 7 with two.
        QCOMPARE(manager.findInRect(GRID_BOX, nullptr, QString(), 7).size(), 7);
        QCOMPARE(manager.findInRect(GRID_BOX, tourism, TagList{MFTag("*", "Place"), MFTag("name:de", "Ort")}, 5).size(),
                 5);
    }

    void version1Searches()
    {
        QMFPoiPersistenceManager manager(m_v1, true);
        QVERIFY(manager.isValidDatabase());
        const PoiList food = manager.findInRect(HAND_MADE_BOX, filterOf(manager, {2}), TagList(), 10);
        QCOMPARE(ids(food), IdList({1, 3}));
        for (const auto &poi : food)
            QVERIFY(manager.getCategoryManager()->getPoiCategoryById(2)->getChildren().contains(poi->getCategory())
                    || poi->getCategory()->getId() == 2);
        const auto kiosk = manager.findPointById(2);
        QVERIFY(kiosk);
        QCOMPARE(categoryIds(kiosk->getCategories()), QList<int>({3}));
        QCOMPARE(kiosk->getName(), QStringLiteral("Kiosk"));
    }

    void recordsCarryTagsCategoriesAndName()
    {
        QMFPoiPersistenceManager manager(m_v2, true);
        const PoiList result = manager.findInRect(MFBoundingBox(47.5, 11.25, 47.5, 11.25), nullptr, QString(), 10);
        QCOMPARE(result.size(), 1);
        const auto cafe = result.constFirst();
        QCOMPARE(cafe->getId(), qint64(1));
        QCOMPARE(cafe->getLatitude(), 47.5);
        QCOMPARE(cafe->getLongitude(), 11.25);
        QCOMPARE(cafe->getName(), QStringLiteral("Zentralcafé"));
        QCOMPARE(cafe->getTags().size(), 4);
        QVERIFY(cafe->getTags().contains(MFTag("website", "https://example.org/?id=5")));
        QCOMPARE(cafe->getCategory(), manager.getCategoryManager()->getPoiCategoryById(3));

        const auto gasthof = manager.findPointById(3);
        QCOMPARE(categoryIds(gasthof->getCategories()), QList<int>({2, 5}));
        QCOMPARE(gasthof->getName(), QStringLiteral("Gasthof Post"));
        // A category id the tree does not know is skipped.
        QCOMPARE(categoryIds(manager.findPointById(10)->getCategories()), QList<int>({6}));
        QVERIFY(manager.findPointById(4)->getName().isNull());
        QVERIFY(manager.findPointById(8)->getTags().isEmpty());
    }

    void oversizedTagTextsLeftUnread()
    {
        // Two POIs with 10 MB of tag text each: a region query finds them without their tags
        // and never loads a text (the most SQLite holds at once stays far below the size of
        // one), logged once.
        const QString path = newFile(QStringLiteral("poi_v2.sql"),
                                     QStringLiteral("UPDATE poi_data SET data = 'name=' || hex(zeroblob(5000000)) "
                                                    "WHERE id IN (1, 3);"));
        QVERIFY(!path.isEmpty());
        QMFPoiPersistenceManager manager(path, true);
        LogCapture log;
        sqlite3_memory_highwater(1);
        const qint64 usedBefore = sqlite3_memory_used();
        const MFBoundingBox cafe(47.5, 11.25, 47.5, 11.25);
        const PoiList result = manager.findInRect(cafe, nullptr, TagList(), 10);
        QCOMPARE(result.size(), 1);
        QVERIFY(result.constFirst()->getTags().isEmpty());
        QVERIFY(manager.findPointById(3)->getTags().isEmpty());
        QCOMPARE(manager.findPointById(5)->getLatLong(), MFLatLong(47.0, 11.25));
        const qint64 peak = sqlite3_memory_highwater(0) - usedBefore;
        QVERIFY2(peak < 4 * 1024 * 1024, qPrintable(QStringLiteral("SQLite held %1 bytes more").arg(peak)));
        // A search of the tag texts passes them by (SQLite reads each once to measure it).
        QVERIFY(manager.findInRect(cafe, nullptr, QString(), 10).isEmpty());
        QVERIFY(manager.findInRect(HAND_MADE_BOX, nullptr, TagList{MFTag("name", "0000")}, 10).isEmpty());
        QCOMPARE(log.messages().filter(QStringLiteral("left unread")).size(), 1);
    }

    void findsPointsById()
    {
        QMFPoiPersistenceManager manager(m_v2, true);
        QCOMPARE(manager.findPointById(5)->getLatLong(), MFLatLong(47.0, 11.25));
        QVERIFY(manager.findPointById(9).isNull()); // tags, but no position
        QVERIFY(manager.findPointById(123456).isNull());
    }

    void findsNearPosition()
    {
        QMFPoiPersistenceManager manager(m_v2, true);
        QCOMPARE(ids(manager.findNearPosition(MFLatLong(47.5, 11.25), 100, nullptr, QString(), 10)), IdList({1}));
        QCOMPARE(ids(manager.findNearPosition(MFLatLong(47.5, 11.5), 20000, filterOf(manager, {7}), TagList(), 10)),
                 IdList({4, 6}));
    }

    void searchesAfterClose()
    {
        QMFPoiPersistenceManager manager(m_v2, true);
        QCOMPARE(ids(manager.findInRect(HAND_MADE_BOX, nullptr, QStringLiteral("bakery"), 10)), IdList({2}));
        manager.close();
        QVERIFY(manager.isClosed());
        QVERIFY(manager.getPoiFile().isEmpty());
        const PoiList again = manager.findInRect(HAND_MADE_BOX, nullptr, QStringLiteral("bakery"), 10);
        QCOMPARE(ids(again), IdList({2}));
        QCOMPARE(again.constFirst()->getTags().size(), 2);
        QVERIFY(manager.findPointById(2));
    }

    // Searches from several pool threads on one manager run one after the other.
    void searchesFromSeveralThreads()
    {
        QMFPoiPersistenceManager manager(m_v2, true);
        const auto tourism = filterOf(manager, {7});
        const auto food = filterOf(manager, {1});
        QThreadPool pool;
        pool.setMaxThreadCount(6);
        QList<QFuture<bool>> futures;
        for (int task = 0; task < 12; ++task) {
            futures << QtConcurrent::run(&pool, [&manager, tourism, food, task] {
                for (int i = 0; i < 15; ++i) {
                    if ((task + i) % 3 == 0) {
                        if (manager.findInRect(GRID_BOX, tourism, TagList(), -1).size() != 120)
                            return false;
                    } else if ((task + i) % 3 == 1) {
                        if (ids(manager.findInRect(HAND_MADE_BOX, food, QString(), 10)) != IdList({1, 3}))
                            return false;
                    } else {
                        const auto poi = manager.findPointById(1001 + i);
                        if (!poi || poi->getId() != 1001 + i || poi->getCategories().isEmpty())
                            return false;
                    }
                }
                return true;
            });
        }
        for (QFuture<bool> &future : futures)
            QVERIFY(future.result());
    }

    void writesPointsOfInterest()
    {
        const QString path = newFile(QStringLiteral("poi_v2.sql"));
        QMFPoiPersistenceManager manager(path, false);
        QVERIFY(manager.isValidDatabase());
        MFPoiCategory *cafe = manager.getCategoryManager()->getPoiCategoryById(3);
        MFPoiCategory *bakery = manager.getCategoryManager()->getPoiCategoryById(5);
        const QSet<MFTag> tags{MFTag("name", "Konditorei"), MFTag("website", "https://example.org/?x=1")};
        manager.insertPointOfInterest(
            QSharedPointer<MFPoiPointOfInterest>::create(500, 47.5, 11.5, tags, QSet<MFPoiCategory *>{cafe, bakery}));
        const auto written = manager.findPointById(500);
        QVERIFY(written);
        QCOMPARE(written->getTags(), tags);
        QCOMPARE(categoryIds(written->getCategories()), QList<int>({3, 5}));
        QCOMPARE(written->getLatLong(), MFLatLong(47.5, 11.5));

        // A list that fails half-way leaves nothing behind.
        LogCapture log;
        manager.insertPointsOfInterest(
            {QSharedPointer<MFPoiPointOfInterest>::create(600, 47.5, 11.5, tags, QSet<MFPoiCategory *>{cafe}),
             QSharedPointer<MFPoiPointOfInterest>::create(500, 47.5, 11.5, tags, QSet<MFPoiCategory *>{cafe})});
        QVERIFY(log.contains(QStringLiteral("^Exception Occured in POI persistence manager: .*UNIQUE")));
        QVERIFY(manager.findPointById(600).isNull());
        QCOMPARE(ids(manager.findInRect(HAND_MADE_BOX, filterOf(manager, {3}), TagList(), 10)), IdList({1, 500}));

        manager.removePointOfInterest(written);
        QVERIFY(manager.findPointById(500).isNull());
        QCOMPARE(ids(manager.findInRect(HAND_MADE_BOX, filterOf(manager, {3}), TagList(), 10)), IdList({1}));
    }

    void writableManagerCreatesTables()
    {
        const QString path = m_dir.filePath(QStringLiteral("new.poi"));
        {
            LogCapture log;
            QMFPoiPersistenceManager manager(path, false);
            // The new file has no metadata table until the tables are made.
            QVERIFY(log.contains(QStringLiteral("^Exception Occured in POI persistence manager: .*metadata")));
            QVERIFY(manager.isValidDatabase());
            QVERIFY(!manager.isClosed());
            QCOMPARE(manager.getCategoryManager()->getRootCategory(), nullptr);
        }
        vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        statement.Prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('metadata', "
                                         "'poi_categories', 'poi_data', 'poi_index', 'poi_category_map');"));
        QVERIFY(statement.FetchRow());
        QCOMPARE(statement.GetColumnInt(0), 5);
    }

    void readOnlyManagerWritesNothing()
    {
        const QString path = newFile(QStringLiteral("poi_v2.sql"));
        QMFPoiPersistenceManager manager(path, true);
        LogCapture log;
        manager.insertPointOfInterest(QSharedPointer<MFPoiPointOfInterest>::create(
            700, 47.5, 11.5, QSet<MFTag>{MFTag("name", "x")}, QSet<MFPoiCategory *>()));
        QVERIFY(log.contains(QStringLiteral("readonly")));
        QVERIFY(manager.findPointById(700).isNull());
    }
};

QTEST_GUILESS_MAIN(TestQMFPoiPersistenceManager)
#include "tst_qmfpoipersistencemanager.moc"
