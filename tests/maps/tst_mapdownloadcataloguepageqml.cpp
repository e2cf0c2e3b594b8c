// The map download catalogue page on the virtual display, opened as a user opens it (the
// map page's More > Download maps, then Internal maps) against a catalogue served on the
// loopback address: it lists the maps with their sizes and regions, its search field narrows
// the list, a click downloads the map and imports it; with no address set it says so at once.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "maps/builtinmaps.h"
#include "maps/internalmapdownloadmanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "online/backgroundfiledownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/fakehttpserver.h"
#include "support/mainpagesession.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

class TestMapDownloadCataloguePageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<FileDownloadInfo>();
        // The built-in OpenStreetMap map asks the loopback discard port, which has no tiles.
        setBuiltInOsmTileServerForTests(QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(m_server.isListening());
        QVERIFY(m_session.start());
        m_manager = m_session.manager();
        m_maps = m_manager->mapManager();
        QVERIFY(m_maps);
    }

    void cleanupTestCase()
    {
        m_session.stop();
        setBuiltInOsmTileServerForTests(QString());
    }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // With no address the page opens and the message that asks for one shows at once.
    void noAddressSaysSo()
    {
        GlobalSettings::instance()->set_mapDownloadCatalogueUrl(QString());
        QPointer<QQuickItem> page = openCataloguePage();
        QVERIFY(page);
        QPointer<QObject> message;
        TRY_VERIFY((message = mainpagetest::openPopup(m_session.page(), QStringLiteral("messageDialog"))) != nullptr);
        Translator *t = Translator::instance();
        QCOMPARE(message->property("title").toString(), t->strError());
        QCOMPARE(message->property("messageText").toString(), t->strMapCatalogueAddressNotSet());
        m_session.saveScreenshot(QStringLiteral("map-catalogue-no-address.png"));
        QCOMPARE(m_server.requests().size(), 0);
        QVERIFY(QMetaObject::invokeMethod(message, "accept"));
        TRY_VERIFY(message.isNull());
        closePages(page);
    }

    // The served maps with their sizes and regions, in catalogue order; the search narrows
    // them; a click downloads the file into the offline-maps folder.
    void listsSearchesAndDownloads()
    {
        m_server.setResponse(
            "/lists/maps.txt",
            FakeHttpResponse::ok(m_server.url("/files/").toString().toUtf8()
                                     + "\n./europe;52428800;alps_east.map\n./europe;1536;pyrenees.map\n"
                                       "./asia;3221225472;east_asia.map\n",
                                 "text/plain"));
        m_server.setResponse("/files/europe/pyrenees.map",
                             FakeHttpResponse::fromFile(testpaths::build(VORDANTHIS_TEST_MAPS "/basic.map")));
        GlobalSettings::instance()->set_mapDownloadCatalogueUrl(m_server.url("/lists/maps.txt").toString());

        QPointer<QQuickItem> page = openCataloguePage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("catalogueView"));
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("count").toInt(), 3, 20000);
        QStringList shown;
        QList<QQuickItem *> rows;
        TRY_VERIFY((rows = mainpagetest::listRows(view, QStringLiteral("catalogueRow"))).size() == 3);
        for (QQuickItem *row : rows)
            shown << rowText(row);
        UnitHandler *units = UnitHandler::instance();
        QCOMPARE(shown, (QStringList{
                            "Alps east.map|europe|" + units->getFilesizeStringFromBytes(52428800),
                            "Pyrenees.map|europe|" + units->getFilesizeStringFromBytes(1536),
                            "East asia.map|asia|" + units->getFilesizeStringFromBytes(3221225472LL),
                        }));
        m_session.saveScreenshot(QStringLiteral("map-catalogue.png"));

        // Search: the tool bar's entry shows the field, whose text narrows the list.
        auto *manager = page->property("manager").value<InternalMapDownloadManager *>();
        QVERIFY(manager);
        auto *search = page->findChild<QQuickItem *>(QStringLiteral("catalogueSearch"));
        QVERIFY(search);
        QVERIFY(!search->isVisible());
        manager->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("east"));
        TRY_COMPARE(view->property("count").toInt(), 2);
        m_session.saveScreenshot(QStringLiteral("map-catalogue-search.png"));
        search->setProperty("text", QString());
        TRY_COMPARE(view->property("count").toInt(), 3);

        // A click downloads the map into the offline-maps folder.
        QQuickItem *pyrenees = nullptr;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("catalogueRow"))) {
            if (rowText(row).startsWith(QStringLiteral("Pyrenees.map")))
                pyrenees = row;
        }
        QVERIFY(pyrenees);
        QSignalSpy downloads(BackgroundFileDownloader::instance(nullptr), &BackgroundFileDownloader::downloadFinished);
        QVERIFY(QMetaObject::invokeMethod(pyrenees, "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(downloads.count(), 1, 20000);
        QCOMPARE(m_server.requestCount("/files/europe/pyrenees.map"), 1);
        const QString target = downloads.at(0).at(1).toString();
        QCOMPARE(QDir::cleanPath(QFileInfo(target).path()),
                 QDir::cleanPath(GlobalSettings::instance()->offlineMapsPath()));
        // The file is imported: it joins the map list and the main map shows it.
        MapFileObject *imported = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((imported = mapWithFile(target)) != nullptr, 20000);
        QCOMPARE(imported->mapType(), MapFileObject::MapType_Mapsforge);
        QTRY_COMPARE_WITH_TIMEOUT(m_maps->mapShownInLayer(MapManager::L_Main), imported, 20000);

        closePages(page);
    }

    // Names and regions that hold markup are shown as the text they are: an image tag loads
    // nothing, a font tag restyles nothing.
    void markupNamesStayText()
    {
        const QString image = QStringLiteral("<img src=\"%1\">x.map").arg(m_server.url("/y.png").toString());
        const QString font = QStringLiteral("<font color=\"red\" size=\"7\">eu</font>");
        m_server.setResponse("/lists/markup.txt",
                             FakeHttpResponse::ok(m_server.url("/files/").toString().toUtf8() + "\n" + font.toUtf8()
                                                      + ";1536;" + image.toUtf8() + "\n",
                                                  "text/plain"));
        m_server.setResponse("/y.png", FakeHttpResponse::ok("not an image", "image/png"));
        GlobalSettings::instance()->set_mapDownloadCatalogueUrl(m_server.url("/lists/markup.txt").toString());

        QPointer<QQuickItem> page = openCataloguePage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("catalogueView"));
        QVERIFY(view);
        QList<QQuickItem *> rows;
        QTRY_VERIFY_WITH_TIMEOUT((rows = mainpagetest::listRows(view, QStringLiteral("catalogueRow"))).size() == 1,
                                 20000);
        QTest::qWait(500);
        QCOMPARE(rowText(rows.first()),
                 image + "|" + font + "|" + UnitHandler::instance()->getFilesizeStringFromBytes(1536));
        for (const char *name : {"catalogueName", "catalogueRegion"}) {
            QCOMPARE(rows.first()->findChild<QQuickItem *>(QLatin1String(name))->property("textFormat").toInt(),
                     int(Qt::PlainText));
        }
        QCOMPARE(m_server.requestCount(QStringLiteral("/y.png")), 0);
        closePages(page);
    }

