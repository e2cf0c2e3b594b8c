#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlFileSelector>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/livetrackingmanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "support/windowfocus.h"
#include "search/trackguidancetestsupport.h"
#include "tracks/trackmanager.h"
#include "ui/genericfieldlist.h"
#include "ui/iconpickerobject.h"
#include "ui/translator.h"

// The two main files of the program, loaded as the program loads them (file selectors
// "desktop" and, in multi-window mode, "multiwindow"): where pages open, which dialog frame
// is chosen, and the window state kept when the application quits.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        registerQmlTypes();
    }

    void init()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        settings->update_lastAppVersion(AppManager::CURRENT_APP_VERSION);
        settings->set_desktopMainWindowMaximized(false);
        settings->set_desktopMainWindowPos(QPoint(20, 60));
        settings->set_desktopMainWindowSize(QSize(1000, 700));
    }

    void cleanup()
    {
        m_engine.reset();
        // Only the QML files' own warnings count: the managers warn of the missing database.
        const QStringList qmlWarnings = m_warnings.take().filter(QStringLiteral("qrc:/qml"));
        QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    }

    void modes_data()
    {
        QTest::addColumn<bool>("multiWindow");
        QTest::newRow("single window") << false;
        QTest::newRow("multi-window") << true;
    }

    // A page opened through the application manager shows once and closes once: on the main
    // window's stack view, or in its own desktop window that closes with it.
    void pageOpensAndClosesOnce_data() { modes_data(); }
    void pageOpensAndClosesOnce()
    {
        QFETCH(bool, multiWindow);
        QVERIFY(load(multiWindow));
        const int windowsBefore = visibleWindows().size();
        QPointer<IconPickerObject> request = new IconPickerObject(QString(), m_manager);
        QSignalSpy answered(request.data(), &IconPickerObject::finished);
        emit m_manager->showIconPicker(request);

        QPointer<QQuickItem> page;
        QPointer<QQuickWindow> pageWindow;
        if (multiWindow) {
            TRY_COMPARE(visibleWindows().size(), windowsBefore + 1);
            pageWindow = visibleWindows().last();
            QCOMPARE(pageWindow->objectName(), QStringLiteral("desktopWindow"));
            page = pageWindow->property("page").value<QQuickItem *>();
            QVERIFY(page);
            QCOMPARE(pageWindow->title(), page->property("title").toString());
            QCOMPARE(currentPage(), m_page.data());
        } else {
            page = currentPage();
            QCOMPARE(visibleWindows().size(), windowsBefore);
        }
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("iconPickerPage"));

        QVERIFY(QMetaObject::invokeMethod(page, "closeRequested"));
        TRY_VERIFY(page.isNull());
        TRY_COMPARE(visibleWindows().size(), windowsBefore);
        if (multiWindow)
            TRY_VERIFY(pageWindow.isNull());
        QCOMPARE(currentPage(), m_page.data());
        QCOMPARE(answered.count(), 1);
        delete request;
    }

    // The user closes the page's window: the page answers as it does when it leaves the
    // stack view, once.
    void closingThePageWindowAnswers()
    {
        QVERIFY(load(true));
        QPointer<IconPickerObject> request = new IconPickerObject(QString(), m_manager);
        QSignalSpy answered(request.data(), &IconPickerObject::finished);
        emit m_manager->showIconPicker(request);
        QPointer<QQuickWindow> pageWindow;
        TRY_VERIFY((pageWindow = findPageWindow()) != nullptr);
        QVERIFY(pageWindow->close());
        TRY_VERIFY(pageWindow.isNull());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toString(), QString());
        delete request;
    }

    // The file selector gives the multi-window mode its own, wider dialog frame.
    void dialogFrameOfEachMode_data()
    {
        QTest::addColumn<bool>("multiWindow");
        QTest::addColumn<qreal>("width");
        QTest::newRow("single window") << false << qreal(480);
        QTest::newRow("multi-window") << true << qreal(640);
    }
    void dialogFrameOfEachMode()
    {
        QFETCH(bool, multiWindow);
        QFETCH(qreal, width);
        QVERIFY(load(multiWindow));
        emit m_manager->showMessageDialog(QStringLiteral("Note"), QStringLiteral("Text"));
        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = m_page->findChild<QObject *>(QStringLiteral("messageDialog"))) != nullptr);
        QCOMPARE(dialog->property("width").toReal(), width);
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        TRY_VERIFY(dialog.isNull());
    }

    // A dialog asked for from a page window (Live tracking > Settings) opens in that window,
    // which stays in front of the main window (its transient parent); one asked for while the
    // main window has the keyboard opens there.
    void dialogOfAPageWindowOpensInIt()
    {
        QVERIFY(load(true));
        emit m_manager->showManageLiveTracking();
        QPointer<QQuickWindow> pageWindow;
        TRY_VERIFY((pageWindow = findPageWindow()) != nullptr);
        QCOMPARE(pageWindow->transientParent(), m_window.data());
        QVERIFY(takeWindowFocus(pageWindow));

        LiveTrackingManager *liveTracking = m_manager->trackManager()->liveTrackingManager();
        liveTracking->createPopupMenuForListEntry(liveTracking->services()->at(0));
        MenuInfoItem *settingsEntry = liveTracking->popupMenuEntries()->at(0);
        QCOMPARE(settingsEntry->title(), QStringLiteral("Settings"));
        settingsEntry->trigger();
        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = pageWindow->contentItem()->findChild<QObject *>(QStringLiteral("fieldEditDialog")))
                   != nullptr);
        TRY_VERIFY(dialog->property("opened").toBool());
        auto *dialogParent = dialog->property("parent").value<QQuickItem *>();
        QVERIFY(dialogParent);
        QCOMPARE(dialogParent->window(), pageWindow.data());
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        TRY_VERIFY(dialog.isNull());

        // The main window counts as active while its transient child has the focus: wait for
        // the focus itself.
        QVERIFY(takeWindowFocus(m_window));
        emit m_manager->showMessageDialog(QStringLiteral("Note"), QStringLiteral("Text"));
        QPointer<QObject> message;
        TRY_VERIFY((message = m_page->findChild<QObject *>(QStringLiteral("messageDialog"))) != nullptr);
        QCOMPARE(message->property("parent").value<QQuickItem *>()->window(), m_window.data());
        QVERIFY(QMetaObject::invokeMethod(message, "accept"));
        QVERIFY(pageWindow->close());
        TRY_VERIFY(pageWindow.isNull());
    }

    // Start in the guidance window without a speech engine: the window closes, and the notice
    // that nothing is spoken shows in the main window, which the user looks at then, for its
    // whole time.
    void noticeAtStartReachesTheMainWindow()
    {
        QVERIFY(load(true));
        guidancetest::TestTrackRoutingProvider provider;
        provider.initialize();
        provider.engine()->available = false;
        const std::unique_ptr<Track> route = guidancetest::makeTrack(guidancetest::walk({{90.0, 10}}, 20.0));
        provider.setTrack(route.get());
        connect(&provider, &AbstractRoutingProvider::showToast, m_manager, &AbstractManager::showToast);
        provider.showSettings(m_manager);
        QPointer<QQuickWindow> pageWindow;
        TRY_VERIFY((pageWindow = findPageWindow()) != nullptr);
        QVERIFY(takeWindowFocus(pageWindow));
        auto *buttons =
            pageWindow->property("page").value<QQuickItem *>()->property("bottomMenus").value<MenuInfoItemList *>();
        QVERIFY(buttons);
        MenuInfoItem *start = nullptr;
        for (int i = 0; i < buttons->count(); ++i) {
            if (buttons->at(i)->title() == Translator::instance()->strStart())
                start = buttons->at(i);
        }
        QVERIFY(start);

        start->trigger();
        TRY_VERIFY(pageWindow.isNull());
        QCOMPARE(provider.routingState(), AbstractRoutingProvider::RS_Routing);
        QPointer<QQuickItem> toast;
        TRY_VERIFY((toast = m_page->findChild<QQuickItem *>(QStringLiteral("toastMessage"))) != nullptr);
        QCOMPARE(toast->property("messageText").toString(), Translator::instance()->strNoSpeechEngine());
        TRY_VERIFY(toast->isVisible());
        QCOMPARE(toast->window(), m_window.data());
        saveScreenshot(QStringLiteral("guidance-notice-after-start.png"));
        QVERIFY(QMetaObject::invokeMethod(toast, "close"));
        TRY_VERIFY(toast.isNull());
    }

    // A toast shows in the window in front: the page window that has the keyboard; while the
    // focus is in another window of the desktop (a file dialog), the page window in front of the
    // main window, not the main window behind it; the main window while it has the keyboard.
    void toastShowsInTheWindowInFront()
    {
        QVERIFY(load(true));
        emit m_manager->showManageLiveTracking();
        QPointer<QQuickWindow> pageWindow;
        TRY_VERIFY((pageWindow = findPageWindow()) != nullptr);
        QVERIFY(takeWindowFocus(pageWindow));
        QCOMPARE(shownToastWindow(QStringLiteral("Page")), pageWindow.data());

        QWindow other;
        other.resize(200, 100);
        other.show();
        QVERIFY(takeWindowFocus(&other));
        QCOMPARE(shownToastWindow(QStringLiteral("Elsewhere")), pageWindow.data());
        other.close();

        QVERIFY(takeWindowFocus(m_window));
        QCOMPARE(shownToastWindow(QStringLiteral("Map")), m_window.data());
        QVERIFY(pageWindow->close());
        TRY_VERIFY(pageWindow.isNull());
    }

    // Escape closes the settings window and any other page as their close buttons do: the
    // settings are kept, the page answers.
    void escapeClosesPages_data() { modes_data(); }
    void escapeClosesPages()
    {
        QFETCH(bool, multiWindow);
        QVERIFY(load(multiWindow));
        QVERIFY(QMetaObject::invokeMethod(m_manager, "showAppSettings"));
        QPointer<QQuickItem> page;
        TRY_VERIFY((page = shownPage(multiWindow)) != nullptr);
        QCOMPARE(page->objectName(), QStringLiteral("fieldEditPage"));
        auto *form = page->property("fields").value<GenericFieldList *>();
        QVERIFY(form);
        QSignalSpy saved(form, &GenericFieldList::save);
        pressEscapeOn(page);
        TRY_VERIFY(page.isNull());
        QCOMPARE(saved.count(), 1);
        if (multiWindow)
            TRY_VERIFY(!findPageWindow());

        QPointer<IconPickerObject> request = new IconPickerObject(QString(), m_manager);
        QSignalSpy answered(request.data(), &IconPickerObject::finished);
        emit m_manager->showIconPicker(request);
        TRY_VERIFY((page = shownPage(multiWindow)) != nullptr);
        QCOMPARE(page->objectName(), QStringLiteral("iconPickerPage"));
        pressEscapeOn(page);
        TRY_VERIFY(page.isNull());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(currentPage(), m_page.data());
        delete request;
    }

    // The window takes the geometry the program placed, and a quit (as on SIGTERM) stores
    // where the user moved it.
    void windowStateStoredOnQuit()
    {
        QVERIFY(load(false));
        QCOMPARE(m_window->geometry().size(), QSize(1000, 700));
        m_window->setGeometry(QRect(40, 80, 900, 640));
        TRY_COMPARE(m_window->geometry().size(), QSize(900, 640));
        // Storing the state leaves the window where it is.
        GlobalSettings::instance()->set_desktopMainWindowSize(QSize(300, 300));
        QCOMPARE(m_window->geometry().size(), QSize(900, 640));

        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        GlobalSettings *settings = GlobalSettings::instance();
        QCOMPARE(settings->desktopMainWindowSize(), QSize(900, 640));
        QCOMPARE(settings->desktopMainWindowPos(), m_window->position());
        QVERIFY(!settings->desktopMainWindowMaximized());
    }

