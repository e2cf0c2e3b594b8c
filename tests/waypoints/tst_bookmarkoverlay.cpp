// The bookmark overlay against a temporary main database: 150 bookmarks in one region and
// a few far away. Region requests by zoom level, the request limit, no bookmark listed twice,
// panning, an invalid region, the cluster preset, searches, removing and cloning, and
// overlays stored by earlier versions.

#include <QAbstractItemModelTester>
#include <QGeoRectangle>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "settings/globalsettings.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/trackwaypoint.h"

namespace {

const int IN_REGION = 150;
const int FAR_AWAY = 10;

// The region holding the 150 bookmarks: latitudes 47.00 to 47.149, longitude 11.
QGeoRectangle region()
{
    return QGeoRectangle(QGeoCoordinate(47.2, 10.9), QGeoCoordinate(46.9, 11.1));
}

QList<qlonglong> rowIds(const BookmarkOverlay &overlay)
{
    QList<qlonglong> ids;
    for (int i = 0; i < overlay.rawOverlays()->count(); ++i)
        ids << static_cast<TrackWaypoint *>(overlay.rawOverlays()->at(i))->dbRowId();
    return ids;
}

bool unique(const QList<qlonglong> &ids)
{
    return QSet<qlonglong>(ids.begin(), ids.end()).size() == ids.size();
}

} // namespace

class TestBookmarkOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomRange_data();
    void zoomRange();
    void limitAndNoDuplicates();
    void panningKeepsWhatStaysInside();
    void invalidRegion();
    void clusterPreset();
    void search_data();
    void search();
    void removeItem();
    void clone();
    void withoutStorage();
    void storedOverlayOfAnEarlierVersion();
    void newOverlaysReadTheProgramsStorage();

private:
    std::unique_ptr<BookmarkOverlay> makeOverlay() const
    {
        auto overlay = std::make_unique<BookmarkOverlay>();
        overlay->update_dbRowId(m_overlayId);
        overlay->setWaypointLoader(m_database->overlayWaypointLoader());
        return overlay;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    qlonglong m_overlayId = -1;
};

void TestBookmarkOverlay::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    QVERIFY(m_dir.isValid());
    m_database = std::make_unique<DatabaseManager>(m_dir.filePath("maindb.sqlite"));
    QVERIFY(m_database->isOpen());
    BookmarkOverlay stored;
    stored.update_name("Bookmarks");
    QVERIFY(m_database->saveOverlay(&stored));
    m_overlayId = stored.dbRowId();
    QList<TrackWaypoint *> bookmarks;
    for (int i = 0; i < IN_REGION; ++i) {
        auto *bookmark = new TrackWaypoint(QGeoCoordinate(47.0 + i * 0.001, 11.0));
        bookmark->update_name(i == 7 ? QString("abc") : QString("hut %1").arg(i));
        bookmark->update_description(i == 8 ? QString("near the lake") : QString());
        bookmarks << bookmark;
    }
    for (int i = 0; i < FAR_AWAY; ++i) {
        auto *bookmark = new TrackWaypoint(QGeoCoordinate(50.0, 8.0 + i * 0.01));
        bookmark->update_name(QString("far %1").arg(i));
        bookmarks << bookmark;
    }
    QVERIFY(m_database->saveOverlayWaypoints(bookmarks, m_overlayId));
    qDeleteAll(bookmarks);
}

void TestBookmarkOverlay::init()
{
    GlobalSettings::instance()->set_maxVisibleOverlayItems(100);
    GlobalSettings::instance()->set_clusterOverlays(false);
}

void TestBookmarkOverlay::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBookmarkOverlay::zoomRange_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("shown");
    QTest::newRow("4, below the range") << 4 << 0;
    QTest::newRow("5") << 5 << 100;
    QTest::newRow("22") << 22 << 100;
    QTest::newRow("23, above the range") << 23 << 0;
}

void TestBookmarkOverlay::zoomRange()
{
    QFETCH(int, zoom);
    QFETCH(int, shown);
    const auto overlay = makeOverlay();
    QCOMPARE(overlay->minZoomLevel(), 5);
    QCOMPARE(overlay->maxZoomLevel(), 22);
    overlay->loadItemsForRegion(region(), 10);
    QCOMPARE(overlay->rawOverlays()->count(), 100);
    QSignalSpy loaded(overlay.get(), &AbstractOverlay::itemsLoaded);
    overlay->loadItemsForRegion(region(), zoom);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(overlay->rawOverlays()->count(), shown);
    // The shown ids went with the items: the next request lists them again.
    overlay->loadItemsForRegion(region(), 10);
    QCOMPARE(overlay->rawOverlays()->count(), 100);
    QVERIFY(unique(rowIds(*overlay)));
}

