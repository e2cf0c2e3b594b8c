// The place search on the map page on the virtual display: Overlays > Search POI opens the
// search page; a search in a bookmark overlay lists the bookmark, choosing it moves the map
// there and its marker stays with its pop-up; the online search (on the loopback server)
// lists its places by distance; a POI file's options open its category page for searching.

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "../mapsforge/poi/poitestfiles.h"
#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "maps/mapmanager.h"
#include "search/abstractsearchprovider.h"
#include "search/poisearchmanager.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"
#include "support/mainpagesession.h"
#include "support/menutexts.h"
#include "support/testwait.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"

namespace {

const QGeoCoordinate START(48.2082, 16.3738);
const QGeoCoordinate HUT(47.4, 11.3);

} // namespace

class TestPoiSearchPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_server.isListening());
        OnlineServiceTable::setTestServer(m_server.url("/"));
        GlobalSettings::instance()->set_searchHistory(QStringList());
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_search = m_session.manager()->poiSearchManager();
        m_window = qobject_cast<QQuickWindow *>(m_session.engine().rootObjects().first());
        QVERIFY(m_window);
        OverlayManager *overlays = m_session.manager()->overlayManager();

        BookmarkOverlay *bookmarks = overlays->createBookmarkOverlay(QStringLiteral("Summer tours"));
        TrackWaypoint hut(HUT);
        hut.update_name(QStringLiteral("Lakeside hut"));
        QVERIFY(DatabaseManager::instance()->saveOverlayWaypoint(&hut, bookmarks->dbRowId()));

        const QString file = m_dir.filePath(QStringLiteral("valley.poi"));
        QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql")));
        QSignalSpy imported(overlays, &OverlayManager::overlayImported);
        overlays->importOverlayAsync(file, false);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("progressDialog")), 20000);

        m_map = m_page->findChild<QQuickItem *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        m_map->setProperty("center", QVariant::fromValue(START));
        m_map->setProperty("zoomLevel", 14);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // The menu entry opens the page; the bookmark is found and chosen; the map moves to it and
    // its marker shows, with its pop-up of four entries.
    void searchABookmark()
    {
        MenuInfoItem *entry = menuEntry(m_session.manager()->topMenus(), Translator::instance()->strSearchPOI());
        QVERIFY(entry);
        entry->trigger();
        m_searchPage = mainpagetest::currentPage(m_session.engine());
        QVERIFY(m_searchPage);
        QCOMPARE(m_searchPage->objectName(), QStringLiteral("poiSearchPage"));

        chooseProvider(QStringLiteral("Summer tours"));
        search(QStringLiteral("Lakeside"));
        QList<QQuickItem *> rows;
        QTRY_COMPARE_WITH_TIMEOUT((rows = resultRows()).size(), 1, 15000);
        QCOMPARE(rowName(rows.first()), QStringLiteral("Lakeside hut"));
        m_session.saveScreenshot(QStringLiteral("poi-search-bookmark.png"));

        QVERIFY(QMetaObject::invokeMethod(rows.first(), "clicked"));
        MapManager *maps = m_session.manager()->mapManager();
        QTRY_VERIFY_WITH_TIMEOUT(maps->mapCenter().distanceTo(HUT) < 50, 15000);

        // The results stay on the map once the page is gone.
        closeSearchPage();
        QQuickItem *hutMarker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hutMarker = marker(QStringLiteral("Lakeside hut"))), 15000);
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, mainpagetest::markerCentre(hutMarker));
        QObject *menu = m_page->findChild<QObject *>(QStringLiteral("searchResultMenu"));
        QTRY_VERIFY_WITH_TIMEOUT(menu->property("visible").toBool(), 15000);
        const Translator *texts = Translator::instance();
        QCOMPARE(menutest::titles(m_search->mapPopupMenuEntries()),
                 QStringList({texts->strDetails(), texts->strMoveMapHere(), texts->strClearSearchResults(),
                              texts->strNavigateHere()}));
        m_session.saveScreenshot(QStringLiteral("poi-search-marker-menu.png"));
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(m_search->mapPopupMenuEntries()->count(), 0);
        QCOMPARE(GlobalSettings::instance()->searchHistory(), QStringList({"Lakeside"}));
    }

    // The online search lists the places of the service, nearest to the map centre first.
    void searchOnline()
    {
        QJsonArray places;
        places.append(QJsonObject{{"display_name", "Stephansplatz, Wien"}, {"lat", "48.2085"}, {"lon", "16.3721"}});
        places.append(QJsonObject{{"display_name", "Stephansplatz, Salzburg"}, {"lat", "47.8"}, {"lon", "13.04"}});
        places.append(QJsonObject{{"display_name", "Stephansplatz, Linz"}, {"lat", "48.3"}, {"lon", "14.29"}});
        m_server.setResponse(QStringLiteral("/nominatim/search"),
                             FakeHttpResponse::ok(QJsonDocument(places).toJson(), "application/json"));
        m_session.manager()->mapManager()->set_mapCenter(START);
        m_map->setProperty("center", QVariant::fromValue(START));
        openSearchPage();
        chooseProvider(m_search->providersSource()->at(0)->name());
        search(QStringLiteral("Stephansplatz"));
        QList<QQuickItem *> rows;
        QTRY_COMPARE_WITH_TIMEOUT((rows = resultRows()).size(), 3, 20000);
        QStringList names;
        for (QQuickItem *row : rows)
            names << rowName(row);
        QCOMPARE(names, QStringList({"Stephansplatz, Wien", "Stephansplatz, Linz", "Stephansplatz, Salzburg"}));
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("progressDialog")), 20000);
        m_session.saveScreenshot(QStringLiteral("poi-search-online.png"));
        QCOMPARE(GlobalSettings::instance()->searchHistory(), QStringList({"Stephansplatz", "Lakeside"}));
        QCOMPARE(GlobalSettings::instance()->lastPoiSearchProviderId(),
                 m_search->providersSource()->at(0)->getProviderId());
        closeSearchPage();
    }

    // Names that hold markup are shown as the text they are: an image tag loads nothing, a
    // font or link tag restyles nothing.
    void markupNamesStayText()
    {
        const QString image = QStringLiteral("<img src=\"%1\">A").arg(m_server.url("/x.png").toString());
        const QString font = QStringLiteral("<font color=\"red\" size=\"7\">B</font>");
        const QString link = QStringLiteral("<a href=\"http://127.0.0.1:9/\">C</a>");
        QJsonArray places;
        places.append(QJsonObject{{"display_name", image}, {"lat", "48.2085"}, {"lon", "16.3721"}});
        places.append(QJsonObject{{"display_name", font}, {"lat", "48.3"}, {"lon", "14.29"}});
        places.append(QJsonObject{{"display_name", link}, {"lat", "47.8"}, {"lon", "13.04"}});
        m_server.setResponse(QStringLiteral("/nominatim/search"),
                             FakeHttpResponse::ok(QJsonDocument(places).toJson(), "application/json"));
        m_server.setResponse(QStringLiteral("/x.png"), FakeHttpResponse::ok("not an image", "image/png"));
        m_session.manager()->mapManager()->set_mapCenter(START);
        m_map->setProperty("center", QVariant::fromValue(START));
        openSearchPage();
        chooseProvider(m_search->providersSource()->at(0)->name());
        search(QStringLiteral("Markup"));
        QList<QQuickItem *> rows;
        QTRY_COMPARE_WITH_TIMEOUT((rows = resultRows()).size(), 3, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("progressDialog")), 20000);
        QTest::qWait(500);
        QStringList names;
        rows = resultRows();
        QCOMPARE(rows.size(), 3);
        for (QQuickItem *row : rows) {
            auto *label = row->findChild<QQuickItem *>(QStringLiteral("poiSearchResultName"));
            names << label->property("text").toString();
            QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(names, QStringList({image, font, link}));
        QCOMPARE(m_server.requestCount(QStringLiteral("/x.png")), 0);
        closeSearchPage();
    }

    // The options of a POI file's provider open its category page for searching.
    void poiFileOptions()
    {
        openSearchPage();
        chooseProvider(QStringLiteral("valley"));
        auto *options = m_searchPage->findChild<QQuickItem *>(QStringLiteral("poiSearchProviderOptions"));
        TRY_VERIFY(options->isVisible());
        QVERIFY(QMetaObject::invokeMethod(options, "clicked"));
        QPointer<QQuickItem> categories = mainpagetest::currentPage(m_session.engine());
        QVERIFY(categories);
        QCOMPARE(categories->objectName(), QStringLiteral("mapsforgePoiCategoryPage"));
        QCOMPARE(categories->property("forSearching").toBool(), true);
    }

