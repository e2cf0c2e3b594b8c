// The live-tracking page on the virtual display, opened by the Live tracking entry of the main
// window's Tracks menu: the three services with their sending state, the pop-up menu of a
// service switching sending on and off (or saying what keeps a service from sending), and
// leaving the page.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "online/abstractlivetrackingservice.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/customlivetrackingservice.h"
#include "online/gpsieslivetrackingservice.h"
#include "online/livetrackingmanager.h"
#include "online/livetrackingtestservice.h"
#include "online/vordanthislivetrackingservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/trackmanager.h"
#include "ui/translator.h"

class TestLiveTrackingPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_liveTracking = m_session.manager()->trackManager()->liveTrackingManager();
        QVERIFY(m_liveTracking);
    }

    void cleanupTestCase()
    {
        BackgroundNetworkProcessor::instance()->clearQueue();
        m_session.stop();
    }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void menuEntryOpensThePageWithTheServices()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), Translator::instance()->strLiveTracking());
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("liveTrackingView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QStringList names;
        for (QQuickItem *row : rows(view))
            names << text(row, "liveTrackingServiceName");
        QCOMPARE(names, (QStringList{Translator::instance()->strCustomService(), QStringLiteral("gpsies.com"),
                                     QStringLiteral("Vordanthis Tracking Service")}));
        // Every service sends; only the custom one polls.
        for (QQuickItem *row : rows(view)) {
            QVERIFY(item(row, "liveTrackingSendingState")->isVisible());
            QVERIFY(!item(row, "liveTrackingSendingState")->property("active").toBool());
            QCOMPARE(item(row, "liveTrackingPollingState")->isVisible(),
                     text(row, "liveTrackingServiceName") == Translator::instance()->strCustomService());
        }
        closePage(page);
    }

    // Start tracking in the pop-up of a row switches the service's sending on, which the row
    // shows; Stop tracking switches it off again.
    void popupSwitchesSending()
    {
        // A service that can send: it has an address, and there is a position source.
        auto *service = new LiveTrackingTestService(900);
        m_liveTracking->addService(service);
        m_liveTracking->setPositionSourceCheck([]() { return true; });
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("liveTrackingView"));
        TRY_COMPARE(view->property("count").toInt(), 4);
        QVERIFY(!service->sendingEnabled());
        Translator *t = Translator::instance();

        chooseInPopup(page, rows(view).at(3), t->strStartTracking());
        TRY_VERIFY(service->sendingEnabled());
        QCOMPARE(m_liveTracking->activeSendingServicesCount(), 1);
        TRY_VERIFY(item(rows(view).at(3), "liveTrackingSendingState")->property("active").toBool());
        TRY_COMPARE(m_liveTracking->popupMenuEntries()->count(), 0);

        chooseInPopup(page, rows(view).at(3), t->strStopTracking());
        TRY_VERIFY(!service->sendingEnabled());
        QCOMPARE(m_liveTracking->activeSendingServicesCount(), 0);
        TRY_VERIFY(!item(rows(view).at(3), "liveTrackingSendingState")->property("active").toBool());
        closePage(page);
        m_liveTracking->services()->remove(service);
        delete service;
    }

    // A service without an address says so when the user starts it, and does not turn green.
    void startWithoutAddressSaysWhatIsMissing()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("liveTrackingView"));
        TRY_COMPARE(view->property("count").toInt(), 3);
        AbstractLiveTrackingService *custom = m_liveTracking->services()->at(0);
        QVERIFY(custom->sendingAddress().isEmpty());

        chooseInPopup(page, rows(view).at(0), Translator::instance()->strStartTracking());
        QPointer<QObject> message;
        TRY_VERIFY((message = m_page->findChild<QObject *>(QStringLiteral("messageDialog"))) != nullptr);
        QCOMPARE(message->property("title").toString(), custom->name());
        QCOMPARE(message->property("messageText").toString(),
                 custom->name() + QStringLiteral(" cannot send positions: it has no address to send them to."));
        QVERIFY(!custom->sendingEnabled());
        QCOMPARE(m_liveTracking->activeSendingServicesCount(), 0);
        QVERIFY(!item(rows(view).at(0), "liveTrackingSendingState")->property("active").toBool());
        QVERIFY(QMetaObject::invokeMethod(message, "accept"));
        TRY_VERIFY(message.isNull());
        closePage(page);
    }

    // The main map shows the users the custom service polls while its polling is on.
    void mainMapShowsThePolledUsers()
    {
        auto *views = m_page->findChild<QQuickItem *>(QStringLiteral("liveTrackingUserViews"));
        QVERIFY(views);
        TRY_COMPARE(views->property("count").toInt(), m_liveTracking->services()->count());
        auto *custom = qobject_cast<CustomLiveTrackingService *>(m_liveTracking->services()->at(0));
        QVERIFY(custom);
        QVERIFY(QMetaObject::invokeMethod(custom, "processPolledPositionsData",
                                          Q_ARG(QByteArray, R"([{"id": "u1", "name": "Anna", "lat": 1, "lon": 2}])")));
        QCOMPARE(m_page->findChildren<QQuickItem *>(QStringLiteral("liveTrackingUser")).size(), 0);
        QVERIFY(custom->update_pollingEnabled(true));
        TRY_COMPARE(m_page->findChildren<QQuickItem *>(QStringLiteral("liveTrackingUser")).size(), 1);
        QVERIFY(custom->update_pollingEnabled(false));
        TRY_COMPARE(m_page->findChildren<QQuickItem *>(QStringLiteral("liveTrackingUser")).size(), 0);
    }

    // The settings form of a service, opened from its pop-up: the PIN and the tokens are
    // masked (what they hold stays out of the shown text), the user name and the own server's
    // address are not.
    void settingsFormMasksTheLogins_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<bool>>("masked"); // of the text inputs, in form order
        QTest::newRow("gpsies.com") << 1 << QList<bool>{false, true};
        QTest::newRow("own service") << 2 << QList<bool>{false, true, true};
    }

    void settingsFormMasksTheLogins()
    {
        QFETCH(int, row);
        QFETCH(QList<bool>, masked);
        auto *gpsies = qobject_cast<GPSiesLiveTrackingService *>(m_liveTracking->services()->at(1));
        auto *own = qobject_cast<VordanthisLiveTrackingService *>(m_liveTracking->services()->at(2));
        QVERIFY(gpsies && own);
        gpsies->update_username(QStringLiteral("walker-name"));
        gpsies->update_pin(QStringLiteral("pin-secret"));
        own->setServerAddress(QStringLiteral("https://live.example.org/"));
        own->update_userToken(QStringLiteral("user-secret"));
        own->update_trackToken(QStringLiteral("track-secret"));

        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("liveTrackingView"));
        TRY_COMPARE(view->property("count").toInt(), 3);
        chooseInPopup(page, rows(view).at(row), Translator::instance()->strSettings());
        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = m_page->findChild<QObject *>(QStringLiteral("fieldEditDialog"))));
        TRY_VERIFY(dialog->property("opened").toBool());
        auto *form = dialog->findChild<QQuickItem *>(QStringLiteral("fieldForm"));
        QVERIFY(form);
        QVERIFY(QMetaObject::invokeMethod(form, "positionViewAtEnd"));
        QList<QQuickItem *> inputs;
        TRY_VERIFY((inputs = mainpagetest::visibleItems(form, QStringLiteral("textInput"))).size() == masked.size());
        for (int i = 0; i < inputs.size(); ++i) {
            const QString text = inputs.at(i)->property("text").toString();
            const QString shown = inputs.at(i)->property("displayText").toString();
            QVERIFY(!text.isEmpty());
            QCOMPARE(inputs.at(i)->property("echoMode").toInt() == 2, masked.at(i)); // TextInput.Password
            QCOMPARE(shown == text, !masked.at(i));
        }

        auto *ok = dialog->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(ok);
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        TRY_VERIFY(dialog.isNull() || !dialog->property("visible").toBool());
        closePage(page);
    }