void TestBookmarkOverlay::limitAndNoDuplicates()
{
    const auto overlay = makeOverlay();
    QAbstractItemModelTester tester(overlay->rawOverlays(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Every bookmark the storage hands over, to see which ones the overlay destroys.
    QList<QPointer<TrackWaypoint>> handedOver;
    const BookmarkOverlay::WaypointLoader loader = overlay->waypointLoader();
    overlay->setWaypointLoader([&](qlonglong id, int limit, const QGeoShape &area, const QString &text) {
        const QList<TrackWaypoint *> found = loader(id, limit, area, text);
        handedOver.clear();
        for (TrackWaypoint *waypoint : found)
            handedOver << waypoint;
        return found;
    });
    QSignalSpy inserted(overlay->rawOverlays(), &QAbstractItemModel::rowsInserted);

    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), 100);
    QCOMPARE(inserted.count(), 1);
    const QList<qlonglong> first = rowIds(*overlay);
    QVERIFY(unique(first));
    QList<QPointer<AbstractWaypoint>> firstItems;
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i)
        firstItems << overlay->rawOverlays()->at(i);

    // The same region again: nothing new, the returned copies are destroyed at once.
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(rowIds(*overlay), first);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(handedOver.size(), 100);
    for (const QPointer<TrackWaypoint> &copy : qAsConst(handedOver))
        QVERIFY(!copy);
    for (int i = 0; i < firstItems.size(); ++i)
        QCOMPARE(overlay->rawOverlays()->at(i), firstItems.at(i).data());

    // The limit bounds one query, not the list: a larger one adds the rest on top.
    GlobalSettings::instance()->set_maxVisibleOverlayItems(IN_REGION);
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), IN_REGION);
    QCOMPARE(inserted.count(), 2);
    QVERIFY(unique(rowIds(*overlay)));
    QCOMPARE(rowIds(*overlay).mid(0, 100), first);
}

void TestBookmarkOverlay::panningKeepsWhatStaysInside()
{
    GlobalSettings::instance()->set_maxVisibleOverlayItems(IN_REGION);
    const auto overlay = makeOverlay();
    QAbstractItemModelTester tester(overlay->rawOverlays(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), IN_REGION);
    QHash<qlonglong, QPointer<AbstractWaypoint>> before;
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i) {
        auto *item = overlay->rawOverlays()->at(i);
        before.insert(static_cast<TrackWaypoint *>(item)->dbRowId(), item);
    }

    // The southern half only (latitudes below 47.075).
    const QGeoRectangle south(QGeoCoordinate(47.0745, 10.9), QGeoCoordinate(46.9, 11.1));
    overlay->loadItemsForRegion(south, 12);
    QCOMPARE(overlay->rawOverlays()->count(), 75);
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i) {
        auto *item = overlay->rawOverlays()->at(i);
        QVERIFY(south.contains(item->position()));
        QCOMPARE(before.value(static_cast<TrackWaypoint *>(item)->dbRowId()).data(), item);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int gone = 0;
    for (const QPointer<AbstractWaypoint> &item : qAsConst(before))
        gone += item.isNull() ? 1 : 0;
    QCOMPARE(gone, 75);
}

void TestBookmarkOverlay::invalidRegion()
{
    GlobalSettings::instance()->set_maxVisibleOverlayItems(500);
    const auto overlay = makeOverlay();
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), IN_REGION);
    QList<QPointer<AbstractWaypoint>> before;
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i)
        before << overlay->rawOverlays()->at(i);
    // A default shape contains nothing, and the query runs over the whole overlay.
    overlay->loadItemsForRegion(QGeoShape(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), IN_REGION + FAR_AWAY);
    QVERIFY(unique(rowIds(*overlay)));
    for (const QPointer<AbstractWaypoint> &item : qAsConst(before))
        QVERIFY(overlay->rawOverlays()->indexOf(item) < 0);
}