private:
    bool load(bool multiWindow)
    {
        m_engine.reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        auto *selector = new QQmlFileSelector(m_engine.get(), m_engine.get());
        QStringList selectors{QStringLiteral("desktop")};
        if (multiWindow)
            selectors << QStringLiteral("multiwindow");
        selector->setExtraSelectors(selectors);
        m_engine->load(
            QUrl(multiWindow ? QStringLiteral("qrc:/qml/main_multiwindow.qml") : QStringLiteral("qrc:/qml/main.qml")));
        if (m_engine->rootObjects().size() != 1)
            return false;
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        if (!m_window || !QTest::qWaitForWindowExposed(m_window))
            return false;
        if (!QTest::qWaitFor([this]() { return (m_page = findMainPage()) != nullptr; }, 20000))
            return false;
        m_manager = m_page->property("appManager").value<AppManager *>();
        return m_manager && m_manager->appState() == AppManager::AS_Initialized;
    }

    QQuickItem *findMainPage() const
    {
        return m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("mainPage")) : nullptr;
    }

    QQuickItem *currentPage() const
    {
        QObject *view = m_window->findChild<QObject *>(QStringLiteral("stackView"));
        // The stack view's transition may take long on a busy machine: wait as for anything
        // that must happen.
        if (!view || !QTest::qWaitFor([view]() { return !view->property("busy").toBool(); }, 20000))
            return nullptr;
        return view->property("currentItem").value<QQuickItem *>();
    }

    // The window in which a toast with that text shows once it is shown; the toast is closed
    // after.
    QQuickWindow *shownToastWindow(const QString &text)
    {
        emit m_manager->showToast(text, false, 60000);
        QPointer<QQuickItem> toast;
        (void)QTest::qWaitFor(
            [this, &toast, &text] {
                const auto toasts = m_page->findChildren<QQuickItem *>(QStringLiteral("toastMessage"));
                for (QQuickItem *candidate : toasts) {
                    if (candidate->property("messageText").toString() == text && candidate->isVisible())
                        toast = candidate;
                }
                return toast != nullptr;
            },
            TEST_WAIT_MS);
        if (!toast)
            return nullptr;
        QQuickWindow *window = toast->window();
        QMetaObject::invokeMethod(toast, "close");
        (void)QTest::qWaitFor([&toast] { return toast.isNull(); }, TEST_WAIT_MS);
        return window;
    }

    // With VD_SCREENSHOT_DIR set, saves the main window there under name.
    void saveScreenshot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("VD_SCREENSHOT_DIR");
        if (!dir.isEmpty() && m_window)
            m_window->grabWindow().save(dir + QLatin1Char('/') + name);
    }

    static QList<QQuickWindow *> visibleWindows()
    {
        QList<QQuickWindow *> windows;
        const auto all = QGuiApplication::topLevelWindows();
        for (QWindow *window : all) {
            auto *quick = qobject_cast<QQuickWindow *>(window);
            if (quick && quick->isVisible())
                windows << quick;
        }
        return windows;
    }

    // The page a request opened: in its own window, or on the main window's stack view.
    QQuickItem *shownPage(bool multiWindow) const
    {
        if (!multiWindow) {
            QQuickItem *page = currentPage();
            return page != m_page ? page : nullptr;
        }
        QQuickWindow *window = findPageWindow();
        return window ? window->property("page").value<QQuickItem *>() : nullptr;
    }

    // Escape in the page's window, once the window has the keyboard. A page window goes
    // with the press: the release is sent only to a window that is still there.
    static void pressEscapeOn(QQuickItem *page)
    {
        QPointer<QQuickWindow> window = page->window();
        QVERIFY(takeWindowFocus(window));
        QTest::keyPress(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window)
            QTest::keyRelease(window, Qt::Key_Escape);
    }

    static QQuickWindow *findPageWindow()
    {
        const auto windows = visibleWindows();
        for (QQuickWindow *window : windows) {
            if (window->objectName() == QLatin1String("desktopWindow"))
                return window;
        }
        return nullptr;
    }

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
    WarningRecorder m_warnings;
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