private:
    // The map of the manager's list whose file is path; null when none.
    MapFileObject *mapWithFile(const QString &path) const
    {
        for (int i = 0; i < m_maps->mapFileListSource()->count(); ++i) {
            MapFileObject *map = m_maps->mapFileListSource()->at(i);
            if (QFileInfo(map->mapFilePath()) == QFileInfo(path))
                return map;
        }
        return nullptr;
    }

    // The name, region and size text a row shows.
    static QString rowText(QQuickItem *row)
    {
        QStringList parts;
        for (const char *name : {"catalogueName", "catalogueRegion", "catalogueSize"})
            parts << row->findChild<QQuickItem *>(QLatin1String(name))->property("text").toString();
        return parts.join(QLatin1Char('|'));
    }

    // Maps > Manage maps > More > Download maps > Internal maps; the catalogue page or null.
    QQuickItem *openCataloguePage()
    {
        Translator *t = Translator::instance();
        MenuInfoItem *manage = mainpagetest::menuEntry(m_manager, t->strMaps(), t->strManageMaps());
        if (!manage)
            return nullptr;
        manage->trigger();
        QSignalSpy forms(m_manager, &AbstractManager::showFieldEdit);
        MenuInfoItem *download = nullptr;
        for (int i = 0; i < m_maps->topMenus()->count(); ++i) {
            MenuInfoItem *entry = m_maps->topMenus()->at(i);
            for (int j = 0; entry->title() == t->strMore() && j < entry->subMenus()->count(); ++j) {
                if (entry->subMenus()->at(j)->title() == t->strDownloadMaps())
                    download = entry->subMenus()->at(j);
            }
        }
        if (!download)
            return nullptr;
        download->trigger();
        if (forms.count() != 1)
            return nullptr;
        auto *fields = forms.at(0).at(1).value<GenericFieldList *>();
        QQuickItem *formPage = mainpagetest::currentPage(m_session.engine());
        if (!formPage || formPage->objectName() != QLatin1String("fieldEditPage"))
            return nullptr;
        emit qobject_cast<ButtonField *>(fields->at(0))->clicked();
        QQuickItem *page = mainpagetest::currentPage(m_session.engine());
        return page && page->objectName() == QLatin1String("mapDownloadCataloguePage") ? page : nullptr;
    }

    // Back to the map: the catalogue page goes with its manager, then the form and the map page.
    void closePages(QPointer<QQuickItem> page)
    {
        QPointer<InternalMapDownloadManager> manager = page->property("manager").value<InternalMapDownloadManager *>();
        QVERIFY(manager);
        emit m_manager->requestAllSubViewsClose();
        TRY_VERIFY(page.isNull());
        TRY_VERIFY(manager.isNull());
    }

    FakeHttpServer m_server;
    mainpagetest::MainPageSession m_session;
    AppManager *m_manager = nullptr;
    MapManager *m_maps = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapDownloadCataloguePageQml)

#include "tst_mapdownloadcataloguepageqml.moc"
