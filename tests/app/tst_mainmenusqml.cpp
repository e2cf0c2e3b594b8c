// The main window's menus on the virtual display: the top menu with a sub-menu pop-up, the
// bottom toolbar, a zoom button acting on the map manager, More > Files opening the program's
// own file browser, and Import settings of More > Settings ending on the map.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/desktopfiledialogs.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"

namespace {

void collectButtons(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickAbstractButton") && child->property("entry").value<MenuInfoItem *>())
            found.append(child);
        collectButtons(child, found);
    }
}

// The visible buttons of drawn menus below menu, top to bottom and left to right.
QList<QQuickItem *> menuButtons(QQuickItem *menu)
{
    QList<QQuickItem *> found;
    collectButtons(menu, found);
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        const QPointF pa = a->mapToScene(QPointF()), pb = b->mapToScene(QPointF());
        return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
    });
    return found;
}

QString entryTitle(QQuickItem *button)
{
    auto *entry = button->property("entry").value<MenuInfoItem *>();
    return entry ? entry->title() : QString();
}

void click(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace

class TestMainMenusQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        QVERIFY(QTest::qWaitForWindowExposed(m_page->window()));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void topMenuOpensSubMenus()
    {
        auto *top = m_page->findChild<QQuickItem *>(QStringLiteral("topMenu"));
        QVERIFY(top);
        QList<QQuickItem *> buttons;
        TRY_COMPARE((buttons = menuButtons(top)).size(), 8);
        QStringList titles;
        for (QQuickItem *button : buttons)
            titles << entryTitle(button);
        QCOMPARE(titles, QStringList({"Maps", "Styles", "Tracks", "Measure distance", "Overlays", "Hide controls",
                                      "Tools", "More"}));

        // The compass menu at the map's edge has its own buttons.
        auto *compass = m_page->findChild<QQuickItem *>(QStringLiteral("compassMenu"));
        QVERIFY(compass);
        const int compassButtons = menuButtons(compass).size();
        QVERIFY(compassButtons >= 3);

        // The More pop-up lists its six entries with their titles.
        click(buttons.at(7));
        QList<QQuickItem *> all;
        TRY_COMPARE((all = menuButtons(m_page->window()->contentItem())).size(), 8 + 6 + 4 + compassButtons);
        QStringList popup;
        for (QQuickItem *button : all) {
            if (button->mapToScene(QPointF()).y() > buttons.at(7)->mapToScene(QPointF()).y() + 1
                && entryTitle(button) != QLatin1String("Start recording") && button->width() > button->height())
                popup << entryTitle(button);
        }
        QCOMPARE(popup,
                 QStringList({"Settings", "Sensor settings", "Files", "Getting started/Help", "User manual", "Info"}));
        // A press outside closes the pop-up.
        QTest::mouseClick(m_page->window(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(m_page->window()->width() / 2, m_page->window()->height() / 2));
        TRY_COMPARE(menuButtons(m_page->window()->contentItem()).size(), 8 + 4 + compassButtons);
    }

    void zoomInFromTheToolbar()
    {
        auto *bottom = m_page->findChild<QQuickItem *>(QStringLiteral("bottomMenu"));
        QVERIFY(bottom);
        QList<QQuickItem *> buttons;
        TRY_COMPARE((buttons = menuButtons(bottom)).size(), 4);
        QCOMPARE(entryTitle(buttons.at(2)), QStringLiteral("Zoom in"));
        MapManager *maps = m_manager->mapManager();
        maps->set_mapZoom(9.4);
        click(buttons.at(2));
        TRY_COMPARE(maps->mapZoom(), 10.0);
    }

    // More > Files opens the program's own file browser on the data folder; its Cancel closes it.
    void filesEntryOpensTheFileBrowser()
    {
        Translator *t = Translator::instance();
        MenuInfoItem *files = mainpagetest::menuEntry(m_manager, t->strMore(), t->strFiles());
        QVERIFY(files);
        files->trigger();
        QPointer<QQuickItem> page;
        TRY_VERIFY((page = currentPage()) && page->objectName() == QLatin1String("filePickerPage"));
        QCOMPARE(page->property("title").toString(), t->strFiles());
        auto *fileManager = page->property("fileManager").value<QObject *>();
        QVERIFY(fileManager);
        TRY_COMPARE(fileManager->property("path").toString(), GlobalSettings::instance()->appRootPath());
        m_session.saveScreenshot(QStringLiteral("file-browser.png"));
        auto *buttons = fileManager->property("bottomMenus").value<MenuInfoItemList *>();
        QVERIFY(buttons && buttons->count() > 0);
        QCOMPARE(buttons->at(0)->title(), t->strCancel());
        buttons->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page.data());
    }

    // A settings file imported from the settings page closes the page, which showed the values
    // from before, and says that the import worked.
    void importSettingsClosesTheSettingsPage()
    {
        Translator *t = Translator::instance();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("exported.vds"));
        m_manager->exportSettings({file});
        QVERIFY(QFile::exists(file));
        AppManager::desktopFileDialogs().openFile = [file](const QString &, const QString &, const QString &) {
            return file;
        };

        mainpagetest::menuEntry(m_manager, t->strMore(), t->strSettings())->trigger();
        QPointer<QQuickItem> page;
        TRY_VERIFY((page = currentPage()) && page->objectName() == QLatin1String("fieldEditPage"));
        QCOMPARE(page->property("title").toString(), t->strSettings());
        auto *fields = page->property("fields").value<GenericFieldList *>();
        QVERIFY(fields);
        ButtonField *import = nullptr;
        for (int i = 0; i < fields->count() && !import; ++i) {
            if (fields->at(i)->label() == t->strImportSettings())
                import = qobject_cast<ButtonField *>(fields->at(i));
        }
        QVERIFY(import);
        emit import->clicked();
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page.data());
        QPointer<QObject> message;
        TRY_VERIFY((message = mainpagetest::openPopup(m_page, QStringLiteral("messageDialog"))) != nullptr);
        QCOMPARE(message->property("messageText").toString(), t->strSettingsImportFinishedInfo());
        QVERIFY(QMetaObject::invokeMethod(message, "accept"));
        TRY_VERIFY(message.isNull());
        AppManager::desktopFileDialogs() = DesktopFileDialogs::platform();
    }

private:
    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }
    mainpagetest::MainPageSession m_session;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
};

QTEST_MAIN(TestMainMenusQml)
#include "tst_mainmenusqml.moc"
