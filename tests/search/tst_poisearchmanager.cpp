// The place search manager with real providers: the online search against the loopback
// server, a bookmark overlay and a POI overlay of the fixture. The provider list and its
// selection across rebuilds, the search history kept in the settings, searches and their
// appended answers, the map pop-up of a result and the top menu.

#include <QAbstractItemModelTester>
#include <QGeoRectangle>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../waypoints/waypointtestdatabase.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "mapsforge/poi/poitestfiles.h"
#include "search/abstractpoisearchprovider.h"
#include "search/abstractsearchproviderlist.h"
#include "search/poisearchmanager.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"
#include "support/menutexts.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"

namespace {

const QString SEARCH_PATH = QStringLiteral("/nominatim/search");
const QGeoCoordinate INNSBRUCK(47.2692, 11.4041);

// The manager the overlay manager hands its pages to: the bookmark editor asks it for its form.
class PageHost : public AbstractManager
{
    Q_OBJECT

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

QByteArray places(const QList<QPair<QString, QGeoCoordinate>> &found)
{
    QJsonArray array;
    for (const auto &place : found) {
        array.append(QJsonObject{{"display_name", place.first},
                                 {"lat", QString::number(place.second.latitude())},
                                 {"lon", QString::number(place.second.longitude())}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The names of the rows of a list or of a sorted view, in row order.
template<typename List>
QStringList namesOf(const List *list)
{
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
        names << list->get(row)->property("name").toString();
    return names;
}

} // namespace

class TestPoiSearchManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartSelectsRowZero();
    void lastProviderSelectedAfterRebuild();
    void rebuildFollowsTheOverlays();
    void history_data();
    void history();
    void storedHistoryIsBounded();
    void nullProvider();
    void onlineSearch_data();
    void onlineSearch();
    void answersAreAppended();
    void poiOverlaySearchAndOptions();
    void providerForId();
    void gotoWaypoint_data();
    void gotoWaypoint();
    void bookmarkResultPopup();
    void onlineResultPopup();
    void clearSearchResults();

private:
    // A bookmark overlay of the overlay manager whose searches find the given names.
    BookmarkOverlay *addBookmarks(const QString &overlayName, const QStringList &names);
    // Searches with the online provider and waits for its answer.
    void searchOnline(const QString &pattern, const QGeoShape &box = QGeoShape());
    AbstractSearchProvider *providerNamed(const QString &name) const;

    FakeHttpServer m_server;
    QTemporaryDir m_dir;
    DatabaseManager *m_database = nullptr;
    QString m_poiFile;
    std::unique_ptr<WaypointCategoryManager> m_categories;
    std::unique_ptr<PageHost> m_host;
    std::unique_ptr<OverlayManager> m_overlays;
    std::unique_ptr<PoiSearchManager> m_manager;
};

void TestPoiSearchManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // POI names follow the language.
    QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
    qRegisterMetaType<ProgressObject *>();
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    qRegisterMetaType<MapsforgePoiOverlay *>();
    qRegisterMetaType<QList<AbstractWaypoint *>>();
    QVERIFY(m_server.isListening());
    OnlineServiceTable::setTestServer(m_server.url("/"));
    m_database = openSharedTestDatabase(m_dir);
    QVERIFY(m_database);
    m_categories = std::make_unique<WaypointCategoryManager>(m_database);
    m_poiFile = m_dir.filePath("alps.poi");
    QVERIFY(poitest::createFile(m_poiFile, "poi_v2.sql"));
}

void TestPoiSearchManager::init()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->loadedOverlayIdsRef().clear();
    settings->update_lastPoiSearchProviderId(0);
    settings->set_searchHistory(QStringList());
    settings->set_lastSearchTerm(QString());
    settings->set_maxSearchResults(20);
    settings->set_desktopWindowMode(true);
    m_server.clearRequests();
    m_server.setResponse(SEARCH_PATH, FakeHttpResponse::ok("[]", "application/json"));
    m_host = std::make_unique<PageHost>();
    m_overlays = std::make_unique<OverlayManager>(m_host.get(), m_categories.get());
    // Overlays of earlier tests stay in the database: every test starts without bookmark overlays.
    QList<AbstractOverlay *> bookmarkOverlays;
    for (int i = 0; i < m_overlays->overlaysSource()->count(); ++i) {
        if (m_overlays->overlaysSource()->at(i)->overlayType() == AbstractOverlay::ET_Bookmark)
            bookmarkOverlays << m_overlays->overlaysSource()->at(i);
    }
    for (AbstractOverlay *overlay : bookmarkOverlays)
        m_overlays->deleteOverlay(overlay);
    m_manager = std::make_unique<PoiSearchManager>(m_overlays.get());
    // As the application manager wires it.
    connect(m_overlays->overlaysSource(), &QQmlObjectListModelBase::countChanged, m_manager.get(),
            &PoiSearchManager::reloadSearchProviders);
}

void TestPoiSearchManager::cleanup()
{
    m_manager.reset();
    m_overlays.reset();
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BookmarkOverlay *TestPoiSearchManager::addBookmarks(const QString &overlayName, const QStringList &names)
{
    BookmarkOverlay *overlay = m_overlays->createBookmarkOverlay(overlayName);
    if (!overlay)
        return nullptr;
    overlay->setWaypointLoader([names](qlonglong, int, const QGeoShape &, const QString &) {
        QList<TrackWaypoint *> found;
        for (int i = 0; i < names.size(); ++i) {
            auto *waypoint = new TrackWaypoint(QGeoCoordinate(47.0 + i, 11.0));
            waypoint->update_name(names.at(i));
            found.append(waypoint);
        }
        return found;
    });
    return overlay;
}

void TestPoiSearchManager::searchOnline(const QString &pattern, const QGeoShape &box)
{
    QSignalSpy finished(m_manager.get(), &PoiSearchManager::searchFinished);
    m_manager->searchAsync(pattern, m_manager->providersSource()->at(0), box);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
}

AbstractSearchProvider *TestPoiSearchManager::providerNamed(const QString &name) const
{
    for (int i = 0; i < m_manager->providersSource()->count(); ++i) {
        if (m_manager->providersSource()->at(i)->name() == name)
            return m_manager->providersSource()->at(i);
    }
    return nullptr;
}

// Without a stored provider the first row is selected, with its signal; the online provider
// is always there.
void TestPoiSearchManager::firstStartSelectsRowZero()
{
    QCOMPARE(m_manager->sortedProviderIndex(), 0);
    QCOMPARE(m_manager->providersSource()->count(), 1);
    QVERIFY(m_manager->providersSource()->at(0)->isOnline());
    QVERIFY(m_manager->providersSource()->at(0)->getProviderId() < 0);

    m_manager->set_sortedProviderIndex(-1);
    QSignalSpy selected(m_manager.get(), &PoiSearchManager::sortedProviderIndexChanged);
    m_manager->reloadSearchProviders();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(0).toInt(), 0);
    QCOMPARE(m_manager->sortedProviderIndex(), 0);
    QCOMPARE(m_manager->waypoints()->sortType(), SortedAbstractWaypointList::ST_DistanceFromLocation);
    QAbstractItemModelTester providers(m_manager->providers(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester results(m_manager->waypoints(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// The provider of the last search is selected again, by its row in the sorted view, whatever
// the names of the others.
void TestPoiSearchManager::lastProviderSelectedAfterRebuild()
{
    addBookmarks(QStringLiteral("Aaa huts"), {});
    addBookmarks(QStringLiteral("Zzz peaks"), {});
    AbstractSearchProvider *online = m_manager->providersSource()->at(0);
    QCOMPARE(namesOf(m_manager->providers()), QStringList({"Aaa huts", online->name(), "Zzz peaks"}));

    searchOnline(QStringLiteral("Hall"));
    QCOMPARE(GlobalSettings::instance()->lastPoiSearchProviderId(), online->getProviderId());
    m_manager->set_sortedProviderIndex(0);
    m_manager->reloadSearchProviders();
    QCOMPARE(m_manager->sortedProviderIndex(), 1);

    AbstractSearchProvider *peaks = providerNamed(QStringLiteral("Zzz peaks"));
    m_manager->searchAsync(QStringLiteral("Hall"), peaks);
    m_manager->reloadSearchProviders();
    QCOMPARE(m_manager->sortedProviderIndex(), 2);

    // The next start selects it again.
    PoiSearchManager next(m_overlays.get());
    QCOMPARE(next.sortedProviderIndex(), 2);
    QCOMPARE(next.providers()->get(2)->name(), QStringLiteral("Zzz peaks"));
}

// An overlay added or removed rebuilds the providers; overlays that cannot be searched give none.
void TestPoiSearchManager::rebuildFollowsTheOverlays()
{
    const int overlays = m_overlays->overlaysSource()->count();
    QVERIFY(overlays >= 1); // the drinking-water overlay, which cannot be searched
    QCOMPARE(m_manager->providersSource()->count(), 1);

    BookmarkOverlay *bookmarks = addBookmarks(QStringLiteral("Huts"), {});
    QVERIFY(bookmarks);
    QCOMPARE(m_manager->providersSource()->count(), 2);
    QPointer<AbstractSearchProvider> old = m_manager->providersSource()->at(1);
    QCOMPARE(old->name(), QStringLiteral("Huts"));
    QCOMPARE(old->getProviderId(), bookmarks->dbRowId());

    auto *poi = new MapsforgePoiOverlay();
    poi->update_dbRowId(9001);
    poi->update_name(QStringLiteral("Alps"));
    poi->update_filename(m_poiFile);
    m_overlays->overlaysSource()->append(poi);
    QCOMPARE(namesOf(m_manager->providersSource()),
             QStringList({m_manager->providersSource()->at(0)->name(), "Huts", "Alps"}));

    m_overlays->deleteOverlay(bookmarks);
    QCOMPARE(namesOf(m_manager->providersSource()), QStringList({m_manager->providersSource()->at(0)->name(), "Alps"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QVERIFY(m_manager->providersSource()->at(0)->parent() == m_manager.get());
}

void TestPoiSearchManager::history_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");

    QStringList ten;
    for (int i = 10; i >= 1; --i)
        ten << QStringLiteral("place %1").arg(i);
    QTest::newRow("empty") << QStringList() << "Hall" << QStringList({"Hall"});
    QTest::newRow("eleventh drops the oldest") << ten << "new" << (QStringList({"new"}) + ten.mid(0, 9));
    QTest::newRow("repeated moves to the front")
        << ten << "place 4" << (QStringList({"place 4"}) + ten.mid(0, 6) + ten.mid(7));
    QTest::newRow("case counts") << QStringList({"hall"}) << "Hall" << QStringList({"Hall", "hall"});
    QTest::newRow("empty text") << QStringList({"Hall"}) << "" << QStringList({"", "Hall"});
}

// Each search puts its text first, once; at most ten texts are kept.
void TestPoiSearchManager::history()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    BookmarkOverlay *bookmarks = addBookmarks(QStringLiteral("Huts"), {});
    GlobalSettings::instance()->set_searchHistory(stored);
    m_manager->searchAsync(pattern, m_manager->getProviderForId(bookmarks->dbRowId(), false));
    QCOMPARE(GlobalSettings::instance()->searchHistory(), expected);
    QCOMPARE(GlobalSettings::instance()->lastSearchTerm(), pattern);
    QCOMPARE(GlobalSettings::instance()->lastPoiSearchProviderId(), bookmarks->dbRowId());
}

// A history from the settings file is cut to ten texts of at most 200 characters, at the
// start and when settings are taken in later.
void TestPoiSearchManager::storedHistoryIsBounded()
{
    QStringList fifty;
    for (int i = 0; i < 50; ++i)
        fifty << QString(i == 0 ? 5000 : 5, QLatin1Char('a' + i % 26));
    m_manager.reset();
    GlobalSettings::instance()->set_searchHistory(fifty);
    m_manager = std::make_unique<PoiSearchManager>(m_overlays.get());
    QStringList expected = fifty.mid(0, 10);
    expected[0].truncate(200);
    QCOMPARE(GlobalSettings::instance()->searchHistory(), expected);

    GlobalSettings::instance()->set_searchHistory(fifty);
    QCOMPARE(GlobalSettings::instance()->searchHistory(), expected);
}

// A null provider empties the results and changes no setting.
void TestPoiSearchManager::nullProvider()
{
    addBookmarks(QStringLiteral("Huts"), {"Hut"});
    m_manager->searchAsync(QStringLiteral("Hut"), providerNamed(QStringLiteral("Huts")));
    QCOMPARE(m_manager->waypointsSource()->count(), 1);
    const QStringList history = GlobalSettings::instance()->searchHistory();
    const qlonglong lastId = GlobalSettings::instance()->lastPoiSearchProviderId();

    QSignalSpy finished(m_manager.get(), &PoiSearchManager::searchFinished);
    QTest::ignoreMessage(QtWarningMsg, "Invalid POI search provider");
    m_manager->searchAsync(QStringLiteral("other"), nullptr);
    QCOMPARE(m_manager->waypointsSource()->count(), 0);
    QCOMPARE(GlobalSettings::instance()->searchHistory(), history);
    QCOMPARE(GlobalSettings::instance()->lastSearchTerm(), QStringLiteral("Hut"));
    QCOMPARE(GlobalSettings::instance()->lastPoiSearchProviderId(), lastId);
    QCOMPARE(finished.count(), 0);
}

void TestPoiSearchManager::onlineSearch_data()
{
    QTest::addColumn<QGeoShape>("box");
    QTest::addColumn<QString>("viewbox");
    QTest::newRow("whole world") << QGeoShape() << "viewbox=-180,90,180,-90&bounded=1";
    QTest::newRow("visible region") << QGeoShape(QGeoRectangle(QGeoCoordinate(47.5, 11), QGeoCoordinate(47, 12)))
                                    << "viewbox=11,47.5,12,47&bounded=1";
}

// The online provider gets the limit of the settings and always a box; its places are sorted
// by their distance from the reference position.
void TestPoiSearchManager::onlineSearch()
{
    QFETCH(QGeoShape, box);
    QFETCH(QString, viewbox);
    GlobalSettings::instance()->set_maxSearchResults(7);
    m_server.setResponse(SEARCH_PATH, FakeHttpResponse::ok(places({{"Far", QGeoCoordinate(48.2, 16.4)},
                                                                   {"Near", QGeoCoordinate(47.27, 11.40)}}),
                                                           "application/json"));
    m_manager->update_referencePosition(INNSBRUCK);
    QSignalSpy progress(m_manager.get(), &AbstractManager::showProgressDialog);
    searchOnline(QStringLiteral("Wirt"), box);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(m_server.requestCount(SEARCH_PATH), 1);
    const QString query = m_server.requests().first().query;
    QVERIFY2(query.contains("limit=7&"), qPrintable(query));
    QVERIFY2(query.endsWith(viewbox), qPrintable(query));
    QCOMPARE(namesOf(m_manager->waypointsSource()), QStringList({"Far", "Near"}));
    QCOMPARE(namesOf(m_manager->waypoints()), QStringList({"Near", "Far"}));
    QVERIFY(m_manager->waypointsSource()->at(1)->distanceToLocation() < 1000);
}

// Every answer is appended; only the next search empties the list. An empty answer still ends
// with searchFinished. The provider of the first overlay made before the second overlay came
// (still waiting to be deleted) passes on no answer.
void TestPoiSearchManager::answersAreAppended()
{
    addBookmarks(QStringLiteral("Huts"), {"Hut", "Hut at the lake"});
    addBookmarks(QStringLiteral("Empty"), {});
    auto *huts = qobject_cast<AbstractPoiSearchProvider *>(providerNamed(QStringLiteral("Huts")));
    QSignalSpy finished(m_manager.get(), &PoiSearchManager::searchFinished);
    m_manager->searchAsync(QStringLiteral("Hut"), huts);
    QCOMPARE(finished.count(), 1);
    huts->searchAsync(QStringLiteral("Hut"), 5, QGeoShape());
    QCOMPARE(finished.count(), 2);
    QCOMPARE(namesOf(m_manager->waypointsSource()), QStringList({"Hut", "Hut at the lake", "Hut", "Hut at the lake"}));
    for (int i = 0; i < m_manager->waypointsSource()->count(); ++i)
        QCOMPARE(m_manager->waypointsSource()->at(i)->parent(), m_manager->waypointsSource());

    QPointer<AbstractWaypoint> first = m_manager->waypointsSource()->at(0);
    m_manager->searchAsync(QStringLiteral("Hut"), providerNamed(QStringLiteral("Empty")));
    QCOMPARE(finished.count(), 3);
    QCOMPARE(m_manager->waypointsSource()->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

// A POI file is searched on its worker; its options open the category editor for searching
// through the overlay manager.
void TestPoiSearchManager::poiOverlaySearchAndOptions()
{
    auto *poi = new MapsforgePoiOverlay();
    poi->update_dbRowId(9002);
    poi->update_name(QStringLiteral("Alps"));
    poi->update_filename(m_poiFile);
    m_overlays->overlaysSource()->append(poi);
    AbstractSearchProvider *alps = providerNamed(QStringLiteral("Alps"));
    QVERIFY(alps && alps->hasOptions());

    QSignalSpy editor(m_overlays.get(), &OverlayManager::showMapsforgeCategoryEditor);
    alps->showOptions();
    QCOMPARE(editor.count(), 1);
    QCOMPARE(editor.first().at(0).value<MapsforgePoiOverlay *>(), poi);
    QCOMPARE(editor.first().at(1).toBool(), true);

    QSignalSpy finished(m_manager.get(), &PoiSearchManager::searchFinished);
    m_manager->searchAsync(QStringLiteral("Cafe"), alps,
                           QGeoRectangle(QGeoCoordinate(48.1, 10.9), QGeoCoordinate(46.9, 12.1)));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(namesOf(m_manager->waypointsSource()), QStringList({QString::fromUtf8("Zentralcafé")}));
}

void TestPoiSearchManager::providerForId()
{
    BookmarkOverlay *bookmarks = addBookmarks(QStringLiteral("Huts"), {});
    AbstractSearchProvider *online = m_manager->providersSource()->at(0);
    QCOMPARE(m_manager->getProviderForId(bookmarks->dbRowId(), false)->name(), QStringLiteral("Huts"));
    QCOMPARE(m_manager->getProviderForId(online->getProviderId(), false), online);
    QCOMPARE(m_manager->getProviderForId(123456, false), nullptr);
    QCOMPARE(m_manager->getProviderForId(123456, true), online);
}

void TestPoiSearchManager::gotoWaypoint_data()
{
    QTest::addColumn<bool>("desktopWindowMode");
    QTest::addColumn<int>("closes");
    QTest::newRow("multi-window") << true << 0;
    QTest::newRow("single window") << false << 1;
}

// Going to a result moves the map; in one window the pages over the map close too.
void TestPoiSearchManager::gotoWaypoint()
{
    QFETCH(bool, desktopWindowMode);
    QFETCH(int, closes);
    GlobalSettings::instance()->set_desktopWindowMode(desktopWindowMode);
    TrackWaypoint result(INNSBRUCK);
    QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
    QSignalSpy closed(m_manager.get(), &AbstractManager::requestAllSubViewsClose);
    m_manager->gotoWaypoint(&result);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().at(0).value<QGeoCoordinate>(), INNSBRUCK);
    QCOMPARE(closed.count(), closes);
    m_manager->gotoWaypoint(nullptr);
    QCOMPARE(moved.count(), 1);
}

// A bookmark is one already: its pop-up offers four entries, each acting on the result.
void TestPoiSearchManager::bookmarkResultPopup()
{
    addBookmarks(QStringLiteral("Huts"), {"Hut"});
    m_manager->searchAsync(QStringLiteral("Hut"), providerNamed(QStringLiteral("Huts")));
    AbstractWaypoint *hut = m_manager->waypointsSource()->at(0);
    m_manager->createMapPopupMenuForListEntry(hut);
    const Translator *texts = Translator::instance();
    MenuInfoItemList *menu = m_manager->mapPopupMenuEntries();
    QCOMPARE(menutest::titles(menu), QStringList({texts->strDetails(), texts->strMoveMapHere(),
                                                  texts->strClearSearchResults(), texts->strNavigateHere()}));
    for (int i = 0; i < menu->count(); ++i) {
        QVERIFY(menu->at(i)->visible());
        QCOMPARE(menu->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
    }

    QSignalSpy details(m_manager.get(), &AbstractManager::showMessageDialog);
    QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
    QSignalSpy navigate(m_manager.get(), &AbstractManager::requestNavigateTo);
    menu->at(0)->trigger();
    menu->at(1)->trigger();
    menu->at(3)->trigger();
    QCOMPARE(details.count(), 1);
    QCOMPARE(details.first(), QVariantList({texts->strDetails(), QStringLiteral("Hut")}));
    QCOMPARE(moved.first().at(0).value<QGeoCoordinate>(), hut->position());
    QCOMPARE(navigate.first().at(0).value<QGeoCoordinate>(), hut->position());

    m_manager->mapPopupMenuClosed();
    QCOMPARE(menu->count(), 0);
}

// An online result can be added as a bookmark, fourth entry of five: the bookmark editor opens
// on a copy of it.
void TestPoiSearchManager::onlineResultPopup()
{
    addBookmarks(QStringLiteral("Huts"), {});
    m_server.setResponse(SEARCH_PATH, FakeHttpResponse::ok(places({{"Gasthof Stern", INNSBRUCK}}), "application/json"));
    searchOnline(QStringLiteral("Stern"));
    AbstractWaypoint *result = m_manager->waypointsSource()->at(0);
    m_manager->createMapPopupMenuForListEntry(result);
    const Translator *texts = Translator::instance();
    MenuInfoItemList *menu = m_manager->mapPopupMenuEntries();
    QCOMPARE(menutest::titles(menu),
             QStringList({texts->strDetails(), texts->strMoveMapHere(), texts->strClearSearchResults(),
                          texts->strAddAsBookmark(), texts->strNavigateHere()}));

    QSignalSpy editor(m_host.get(), &AbstractManager::showFieldEdit);
    menu->at(3)->trigger();
    QCOMPARE(editor.count(), 1);
    QCOMPARE(editor.first().at(0).toString(), texts->strAddBookmark());
    emit editor.first().at(1).value<GenericFieldList *>()->cancel();
    QCOMPARE(m_manager->waypointsSource()->count(), 1);
}

// The top menu's entry clears at once; the pop-up's entry 100 ms later, once the pop-up is gone.
void TestPoiSearchManager::clearSearchResults()
{
    addBookmarks(QStringLiteral("Huts"), {"Hut", "Hut at the lake"});
    AbstractSearchProvider *huts = providerNamed(QStringLiteral("Huts"));
    m_manager->searchAsync(QStringLiteral("Hut"), huts);
    QCOMPARE(menutest::titles(m_manager->topMenus()), QStringList({Translator::instance()->strClearSearchResults()}));
    m_manager->topMenus()->at(0)->trigger();
    QCOMPARE(m_manager->waypointsSource()->count(), 0);

    m_manager->searchAsync(QStringLiteral("Hut"), huts);
    m_manager->createMapPopupMenuForListEntry(m_manager->waypointsSource()->at(0));
    m_manager->mapPopupMenuEntries()->at(2)->trigger();
    m_manager->mapPopupMenuClosed();
    QCOMPARE(m_manager->waypointsSource()->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->waypointsSource()->count(), 0, 15000);
}

QTEST_MAIN(TestPoiSearchManager)
#include "tst_poisearchmanager.moc"
