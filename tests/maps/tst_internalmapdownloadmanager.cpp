// The map download catalogue's manager against catalogue texts served on the loopback
// address: how a catalogue becomes entries, what the user sees when the address is missing or
// the answer fails, the bounds on the answer, the menus, and the hand-over of a chosen entry
// to the map manager's download.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "mapmanagertesthelpers.h"
#include "maps/internalmapdownloadmanager.h"
#include "maps/mapdownloaditem.h"
#include "maps/mapmanager.h"
#include "online/backgroundfiledownloader.h"
#include "settings/datadownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/menutexts.h"
#include "ui/fontawesomesymbols.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"
#include "ui/translator.h"

namespace {

const QString CATALOGUE_PATH = QStringLiteral("/lists/maps.txt");

// One expected entry: label, size, address and region.
struct Entry {
    QString label;
    qlonglong fileSize;
    QString url;
    QString region;
};

// The entries the view shows, in its order.
QList<Entry> shownEntries(const InternalMapDownloadManager &manager)
{
    QList<Entry> entries;
    for (int i = 0; i < manager.maps()->rowCount(); ++i) {
        auto *item = qobject_cast<MapDownloadItem *>(manager.maps()->get(i));
        if (item)
            entries.append({item->label(), item->fileSize(), item->url(), item->region()});
    }
    return entries;
}

QString describe(const QList<Entry> &entries)
{
    QStringList lines;
    for (const Entry &entry : entries)
        lines << QStringLiteral("%1|%2|%3|%4").arg(entry.label).arg(entry.fileSize).arg(entry.url, entry.region);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

Q_DECLARE_METATYPE(FakeHttpResponse)

class TestInternalMapDownloadManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<FileDownloadInfo>();
        qRegisterMetaType<ProgressObject *>();
    }

    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->isListening());
        settings()->set_mapDownloadCatalogueUrl(m_server->url(CATALOGUE_PATH).toString());
    }

    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_server.reset();
        settings()->set_mapDownloadCatalogueUrl(QString());
    }

    void construction()
    {
        InternalMapDownloadManager manager;
        QAbstractItemModelTester viewTester(manager.maps(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(manager.maps()->sourceModel(), manager.mapsSource());
        QCOMPARE(manager.maps()->sortType(), SortedKeyValueItemList::ST_Order);
        QVERIFY(manager.maps()->sortAscending());
        QCOMPARE(manager.appManager(), nullptr);
        // Nothing is fetched before the application manager is set.
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 0);
    }

    void menus()
    {
        // A page of its own (not the main window of the desktop) gets the Close entry.
        settings()->set_desktopWindowMode(false);
        InternalMapDownloadManager manager;
        Translator *t = Translator::instance();
        FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
        QCOMPARE(menutest::titles(manager.bottomMenus()), QStringList{t->strClose()});
        QCOMPARE(menutest::titles(manager.topMenus()), (QStringList{t->strSearch(), t->strRefresh()}));
        QCOMPARE(menutest::icons(manager.topMenus()), (QStringList{s->fa_search(), s->fa_refresh()}));
        for (int i = 0; i < manager.topMenus()->count(); ++i)
            QCOMPARE(manager.topMenus()->at(i)->menuItemType(), MenuInfoItem::MT_Icon);

        QSignalSpy toggled(&manager, &AbstractManager::toggleSearchField);
        manager.topMenus()->at(0)->trigger();
        QCOMPARE(toggled.count(), 1);

        serve("BASE/\nalps;1;alps.map\n");
        manager.topMenus()->at(1)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(manager.mapsSource()->count(), 1, 20000);

        // A catalogue entry has no pop-up menu.
        manager.createPopupMenuForListEntry(qobject_cast<MapDownloadItem *>(manager.maps()->get(0)));
        QCOMPARE(manager.popupMenuEntries()->count(), 0);
    }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<QString>("expected");

        QTest::newRow("base line only") << QByteArray("BASE/\n") << QString();
        QTest::newRow("the example") << QByteArray("BASE/\n./europe; 1024 ;north_sea.map\n")
                                     << "North sea.map|1024|BASE/europe/north_sea.map|europe";
        QTest::newRow("empty fields dropped") << QByteArray("BASE/\na;;12;c.map\n") << "C.map|12|BASE/a/c.map|a";
        QTest::newRow("two and four fields ignored")
            << QByteArray("BASE/\na;1\na;1;b.map;extra\nx;2;y.map\n") << "Y.map|2|BASE/x/y.map|x";
        QTest::newRow("one-letter name") << QByteArray("BASE/\nr;5;x\n") << "X|5|BASE/r/x|r";
        QTest::newRow("name starting with _") << QByteArray("BASE/\nr;5;_a\n") << " a|5|BASE/r/_a|r";
        QTest::newRow("./ as region") << QByteArray("BASE/\n./;7;m.map\n") << "M.map|7|BASE//m.map|";
        QTest::newRow("every ./ removed")
            << QByteArray("BASE/\n./europe/./alps;7;m.map\n") << "M.map|7|BASE/europe/alps/m.map|europe/alps";
        QTest::newRow("size that is no number") << QByteArray("BASE/\nr;big;m.map\n") << "M.map|0|BASE/r/m.map|r";
        QTest::newRow("catalogue order kept") << QByteArray("BASE/\nz;1;zeta.map\na;2;alpha.map\n")
                                              << "Zeta.map|1|BASE/z/zeta.map|z\nAlpha.map|2|BASE/a/alpha.map|a";
        QTest::newRow("carriage returns and empty lines")
            << QByteArray("\r\nBASE/\r\n\r\n\nr;3;m.map\r\n") << "M.map|3|BASE/r/m.map|r";
        QTest::newRow("text after a NUL byte ignored")
            << QByteArray("BASE/\nr;1;a.map\n") + QByteArray(1, '\0') + QByteArray("r;2;b.map\n")
            << "A.map|1|BASE/r/a.map|r";
        QTest::newRow("UTF-8 names") << QByteArray("BASE/\n./\xc3\xa9gypte;9;\xc3\xa9gypte.map\n")
                                     << QString::fromUtf8("\xc3\x89gypte.map|9|BASE/\xc3\xa9gypte/\xc3\xa9gypte.map|"
                                                          "\xc3\xa9gypte");
    }

    // Catalogue lines as they become entries; a readable catalogue shows no message.
    void parsing()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(QString, expected);
        InternalMapDownloadManager manager;
        QAbstractItemModelTester viewTester(manager.maps(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester listTester(manager.mapsSource(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        serve(catalogue);
        QVERIFY(fetch(manager));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(describe(shownEntries(manager)), QString(expected).replace("BASE/", base()));
        for (int i = 0; i < manager.mapsSource()->count(); ++i)
            QCOMPARE(manager.mapsSource()->at(i)->value(), QVariant(QString()));
    }

    // Each readable catalogue replaces the list, so a second refresh lists every entry once.
    void secondRefresh()
    {
        InternalMapDownloadManager manager;
        serve("BASE/\na;1;one.map\nb;2;two.map\n");
        QVERIFY(fetch(manager));
        QVERIFY(fetch(manager));
        QCOMPARE(shownEntries(manager).size(), 2);
        serve("BASE/\nc;3;three.map\n");
        QVERIFY(fetch(manager));
        QCOMPARE(describe(shownEntries(manager)), "Three.map|3|" + base() + "c/three.map|c");
    }

    void failures_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");

        QTest::newRow("empty answer") << FakeHttpResponse::ok(QByteArray());
        QTest::newRow("only empty lines") << FakeHttpResponse::ok("\n \r\n\n");
        QTest::newRow("404") << FakeHttpResponse::error(404);
        FakeHttpResponse stalled = FakeHttpResponse::ok(QByteArray(4096, 'x'));
        stalled.stallAfterBytes = 10;
        QTest::newRow("stalled server") << stalled;
        FakeHttpResponse oversized = FakeHttpResponse::ok(QByteArray());
        oversized.streamedBodySize = InternalMapDownloadManager::maxCatalogueBytes + 1;
        QTest::newRow("answer above 4 MiB") << oversized;
        FakeHttpResponse endless = FakeHttpResponse::ok(QByteArray());
        endless.endlessBody = true;
        QTest::newRow("endless answer") << endless;
        QTest::newRow("base address of another scheme")
            << FakeHttpResponse::ok("file:///etc/\nr;1;passwd\n./;2;shadow\n");
    }

    // A failed, stalled, oversized or unreadable answer shows the download error and leaves
    // the list as it was.
    void failures()
    {
        QFETCH(FakeHttpResponse, response);
        InternalMapDownloadManager manager;
        serve("BASE/\na;1;kept.map\n");
        QVERIFY(fetch(manager));
        QCOMPARE(manager.mapsSource()->count(), 1);

        m_server->setResponse(CATALOGUE_PATH, response);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        manager.refreshMapList();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 20000);
        Translator *t = Translator::instance();
        QCOMPARE(messages.at(0).at(0).toString(), t->strError());
        QCOMPARE(messages.at(0).at(1).toString(), t->strErrorDownloadingData());
        QTRY_VERIFY_WITH_TIMEOUT(manager.findChildren<DataDownloader *>().isEmpty(), 20000);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(describe(shownEntries(manager)), "Kept.map|1|" + base() + "a/kept.map|a");
    }

    void missingAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("  ");
        QTest::newRow("file") << QStringLiteral("file:///tmp/maps.txt");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/lists/maps.txt");
    }

    // Without an http or https address nothing is sent and the user is told where to set one.
    void missingAddress()
    {
        QFETCH(QString, address);
        settings()->set_mapDownloadCatalogueUrl(address);
        InternalMapDownloadManager manager;
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        manager.refreshMapList();
        QCOMPARE(messages.count(), 1);
        Translator *t = Translator::instance();
        QCOMPARE(messages.at(0).at(0).toString(), t->strError());
        QCOMPARE(messages.at(0).at(1).toString(), t->strMapCatalogueAddressNotSet());
        QVERIFY(manager.findChildren<DataDownloader *>().isEmpty());
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 0);
    }

    // Setting the application manager registers the manager there (its dialog requests become
    // the application manager's) and fetches the catalogue; its progress dialog is asked for.
    void appManagerFetches()
    {
        QTemporaryDir dir;
        std::unique_ptr<DatabaseManager> database = openMapTestDatabase(dir);
        QVERIFY(database);
        MapManager host(database.get());
        InternalMapDownloadManager manager;
        QSignalSpy progress(&manager, &AbstractManager::showProgressDialog);
        QSignalSpy hostProgress(&host, &AbstractManager::showProgressDialog);
        serve("BASE/\na;1;one.map\n");
        QVERIFY(manager.set_appManager(&host));
        QVERIFY(!manager.set_appManager(&host));
        QTRY_COMPARE_WITH_TIMEOUT(manager.mapsSource()->count(), 1, 20000);
        QCOMPARE(m_server->requestCount(CATALOGUE_PATH), 1);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(hostProgress.count(), 1);

        settings()->set_mapDownloadCatalogueUrl(QString());
        QSignalSpy hostMessages(&host, &AbstractManager::showMessageDialog);
        manager.refreshMapList();
        QCOMPARE(hostMessages.count(), 1);
        QCOMPARE(hostMessages.at(0).at(1).toString(), Translator::instance()->strMapCatalogueAddressNotSet());
    }

    // At most 100,000 entries are taken, the first ones.
    void entryLimit()
    {
        QByteArray catalogue = "BASE/\n";
        const int lines = InternalMapDownloadManager::maxCatalogueEntries + 1;
        catalogue.reserve(lines * 20);
        for (int i = 0; i < lines; ++i)
            catalogue += "r;1;m" + QByteArray::number(i) + ".map\n";
        InternalMapDownloadManager manager;
        serve(catalogue);
        QVERIFY(fetch(manager));
        QCOMPARE(manager.mapsSource()->count(), InternalMapDownloadManager::maxCatalogueEntries);
        QCOMPARE(manager.maps()->rowCount(), InternalMapDownloadManager::maxCatalogueEntries);
        QCOMPARE(manager.maps()->get(0)->label(), QStringLiteral("M0.map"));
        QCOMPARE(manager.maps()->get(InternalMapDownloadManager::maxCatalogueEntries - 1)->label(),
                 QStringLiteral("M99999.map"));
    }

    // The search pattern narrows the view to the labels holding it, in any case.
    void search()
    {
        InternalMapDownloadManager manager;
        serve("BASE/\neurope;1;alps_east.map\neurope;2;pyrenees.map\nasia;3;east_asia.map\n");
        QVERIFY(fetch(manager));
        QVERIFY(manager.maps()->set_searchPattern(QStringLiteral("EAST")));
        QStringList labels;
        for (const Entry &entry : shownEntries(manager))
            labels << entry.label;
        QCOMPARE(labels, (QStringList{QStringLiteral("Alps east.map"), QStringLiteral("East asia.map")}));
    }

    // A click downloads the entry's file into the offline-maps folder through the map
    // manager; without a map manager it only logs.
    void downloadMap()
    {
        QTemporaryDir dir;
        std::unique_ptr<DatabaseManager> database = openMapTestDatabase(dir);
        QVERIFY(database);
        m_server->setResponse("/files/alps/alps_east.map", FakeHttpResponse::ok("map bytes"));
        InternalMapDownloadManager manager;
        serve("BASE/\nalps;9;alps_east.map\n");
        QVERIFY(fetch(manager));
        auto *entry = qobject_cast<MapDownloadItem *>(manager.maps()->get(0));
        QVERIFY(entry);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no map manager"));
        manager.downloadMap(entry);
        manager.downloadMap(nullptr);
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount("/files/alps/alps_east.map"), 0);

        MapManager maps(database.get());
        QVERIFY(manager.set_mapManager(&maps));
        QCOMPARE(manager.mapManager(), &maps);
        QSignalSpy downloads(BackgroundFileDownloader::instance(nullptr), &BackgroundFileDownloader::downloadFinished);
        manager.downloadMap(entry);
        QVERIFY(downloads.wait(20000));
        QCOMPARE(m_server->requestCount("/files/alps/alps_east.map"), 1);
        QVERIFY(!downloads.at(0).at(2).toBool());
        const QString target = downloads.at(0).at(1).toString();
        QCOMPARE(QDir::cleanPath(QFileInfo(target).path()), QDir::cleanPath(settings()->offlineMapsPath()));
        QCOMPARE(QFileInfo(target).fileName(), QStringLiteral("alps_east.map"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("map bytes"));
        file.close();
        QFile::remove(target);
        QCOMPARE(manager.mapsSource()->count(), 1);
    }

private:
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    // The base address the served catalogues name.
    QString base() const { return m_server->url(QStringLiteral("/files/")).toString(); }
    void serve(QByteArray catalogue)
    {
        catalogue.replace("BASE/", base().toUtf8());
        m_server->setResponse(CATALOGUE_PATH, FakeHttpResponse::ok(catalogue, "text/plain"));
    }
    // Fetches the catalogue and waits until its answer was read; false when it was not.
    static bool fetch(InternalMapDownloadManager &manager)
    {
        manager.refreshMapList();
        if (manager.findChildren<DataDownloader *>().isEmpty())
            return false;
        return QTest::qWaitFor([&manager]() { return manager.findChildren<DataDownloader *>().isEmpty(); }, 20000);
    }

    std::unique_ptr<FakeHttpServer> m_server;
};

QTEST_MAIN(TestInternalMapDownloadManager)
#include "tst_internalmapdownloadmanager.moc"
