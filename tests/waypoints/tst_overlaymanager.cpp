// The overlay manager against a temporary main database: the drinking-water overlay of the
// first start, restoring the shown overlays, the region reload after the map rests, the
// clustering runs with the reuse of old clusters, taking overlays off the map, importing POI
// files, deleting overlays, moving items and the icon an item shows.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QGeoRectangle>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "mapsforge/poi/poitestfiles.h"
#include "settings/globalsettings.h"
#include "testpoint.h"
#include "tracks/genericcategorylist.h"
#include "tracks/waypointcategory.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/overlaycluster.h"
#include "waypoints/overlayclusterlist.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/watersupplyatoverlay.h"
#include "waypointtestdatabase.h"

namespace {

// An overlay kind that counts its region requests and holds the items a test gives it.
class RecordingOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    explicit RecordingOverlay(qlonglong id)
        : AbstractOverlay(ET_Vordanthis)
    {
        update_dbRowId(id);
    }

    void loadItemsForRegion(const QGeoShape &region, int zoomLevel) override
    {
        requests.append(qMakePair(region, zoomLevel));
    }
    bool hasOptions() override { return false; }
    bool isLoading() override { return loading; }
    void removeItem(AbstractWaypoint *item) override { rawOverlays()->remove(item); }
    bool isSearchable() override { return false; }
    void searchAsync(const QString &, int, const QGeoShape &) override {}

    TestPoint *addPoint(double latitude, double longitude)
    {
        auto *point = new TestPoint(QGeoCoordinate(latitude, longitude));
        rawOverlays()->append(point);
        return point;
    }

    QList<QPair<QGeoShape, int>> requests;
    bool loading = false;
};

QGeoRectangle area(double offset)
{
    return QGeoRectangle(QGeoCoordinate(47.2 + offset, 10.9), QGeoCoordinate(46.9 + offset, 11.1));
}

QList<AbstractOverlay *> overlaysOf(const OverlayManager &manager)
{
    QList<AbstractOverlay *> overlays;
    for (int i = 0; i < manager.overlaysSource()->count(); ++i)
        overlays << manager.overlaysSource()->at(i);
    return overlays;
}

int countOfType(const QList<AbstractOverlay *> &overlays, AbstractOverlay::OverlayType type)
{
    int count = 0;
    for (AbstractOverlay *overlay : overlays)
        count += overlay->overlayType() == type ? 1 : 0;
    return count;
}

} // namespace

class TestOverlayManager : public QObject
{
    Q_OBJECT

    // The manager's drinking-water overlay; null when it has none.
    static AbstractOverlay *waterOverlayOf(const OverlayManager &manager)
    {
        for (int i = 0; i < manager.overlaysSource()->count(); ++i) {
            if (manager.overlaysSource()->at(i)->overlayType() == AbstractOverlay::ET_WaterSupply)
                return manager.overlaysSource()->at(i);
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<ProgressObject *>();
        qRegisterMetaType<AbstractOverlay *>();
        qRegisterMetaType<QList<AbstractOverlay *>>();
        m_database = openSharedTestDatabase(m_dir);
        QVERIFY(m_database);
        m_categories = std::make_unique<WaypointCategoryManager>(m_database);
    }

    void init()
    {
        GlobalSettings::instance()->loadedOverlayIdsRef().clear();
        GlobalSettings::instance()->set_clusterOverlays(false);
    }

    // The first start stores one drinking-water overlay; a second start finds it.
    void firstStartCreatesTheWaterOverlayOnce()
    {
        {
            OverlayManager first(nullptr, m_categories.get());
            QCOMPARE(countOfType(overlaysOf(first), AbstractOverlay::ET_WaterSupply), 1);
            QVERIFY(first.overlaysSource()->at(0)->dbRowId() > 0);
        }
        OverlayManager second(nullptr, m_categories.get());
        QCOMPARE(countOfType(overlaysOf(second), AbstractOverlay::ET_WaterSupply), 1);
        const QList<AbstractOverlay *> stored = m_database->loadOverlays();
        QCOMPARE(countOfType(stored, AbstractOverlay::ET_WaterSupply), 1);
        qDeleteAll(stored);
    }

    // An overlay whose server cannot be reached is told once per cause, however often its
    // requests fail, until it loads items again; another overlay counts apart.
    void unreachableOverlayToldOnce()
    {
        OverlayManager manager(nullptr, m_categories.get());
        AbstractOverlay *water = waterOverlayOf(manager);
        QVERIFY(water);
        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        for (int attempt = 0; attempt < 10; ++attempt)
            emit water->loadingFailed(QStringLiteral("water.example.org"), QNetworkReply::HostNotFoundError, 0);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(),
                 water->name() + QStringLiteral(" could not be loaded from water.example.org: host not found."));
        emit water->loadingFailed(QStringLiteral("water.example.org"), QNetworkReply::TimeoutError, 0);
        QCOMPARE(toasts.count(), 2);

        BookmarkOverlay *other = manager.createBookmarkOverlay(QStringLiteral("Other"));
        emit other->loadingFailed(QStringLiteral("water.example.org"), QNetworkReply::HostNotFoundError, 0);
        QCOMPARE(toasts.count(), 3);

        emit water->itemsLoaded();
        emit water->loadingFailed(QStringLiteral("water.example.org"), QNetworkReply::HostNotFoundError, 0);
        QCOMPARE(toasts.count(), 4);
        manager.deleteOverlay(other);
    }