void TestBookmarkOverlay::clusterPreset()
{
    GlobalSettings::instance()->set_clusterOverlays(true);
    const auto overlay = makeOverlay();
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), 100);
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i)
        QVERIFY(overlay->rawOverlays()->at(i)->childOfCluster());
    // Until the clustering decides, the view of the map shows none of them.
    QCOMPARE(overlay->visibleItemsSource()->rowCount(), 0);

    GlobalSettings::instance()->set_clusterOverlays(false);
    overlay->clearItems();
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->visibleItemsSource()->rowCount(), 100);
}

void TestBookmarkOverlay::search_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("maxResults");
    QTest::addColumn<bool>("inRegionOnly");
    QTest::addColumn<QStringList>("names"); // empty: only the count is checked
    QTest::addColumn<int>("count");
    QTest::newRow("empty pattern, every bookmark") << "" << 500 << false << QStringList() << IN_REGION + FAR_AWAY;
    QTest::newRow("empty pattern, limited") << "" << 20 << false << QStringList() << 20;
    QTest::newRow("empty pattern, in the region") << "" << 500 << true << QStringList() << IN_REGION;
    QTest::newRow("wildcard in the pattern") << "a_c" << 10 << false << QStringList{"abc"} << 1;
    QTest::newRow("in the description") << "LAKE" << 10 << false << QStringList{"hut 8"} << 1;
    QTest::newRow("far away, outside the region") << "far" << 10 << true << QStringList() << 0;
}

void TestBookmarkOverlay::search()
{
    QFETCH(QString, pattern);
    QFETCH(int, maxResults);
    QFETCH(bool, inRegionOnly);
    QFETCH(QStringList, names);
    QFETCH(int, count);
    const auto overlay = makeOverlay();
    QList<AbstractWaypoint *> results;
    int answers = 0;
    connect(overlay.get(), &AbstractOverlay::searchFinished, this, [&](const QList<AbstractWaypoint *> &found) {
        results = found;
        ++answers;
    });
    overlay->searchAsync(pattern, maxResults, inRegionOnly ? QGeoShape(region()) : QGeoShape());
    QCOMPARE(answers, 1);
    QCOMPARE(results.size(), count);
    if (!names.isEmpty()) {
        QStringList found;
        for (const AbstractWaypoint *waypoint : qAsConst(results))
            found << waypoint->name();
        QCOMPARE(found, names);
    }
    QVERIFY(overlay->rawOverlays()->isEmpty());
    for (const AbstractWaypoint *waypoint : qAsConst(results))
        QVERIFY(!waypoint->parent());
    qDeleteAll(results);
}

