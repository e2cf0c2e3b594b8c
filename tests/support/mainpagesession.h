#pragma once

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "support/mainpagewindow.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"

// The program's map page with its application manager over a database in a temporary
// folder, for the tests of the pages that open from it; header-only, for tests that link the
// QML types. The caller registers the QML resource first (Q_INIT_RESOURCE(qml)), starts the
// session in initTestCase and checks warnings() after each test.
namespace mainpagetest {

class MainPageSession
{
public:
    /// Opens the database, registers the QML types and loads the window with the first start
    /// already taken (no wizard in the way); false when any step fails.
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        m_warnings = std::make_unique<QmlWarningRecorder>();
        GlobalSettings::instance()->update_lastAppVersion(AppManager::CURRENT_APP_VERSION);
        DatabaseManager::init(m_dir.path(), QStringLiteral("maindb.sqlite"));
        if (!DatabaseManager::instance())
            return false;
        registerQmlTypes();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_page = loadMainPage(*m_engine);
        if (!m_page)
            return false;
        m_manager = m_page->property("appManager").value<AppManager *>();
        return m_manager != nullptr;
    }

    /// Unloads the window before the warning recorder goes.
    void stop()
    {
        m_engine.reset();
        m_warnings.reset();
    }

    /// With VD_SCREENSHOT_DIR set, saves the window there under name, for a look at a page.
    void saveScreenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VD_SCREENSHOT_DIR");
        auto *window = m_engine ? qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)) : nullptr;
        if (!dir.isEmpty() && window)
            window->grabWindow().save(dir + QLatin1Char('/') + name);
    }

    QQmlApplicationEngine &engine() { return *m_engine; }
    QQuickItem *page() const { return m_page; }
    AppManager *manager() const { return m_manager; }
    const QStringList &warnings() const { return m_warnings->warnings(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QmlWarningRecorder> m_warnings;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
};

/// The entry of the application manager's top menu under heading, by title; null when none.
inline MenuInfoItem *menuEntry(const AppManager *manager, const QString &heading, const QString &title)
{
    MenuInfoItemList *top = manager->topMenus();
    for (int i = 0; i < top->count(); ++i) {
        if (top->at(i)->title() != heading)
            continue;
        MenuInfoItemList *entries = top->at(i)->subMenus();
        for (int j = 0; j < entries->count(); ++j) {
            if (entries->at(j)->title() == title)
                return entries->at(j);
        }
    }
    return nullptr;
}

/// Stores the track, lists it in the track manager as a track not shown on the map (without
/// its points) and triggers the entry of its pop-up menu with that title; false when the
/// track was not stored or has no such entry.
inline bool triggerEntryOfListedTrack(const AppManager *manager, Track *track, const QString &title)
{
    if (!DatabaseManager::instance()->saveCompleteTrack(track))
        return false;
    track->unloadData();
    TrackManager *tracks = manager->trackManager();
    tracks->trackListSource()->append(track);
    tracks->createPopupMenuForListEntry(track);
    MenuInfoItemList *entries = tracks->popupMenuEntries();
    for (int i = 0; i < entries->count(); ++i) {
        if (entries->at(i)->title() == title) {
            entries->at(i)->trigger();
            return true;
        }
    }
    return false;
}

} // namespace mainpagetest

// The main function of a map page test: the program's organisation and application names
// (which its settings are read under) and a QApplication, since the pages open widget
// dialogs; the test file includes <QApplication>.
#define VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestClass) \
    int main(int argc, char *argv[]) \
    { \
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui")); \
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis")); \
        QApplication app(argc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