    // The drinking-water overlay's properties hold the service's address and key; a new
    // address empties the key. While it has none, its requests say so once, as a toast.
    void waterServiceAddressInItsProperties()
    {
        OverlayManager manager(nullptr, m_categories.get());
        AbstractOverlay *water = waterOverlayOf(manager);
        QVERIFY(water);
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_drinkingWaterUrl(QString());
        settings->set_drinkingWaterApiKey(QStringLiteral("key-4711"));
        Translator *texts = Translator::instance();
        std::unique_ptr<GenericFieldList> fields(manager.createOverlayPropertyFields(water));
        TextInputField *address = nullptr;
        TextInputField *key = nullptr;
        for (int i = 0; i < fields->count(); ++i) {
            auto *field = qobject_cast<TextInputField *>(fields->at(i));
            if (field && field->label() == texts->strServerAddress())
                address = field;
            if (field && field->label() == texts->strApiKey())
                key = field;
        }
        QVERIFY(address && key);
        QCOMPARE(address->text(), QString());
        QCOMPARE(key->text(), QStringLiteral("key-4711"));
        QVERIFY(key->passwordEcho());
        address->set_text(QStringLiteral("https://water.example.org/"));
        QCOMPARE(settings->drinkingWaterUrl(), QStringLiteral("https://water.example.org/"));
        QCOMPARE(settings->drinkingWaterApiKey(), QString());
        QCOMPARE(key->text(), QString());
        key->set_text(QStringLiteral("key-new"));
        QCOMPARE(settings->drinkingWaterApiKey(), QStringLiteral("key-new"));

        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        const QString message =
            texts->strDrinkingWaterAddressNotSet().arg(WaterSupplyAtOverlay::serviceName(), texts->strServerAddress());
        for (int attempt = 0; attempt < 3; ++attempt)
            emit water->notConfigured(message);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), message);
        settings->set_drinkingWaterUrl(QString());
        settings->set_drinkingWaterApiKey(QString());
    }

    // A stale id is warned about and stays; the others are shown, and showing a shown
    // overlay again signals again without a second id.
    void initializeAndShowAgain()
    {
        OverlayManager manager(nullptr, m_categories.get());
        auto *shown = new RecordingOverlay(9001);
        manager.overlaysSource()->append(shown);
        QVariantList &ids = GlobalSettings::instance()->loadedOverlayIdsRef();
        ids << QVariant::fromValue<qlonglong>(77777) << QVariant::fromValue<qlonglong>(9001);
        QSignalSpy loaded(&manager, &OverlayManager::overlayLoaded);
        QTest::ignoreMessage(QtWarningMsg, "Overlay with id not found: 77777");
        manager.initialize();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(shown->loadedInMapType(), AbstractOverlay::LT_Loaded);
        QCOMPARE(ids, (QVariantList{QVariant::fromValue<qlonglong>(77777), QVariant::fromValue<qlonglong>(9001)}));

        manager.loadOverlay(shown);
        QCOMPARE(loaded.count(), 2);
        QCOMPARE(ids.count(QVariant::fromValue<qlonglong>(9001)), 1);
    }

    // Three region changes with the event loop running between them: one request per shown,
    // idle overlay once the map rests, with the zoom level of the moment the reload runs;
    // loading and hidden overlays are not asked.
    void regionReloadAfterTheMapRests()
    {
        OverlayManager manager(nullptr, m_categories.get());
        QCOMPARE(manager.reloadDelay(), 500);
        // An hour: the map cannot rest while the test moves it, however slow the machine.
        manager.setReloadDelay(3600000);
        auto *idle = new RecordingOverlay(9101);
        auto *busy = new RecordingOverlay(9102);
        auto *hidden = new RecordingOverlay(9103);
        busy->loading = true;
        manager.overlaysSource()->append(QList<AbstractOverlay *>{idle, busy, hidden});
        manager.loadOverlay(idle);
        manager.loadOverlay(busy);
        for (int step = 0; step < 3; ++step) {
            manager.set_visibleRegion(area(step * 0.01));
            QTest::qWait(100);
            QVERIFY(manager.isReloadPending());
            QCOMPARE(idle->requests.size(), 0);
        }
        manager.set_currentZoomLevel(14);
        // The map rests: the waiting reload runs at once.
        manager.setReloadDelay(0);
        QTRY_COMPARE_WITH_TIMEOUT(idle->requests.size(), 1, 20000);
        // Nothing waits any more: no second reload follows.
        QVERIFY(!manager.isReloadPending());
        QCOMPARE(idle->requests.first().first, QGeoShape(area(0.02)));
        QCOMPARE(idle->requests.first().second, 14);
        QCOMPARE(busy->requests.size(), 0);
        QCOMPARE(hidden->requests.size(), 0);
    }

    // Clustering on at zoom 19 groups the crowded points; at zoom 20 or switched off there
    // are no clusters and no point is marked as clustered.
    void clusteringRuns_data()
    {
        QTest::addColumn<bool>("clusterOn");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("clustered");
        QTest::newRow("on, zoom 19") << true << 19 << true;
        QTest::newRow("on, zoom 20") << true << 20 << false;
        QTest::newRow("off, zoom 12") << false << 12 << false;
    }

    void clusteringRuns()
    {
        QFETCH(bool, clusterOn);
        QFETCH(int, zoom);
        QFETCH(bool, clustered);
        OverlayManager manager(nullptr, m_categories.get());
        QAbstractItemModelTester tester(manager.overlayClusters());
        auto *overlay = new RecordingOverlay(9201);
        manager.overlaysSource()->append(overlay);
        manager.loadOverlay(overlay);
        QList<TestPoint *> points;
        for (int i = 0; i < 3; ++i)
            points << overlay->addPoint(47.0 + i * 0.00001, 11.0);
        TestPoint *far = overlay->addPoint(48.0, 12.0);
        for (TestPoint *point : points)
            point->update_childOfCluster(true);
        GlobalSettings::instance()->set_clusterOverlays(clusterOn);
        manager.set_currentZoomLevel(zoom);
        QVERIFY(QMetaObject::invokeMethod(&manager, "clusterOverlaysInternal"));

        QCOMPARE(manager.overlayClusters()->count(), clustered ? 1 : 0);
        if (clustered)
            QCOMPARE(manager.overlayClusters()->at(0)->childCount(), 3);
        for (TestPoint *point : points)
            QCOMPARE(point->childOfCluster(), clustered);
        QCOMPARE(far->childOfCluster(), false);
    }

    // Two points at one position: only the first takes part; the second keeps its mark. A
    // cluster found again keeps its object and row; a changed cluster only its count.
    void clusterReuseAndDuplicates()
    {
        GlobalSettings::instance()->set_clusterOverlays(true);
        OverlayManager manager(nullptr, m_categories.get());
        QAbstractItemModelTester tester(manager.overlayClusters());
        auto *overlay = new RecordingOverlay(9301);
        manager.overlaysSource()->append(overlay);
        manager.loadOverlay(overlay);
        manager.set_currentZoomLevel(15);
        overlay->addPoint(47.0, 11.0);
        overlay->addPoint(47.0001, 11.0);
        TestPoint *twin = overlay->addPoint(47.0001, 11.0);
        QVERIFY(QMetaObject::invokeMethod(&manager, "clusterOverlaysInternal"));
        QCOMPARE(manager.overlayClusters()->count(), 1);
        QPointer<OverlayCluster> cluster = manager.overlayClusters()->at(0);
        QCOMPARE(cluster->childCount(), 2);
        QCOMPARE(twin->childOfCluster(), false);

        overlay->addPoint(47.0002, 11.0);
        QSignalSpy removed(manager.overlayClusters(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(manager.overlayClusters(), &QAbstractItemModel::rowsInserted);
        QVERIFY(QMetaObject::invokeMethod(&manager, "clusterOverlaysInternal"));
        QCOMPARE(manager.overlayClusters()->count(), 1);
        QCOMPARE(manager.overlayClusters()->at(0), cluster.data());
        QCOMPARE(cluster->childCount(), 3);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(twin->childOfCluster(), false);

        // A lonely point far away never appears as a cluster of one.
        overlay->addPoint(40.0, 5.0);
        QVERIFY(QMetaObject::invokeMethod(&manager, "clusterOverlaysInternal"));
        QCOMPARE(manager.overlayClusters()->count(), 1);
    }

    void unloadAllOverlays()
    {
        OverlayManager manager(nullptr, m_categories.get());
        QList<RecordingOverlay *> overlays;
        QList<std::shared_ptr<QSignalSpy>> removals;
        for (qlonglong id : {9401, 9402, 9403}) {
            auto *overlay = new RecordingOverlay(id);
            manager.overlaysSource()->append(overlay);
            manager.loadOverlay(overlay);
            overlay->addPoint(47.0, 11.0);
            overlays << overlay;
            removals << std::make_shared<QSignalSpy>(overlay, &AbstractOverlay::removeFromMap);
        }
        QCOMPARE(GlobalSettings::instance()->loadedOverlayIds().size(), 3);
        manager.unloadAllOverlays();
        QVERIFY(GlobalSettings::instance()->loadedOverlayIds().isEmpty());
        for (int i = 0; i < overlays.size(); ++i) {
            QCOMPARE(removals.at(i)->count(), 1);
            QCOMPARE(overlays.at(i)->loadedInMapType(), AbstractOverlay::LT_Unloaded);
            QCOMPARE(overlays.at(i)->rawOverlays()->count(), 0);
        }
    }

    // One valid file: toast, stored, shown, announced as the last one, back after a restart.
    void importValidFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("alps.poi"));
        QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql")));
        qlonglong id = -1;
        {
            OverlayManager manager(nullptr, m_categories.get());
            const int before = manager.overlaysSource()->count();
            QSignalSpy progress(&manager, &OverlayManager::showProgressDialog);
            QSignalSpy toast(&manager, &OverlayManager::showToast);
            QSignalSpy imported(&manager, &OverlayManager::overlayImported);
            QSignalSpy finished(&manager, &OverlayManager::overlayImportFinished);
            manager.importOverlayAsync(file, true);
            QCOMPARE(progress.count(), 1);
            QVERIFY(finished.wait(20000));
            QCOMPARE(toast.count(), 1);
            QCOMPARE(toast.first().at(0).toString(), Translator::instance()->strFinishedImporting());
            QCOMPARE(imported.count(), 1);
            QCOMPARE(imported.first().at(1).toBool(), true);
            QCOMPARE(manager.overlaysSource()->count(), before + 1);
            auto *overlay = qobject_cast<MapsforgePoiOverlay *>(imported.first().at(0).value<AbstractOverlay *>());
            QVERIFY(overlay);
            QCOMPARE(overlay->name(), QStringLiteral("alps"));
            QCOMPARE(overlay->filename(), QFileInfo(file).absoluteFilePath());
            QVERIFY(overlay->dbRowId() > 0);
            QCOMPARE(overlay->loadedInMapType(), AbstractOverlay::LT_Loaded);
            id = overlay->dbRowId();
            QVERIFY(GlobalSettings::instance()->loadedOverlayIds().contains(QVariant::fromValue(id)));
            QCOMPARE(finished.first().at(1).value<QList<AbstractOverlay *>>().size(), 1);
        }
        OverlayManager restarted(nullptr, m_categories.get());
        restarted.initialize();
        AbstractOverlay *back = restarted.overlaysSource()->getOverlayWithId(id);
        QVERIFY(back);
        QCOMPARE(back->loadedInMapType(), AbstractOverlay::LT_Loaded);
        restarted.unloadOverlay(back);
        restarted.deleteOverlay(back);
    }

    // A failing file: the error names it, nothing is listed and nothing stored. An empty
    // list only shows the toast.
    void importFailures_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("failing");
        QTest::newRow("invalid") << QStringList{"broken.poi"} << "broken.poi";
        QTest::newRow("valid, then invalid") << QStringList{"good.poi", "broken.poi"} << "broken.poi";
        QTest::newRow("missing") << QStringList{"missing.poi"} << "missing.poi";
        QTest::newRow("empty list") << QStringList{} << QString();
    }

    void importFailures()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, failing);
        if (!QFile::exists(m_dir.filePath(QStringLiteral("good.poi"))))
            QVERIFY(poitest::createFile(m_dir.filePath(QStringLiteral("good.poi")), QStringLiteral("poi_v2.sql")));
        QFile broken(m_dir.filePath(QStringLiteral("broken.poi")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a database");
        broken.close();
        QStringList files;
        for (const QString &name : names)
            files << m_dir.filePath(name);

        OverlayManager manager(nullptr, m_categories.get());
        const int listed = manager.overlaysSource()->count();
        const QList<AbstractOverlay *> storedBefore = m_database->loadOverlays();
        QSignalSpy message(&manager, &OverlayManager::showMessageDialog);
        QSignalSpy toast(&manager, &OverlayManager::showToast);
        QSignalSpy imported(&manager, &OverlayManager::overlayImported);
        QSignalSpy finished(&manager, &OverlayManager::overlayImportFinished);
        manager.importOverlaysAsync(files, true);
        QVERIFY(finished.wait(20000));
        QCOMPARE(imported.count(), 0);
        QCOMPARE(manager.overlaysSource()->count(), listed);
        const QList<AbstractOverlay *> storedAfter = m_database->loadOverlays();
        QCOMPARE(storedAfter.size(), storedBefore.size());
        qDeleteAll(storedBefore);
        qDeleteAll(storedAfter);
        if (failing.isEmpty()) {
            QCOMPARE(message.count(), 0);
            QCOMPARE(toast.count(), 1);
        } else {
            QCOMPARE(toast.count(), 0);
            QCOMPARE(message.count(), 1);
            QCOMPARE(message.first().at(0).toString(), Translator::instance()->strError());
            QCOMPARE(message.first().at(1).toString(),
                     Translator::instance()->strErrorLoadingOverlayFile().arg(failing));
        }
    }

    // A POI file is removed only inside the data folder; a bookmark overlay loses its
    // stored bookmarks.
    void deleteOverlays()
    {
        OverlayManager manager(nullptr, m_categories.get());
        const QString root = GlobalSettings::instance()->appRootPath();
        QVERIFY(QDir().mkpath(root));
        const QString inside = QDir(root).filePath(QStringLiteral("inside.poi"));
        const QString outside = m_dir.filePath(QStringLiteral("outside.poi"));
        for (const QString &file : {inside, outside}) {
            QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql")));
            auto *overlay = new MapsforgePoiOverlay();
            overlay->update_filename(file);
            QVERIFY(m_database->saveOverlay(overlay));
            manager.overlaysSource()->append(overlay);
            const int listed = manager.overlaysSource()->count();
            manager.deleteOverlay(overlay);
            QCOMPARE(manager.overlaysSource()->count(), listed - 1);
        }
        QVERIFY(!QFile::exists(inside));
        QVERIFY(QFile::exists(outside));

        BookmarkOverlay *bookmarks = manager.createBookmarkOverlay(QStringLiteral("Tours"));
        QVERIFY(bookmarks->dbRowId() > 0);
        auto *wp = new TrackWaypoint(QGeoCoordinate(47.0, 11.0));
        QVERIFY(m_database->saveOverlayWaypoint(wp, bookmarks->dbRowId()));
        delete wp;
        const qlonglong id = bookmarks->dbRowId();
        manager.deleteOverlay(bookmarks);
        const QList<TrackWaypoint *> left = m_database->loadOverlayWaypoints(id, 0, QGeoShape(), QString());
        QCOMPARE(left.size(), 0);
    }

    // A drag to the position the item already has still stores it; the altitude stays.
    void dragStoresAlsoAnUnchangedPosition()
    {
        OverlayManager manager(nullptr, m_categories.get());
        BookmarkOverlay *overlay = manager.createBookmarkOverlay(QStringLiteral("Drag"));
        TrackWaypoint wp(QGeoCoordinate(47.0, 11.0, 1200));
        QVERIFY(m_database->saveOverlayWaypoint(&wp, overlay->dbRowId()));
        wp.update_name(QStringLiteral("renamed"));
        manager.updateOverlayItemPosition(&wp, overlay, QGeoCoordinate(47.0, 11.0));
        QList<TrackWaypoint *> stored = m_database->loadOverlayWaypoints(overlay->dbRowId(), 0, QGeoShape(), QString());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first()->name(), QStringLiteral("renamed"));
        qDeleteAll(stored);

        manager.updateOverlayItemPosition(&wp, overlay, QGeoCoordinate(47.5, 11.5, 10));
        QCOMPARE(wp.position(), QGeoCoordinate(47.5, 11.5, 1200));
        manager.updateOverlayItemPosition(nullptr, overlay, QGeoCoordinate(1, 1));
        manager.updateOverlayItemPosition(&wp, nullptr, QGeoCoordinate(1, 1));
        QCOMPARE(wp.position(), QGeoCoordinate(47.5, 11.5, 1200));
    }

    void iconResolution_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null item") << "null"
                                   << "";
        QTest::newRow("own icon") << "own"
                                  << "qrc:/own.svg";
        QTest::newRow("bookmark category") << "category"
                                           << "cat.svg";
        QTest::newRow("deleted category: overlay's") << "deleted"
                                                     << "overlay.svg";
        QTest::newRow("no overlay category: default") << "default"
                                                      << "default";
        QTest::newRow("other kind: overlay's") << "other"
                                               << "overlay.svg";
    }

    void iconResolution()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        WaypointCategoryManager categories(nullptr);
        auto *category = new WaypointCategory(QStringLiteral("Huts"), QStringLiteral("cat.svg"));
        category->update_dbRowId(501);
        auto *overlayCategory = new WaypointCategory(QStringLiteral("Overlay"), QStringLiteral("overlay.svg"));
        overlayCategory->update_dbRowId(502);
        categories.sourceCategories()->append(category);
        categories.sourceCategories()->append(overlayCategory);
        OverlayManager manager(nullptr, &categories);
        if (expected == QLatin1String("default")) {
            GenericCategory *fallback = categories.getCategoryForId(-12345, true);
            auto *defaultCategory = qobject_cast<WaypointCategory *>(fallback);
            expected = defaultCategory ? defaultCategory->iconFile() : QString();
        }

        BookmarkOverlay bookmarks;
        bookmarks.update_wp_cat_id(kind == QLatin1String("default") ? 999 : 502);
        RecordingOverlay other(1);
        other.update_wp_cat_id(502);
        TrackWaypoint wp(QGeoCoordinate(47.0, 11.0));
        wp.update_wp_cat_id(kind == QLatin1String("category") ? 501 : 777);
        if (kind == QLatin1String("own"))
            wp.update_icon(QStringLiteral("qrc:/own.svg"));
        AbstractOverlay *overlay = kind == QLatin1String("other") ? static_cast<AbstractOverlay *>(&other) : &bookmarks;
        AbstractWaypoint *item = kind == QLatin1String("null") ? nullptr : &wp;
        QCOMPARE(manager.getIconForOverlayItem(item, overlay), expected);
        QCOMPARE(manager.getIconForOverlayItem(&wp, nullptr), QString());
    }

private:
    QTemporaryDir m_dir;
    QPointer<DatabaseManager> m_database;
    std::unique_ptr<WaypointCategoryManager> m_categories;
};

QTEST_MAIN(TestOverlayManager)
#include "tst_overlaymanager.moc"