private:
    QPointer<QQuickItem> openPage()
    {
        MenuInfoItem *entry = findEntry(m_session.manager()->topMenus(), Translator::instance()->strLiveTracking());
        if (!entry)
            return nullptr;
        QSignalSpy shown(m_session.manager(), &AppManager::showManageLiveTracking);
        entry->trigger();
        if (shown.count() != 1)
            return nullptr;
        QQuickItem *page = currentPage();
        if (!page || page->objectName() != QLatin1String("liveTrackingPage"))
            return nullptr;
        return page;
    }

    // Leaves the page by its back button (the main window of the desktop has no Close entry)
    // or by the manager's Close entry.
    void closePage(QPointer<QQuickItem> page)
    {
        QVERIFY(page);
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("liveTrackingBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            m_liveTracking->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page);
    }

    // Clicks the row, waits for its pop-up and clicks the entry with that title.
    void chooseInPopup(QQuickItem *page, QQuickItem *row, const QString &title)
    {
        QVERIFY(QMetaObject::invokeMethod(row, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("liveTrackingEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *button = nullptr;
        QStringList offered;
        collectEntries(menu->property("contentItem").value<QQuickItem *>(), title, &button, &offered);
        QVERIFY2(button, qPrintable(offered.join(',')));
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        TRY_VERIFY(!menu->property("opened").toBool());
    }

    // The visible menu buttons below root (each carries its entry), and the one titled title.
    static void collectEntries(QQuickItem *root, const QString &title, QQuickItem **match, QStringList *offered)
    {
        if (!root)
            return;
        for (QQuickItem *child : root->childItems()) {
            auto *entry = child->property("entry").value<MenuInfoItem *>();
            if (entry && child->isVisible()) {
                offered->append(entry->title());
                if (entry->title() == title)
                    *match = child;
            }
            collectEntries(child, title, match, offered);
        }
    }

    static MenuInfoItem *findEntry(MenuInfoItemList *menu, const QString &title)
    {
        for (int i = 0; menu && i < menu->count(); ++i) {
            MenuInfoItem *entry = menu->at(i);
            if (entry->title() == title)
                return entry;
            if (MenuInfoItem *found = findEntry(entry->subMenus(), title))
                return found;
        }
        return nullptr;
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    static QList<QQuickItem *> rows(QQuickItem *view)
    {
        return mainpagetest::listRows(view, QStringLiteral("liveTrackingRow"));
    }

    static QQuickItem *item(QQuickItem *row, const char *name)
    {
        return row->findChild<QQuickItem *>(QLatin1String(name));
    }

    static QString text(QQuickItem *row, const char *name) { return item(row, name)->property("text").toString(); }

    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    LiveTrackingManager *m_liveTracking = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestLiveTrackingPageQml)

#include "tst_livetrackingpageqml.moc"