void TestBookmarkOverlay::removeItem()
{
    const auto overlay = makeOverlay();
    overlay->loadItemsForRegion(region(), 12);
    QPointer<AbstractWaypoint> first = overlay->rawOverlays()->at(0);
    const qlonglong firstId = static_cast<TrackWaypoint *>(first.data())->dbRowId();

    // An item that is not listed changes nothing in the list.
    TrackWaypoint stranger(QGeoCoordinate(47, 11));
    stranger.update_dbRowId(999999);
    overlay->removeItem(&stranger);
    QCOMPARE(overlay->rawOverlays()->count(), 100);
    overlay->removeItem(nullptr);
    QCOMPARE(overlay->rawOverlays()->count(), 100);

    // A listed one leaves and is deleted later; the next request brings it back from storage.
    overlay->removeItem(first);
    QCOMPARE(overlay->rawOverlays()->count(), 99);
    QVERIFY(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    overlay->loadItemsForRegion(region(), 12);
    QCOMPARE(overlay->rawOverlays()->count(), 100);
    QVERIFY(rowIds(*overlay).contains(firstId));
    QVERIFY(unique(rowIds(*overlay)));
}

void TestBookmarkOverlay::clone()
{
    const auto overlay = makeOverlay();
    overlay->update_name("Tour 2024");
    overlay->update_maxZoomLevel(18);
    overlay->loadItemsForRegion(region(), 12);
    std::unique_ptr<BookmarkOverlay> copy(overlay->clone(nullptr));
    QVERIFY(copy);
    QVERIFY(!copy->parent());
    QCOMPARE(copy->name(), QString("Tour 2024"));
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
    QCOMPARE(copy->maxZoomLevel(), 22);
    QVERIFY(copy->rawOverlays()->isEmpty());
    QVERIFY(copy->waypointLoader());

    BookmarkOverlay target;
    target.update_uniqueOverlayId("kept");
    QSignalSpy renamed(&target, &AbstractOverlay::nameChanged);
    QCOMPARE(overlay->clone(&target), &target);
    QCOMPARE(target.name(), QString("Tour 2024"));
    QCOMPARE(target.uniqueOverlayId(), QString("kept"));
    QCOMPARE(renamed.count(), 1);
}

void TestBookmarkOverlay::withoutStorage()
{
    BookmarkOverlay overlay;
    overlay.update_dbRowId(m_overlayId);
    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no storage to read the bookmarks"));
    overlay.loadItemsForRegion(region(), 12);
    QCOMPARE(loaded.count(), 1);
    QVERIFY(overlay.rawOverlays()->isEmpty());

    // The loader holds the facade by a guarded pointer: once it is gone it finds nothing.
    auto other = std::make_unique<DatabaseManager>(m_dir.filePath("other.sqlite"));
    overlay.setWaypointLoader(other->overlayWaypointLoader());
    other.reset();
    overlay.loadItemsForRegion(region(), 12);
    QCOMPARE(loaded.count(), 2);
    QVERIFY(overlay.rawOverlays()->isEmpty());
}

void TestBookmarkOverlay::storedOverlayOfAnEarlierVersion()
{
    const QString path = m_dir.filePath("v8.sqlite");
    QVERIFY(storagetest::runScript(path, "schema_v8.sql"));
    DatabaseManager database(path);
    QVERIFY(database.isOpen());
    bool ok = false;
    const QList<AbstractOverlay *> overlays = database.loadOverlays(&ok);
    QVERIFY(ok);
    QCOMPARE(overlays.size(), 1);
    auto *bookmarks = qobject_cast<BookmarkOverlay *>(overlays.first());
    QVERIFY(bookmarks);
    QCOMPARE(bookmarks->dbRowId(), qlonglong(1));
    QCOMPARE(bookmarks->name(), QString("Bookmarks"));
    QCOMPARE(bookmarks->dateAdded(), QDateTime::fromMSecsSinceEpoch(1600200000000LL));
    QCOMPARE(bookmarks->wp_cat_id(), qlonglong(-1));
    QCOMPARE(bookmarks->minZoomLevel(), 3);
    QCOMPARE(bookmarks->maxZoomLevel(), 18);
    QCOMPARE(bookmarks->uniqueOverlayId(), QString("o-1"));
    QCOMPARE(bookmarks->overlayTypeString(), AbstractOverlay::displayNameOfType(AbstractOverlay::ET_Bookmark));
    // Loaded overlays read their bookmarks through the facade that loaded them.
    bookmarks->loadItemsForRegion(QGeoShape(), 3);
    QCOMPARE(bookmarks->rawOverlays()->count(), 1);
    QCOMPARE(bookmarks->rawOverlays()->at(0)->parent(), bookmarks->rawOverlays());
    qDeleteAll(overlays);
}

void TestBookmarkOverlay::newOverlaysReadTheProgramsStorage()
{
    // Once the program's storage has started, a bookmark overlay made anywhere (the overlay
    // manager's default one, a clone) reads its bookmarks there without further set-up.
    QTemporaryDir programDir;
    QVERIFY(programDir.isValid());
    DatabaseManager::init(programDir.path(), "maindb.sqlite");
    DatabaseManager *storage = DatabaseManager::instance();
    QVERIFY(storage && storage->isOpen());
    BookmarkOverlay overlay;
    QVERIFY(overlay.waypointLoader());
    overlay.update_name("Bookmarks");
    QVERIFY(storage->saveOverlay(&overlay));
    TrackWaypoint bookmark(QGeoCoordinate(47.05, 11.0));
    bookmark.update_name("hut");
    QVERIFY(storage->saveOverlayWaypoint(&bookmark, overlay.dbRowId()));

    overlay.loadItemsForRegion(region(), 12);
    QCOMPARE(overlay.rawOverlays()->count(), 1);
    QCOMPARE(overlay.rawOverlays()->at(0)->name(), QString("hut"));
    QList<AbstractWaypoint *> results;
    connect(&overlay, &AbstractOverlay::searchFinished, this,
            [&results](const QList<AbstractWaypoint *> &found) { results = found; });
    overlay.searchAsync("hu", 10, QGeoShape());
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->name(), QString("hut"));
    qDeleteAll(results);
}

QTEST_GUILESS_MAIN(TestBookmarkOverlay)
#include "tst_bookmarkoverlay.moc"