private:
    static MenuInfoItem *menuEntry(MenuInfoItemList *menu, const QString &title)
    {
        for (int i = 0; menu && i < menu->count(); ++i) {
            MenuInfoItem *item = menu->at(i);
            if (item->title() == title)
                return item;
            if (MenuInfoItem *found = menuEntry(item->subMenus(), title))
                return found;
        }
        return nullptr;
    }

    void openSearchPage()
    {
        emit m_session.manager()->showPoiSearchPage();
        m_searchPage = mainpagetest::currentPage(m_session.engine());
        QVERIFY(m_searchPage);
        QCOMPARE(m_searchPage->objectName(), QStringLiteral("poiSearchPage"));
    }

    void closeSearchPage()
    {
        auto *back = m_searchPage->findChild<QQuickItem *>(QStringLiteral("poiSearchBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            m_search->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(m_searchPage.isNull());
    }

    // Picks the provider of that name in the page's choice, as a user would.
    void chooseProvider(const QString &name)
    {
        int row = -1;
        for (int i = 0; i < m_search->providers()->rowCount(); ++i) {
            if (m_search->providers()->get(i)->name() == name)
                row = i;
        }
        QVERIFY2(row >= 0, qPrintable(name));
        auto *choice = m_searchPage->findChild<QQuickItem *>(QStringLiteral("poiSearchProvider"));
        QVERIFY(QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, row)));
        QCOMPARE(m_search->sortedProviderIndex(), row);
        QCOMPARE(choice->property("currentText").toString(), name);
    }

    void search(const QString &text)
    {
        m_searchPage->findChild<QQuickItem *>(QStringLiteral("poiSearchText"))->setProperty("text", text);
        QVERIFY(QMetaObject::invokeMethod(m_searchPage->findChild<QQuickItem *>(QStringLiteral("poiSearchButton")),
                                          "clicked"));
    }

    QList<QQuickItem *> resultRows() const
    {
        auto *view = m_searchPage->findChild<QQuickItem *>(QStringLiteral("poiSearchResults"));
        return mainpagetest::listRows(view, QStringLiteral("poiSearchResult"));
    }

    static QString rowName(QQuickItem *row)
    {
        return row->findChild<QQuickItem *>(QStringLiteral("poiSearchResultName"))->property("text").toString();
    }

    QQuickItem *marker(const QString &name) const
    {
        return mainpagetest::mapMarker(m_map, QStringLiteral("searchResult"), name);
    }

    QObject *openPopup(const QString &name) const { return mainpagetest::openPopup(m_page, name); }

    FakeHttpServer m_server;
    QTemporaryDir m_dir;
    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    QQuickItem *m_map = nullptr;
    QQuickWindow *m_window = nullptr;
    PoiSearchManager *m_search = nullptr;
    QPointer<QQuickItem> m_searchPage;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestPoiSearchPageQml)

#include "tst_poisearchpageqml.moc"
