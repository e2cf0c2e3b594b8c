// The track page on the virtual display, opened through the application manager's
// showManageTracks: the rows of the track list with their dates, distances in the chosen
// units and durations, the check mark, the folder selector narrowing the rows, the tool bar
// (search field, Sort and More sub-menus), a row's pop-up menu, leaving the page, the
// compass menu of the map, and folders made and removed in the selector and made from the
// Folder field of a track's form.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/appmanager.h"
#include "app/desktopfiledialogs.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/dialoganswers.h"
#include "support/mainpagesession.h"
#include "support/menubuttons.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/sortedtracklist.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

struct Row {
    QString name;
    QString date;
    QString distance;
    QString duration;
    bool checked;
};

} // namespace

class TestTrackPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric);
        // The compass menu's GPS mode runs on a position source that the test drives.
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        m_tracks = m_manager->trackManager();

        // The stored tracks would come from the start-up load; here the list is seeded once
        // that load (of an empty database) is over.
        TRY_VERIFY(!m_tracks->isLoadingTracks());
        m_alpine = m_tracks->trackFolders()->addFolder(QStringLiteral("Alpine"))->dbRowId();
        m_tracks->trackFolders()->setSelectedFolderId(-1);
        seed(QStringLiteral("Ridge walk"), QDateTime(QDate(2024, 6, 1), QTime(8, 30), Qt::UTC), 12345, 5025678,
             m_alpine);
        seed(QStringLiteral("Lake loop"), QDateTime(QDate(2024, 5, 2), QTime(17, 5), Qt::UTC), 850, 1800000, -1);
        seed(QStringLiteral("Coast ride"), QDateTime(QDate(2023, 9, 14), QTime(9, 0), Qt::UTC), 64020, 90000000, -1);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup()
    {
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric);
    }

    // The page lists every track, newest first, with its date, its distance in the chosen
    // unit system, its duration and its check mark.
    void rowsInTheChosenUnits_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("longUnit");
        QTest::newRow("metric") << int(UnitHandler::Metric) << "km";
        QTest::newRow("imperial") << int(UnitHandler::Imperial) << "mi";
    }
    void rowsInTheChosenUnits()
    {
        QFETCH(int, metric);
        QFETCH(QString, longUnit);
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        m_tracks->trackListSource()->at(1)->set_checked(true);
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), Translator::instance()->strManageTracks());
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("trackView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), 3);
        const QList<Row> shown = shownRows(view);
        QCOMPARE(shown.size(), 3);
        QStringList names;
        for (const Row &row : shown)
            names << row.name;
        QCOMPARE(names, QStringList({"Ridge walk", "Lake loop", "Coast ride"}));
        UnitHandler *units = UnitHandler::instance();
        const Row &ridge = shown.at(0);
        QCOMPARE(ridge.date, QLocale().toString(QDateTime(QDate(2024, 6, 1), QTime(8, 30), Qt::UTC).toLocalTime(),
                                                QLocale::ShortFormat));
        QCOMPARE(ridge.distance, units->getStringForDistance(12345));
        QVERIFY2(ridge.distance.endsWith(longUnit), qPrintable(ridge.distance));
        QCOMPARE(ridge.duration, QStringLiteral("01:23:45"));
        QVERIFY(!ridge.checked);
        QCOMPARE(shown.at(1).distance, units->getStringForDistance(850));
        QVERIFY(shown.at(1).checked);
        QCOMPARE(shown.at(2).duration, QStringLiteral("25:00:00"));
        m_tracks->trackListSource()->at(1)->set_checked(false);
        closePage(page);
    }

    // The folder selector shows the folders, the root selected; choosing one narrows the
    // rows to its tracks, selects it in the folder manager and remembers it; the root row
    // shows every track again. The selector follows the manager's selection.
    void folderSelectorNarrowsTheRows()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("trackView"));
        auto *selector = page->findChild<QQuickItem *>(QStringLiteral("trackFolderSelector"));
        QVERIFY(view && selector);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QCOMPARE(selector->property("count").toInt(), 2);
        QCOMPARE(selector->property("displayText").toString(), QStringLiteral(" - "));

        const int alpineRow =
            m_tracks->trackFolders()->folders()->indexOf(m_tracks->trackFolders()->getFolderForId(m_alpine, false));
        QVERIFY(alpineRow >= 0);
        choose(selector, alpineRow);
        TRY_COMPARE(view->property("count").toInt(), 1);
        QCOMPARE(shownRows(view).value(0).name, QStringLiteral("Ridge walk"));
        QCOMPARE(selector->property("displayText").toString(), QStringLiteral("Alpine"));
        QCOMPARE(m_tracks->trackFolders()->selectedIndex(), alpineRow);
        QCOMPARE(m_tracks->trackList()->folderId(), m_alpine);
        QCOMPARE(GlobalSettings::instance()->lastSelectedTrackFolderId(), m_alpine);

        choose(selector, alpineRow == 0 ? 1 : 0);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QCOMPARE(GlobalSettings::instance()->lastSelectedTrackFolderId(), -1);

        // A row the manager selects (as for a new folder) shows in the selector too.
        m_tracks->trackFolders()->setSelectedFolderId(m_alpine);
        TRY_COMPARE(selector->property("displayText").toString(), QStringLiteral("Alpine"));
        TRY_COMPARE(view->property("count").toInt(), 1);
        m_tracks->trackFolders()->setSelectedFolderId(-1);
        TRY_COMPARE(selector->property("displayText").toString(), QStringLiteral(" - "));
        closePage(page);
    }

    // The tool bar's Sort sub-menu orders the rows; More selects and deselects every shown
    // track.
    void sortAndMoreSubMenus()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("trackView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), 3);
        const Translator *t = Translator::instance();
        MenuInfoItemList *top = m_tracks->topMenus();

        chooseSubEntry(top->at(1), top->at(1)->subMenus()->at(0));
        TRY_COMPARE(shownNames(view), QStringList({"Coast ride", "Lake loop", "Ridge walk"}));
        chooseSubEntry(top->at(1), top->at(1)->subMenus()->at(5));
        TRY_COMPARE(shownNames(view), QStringList({"Coast ride", "Ridge walk", "Lake loop"}));
        QCOMPARE(top->at(1)->subMenus()->at(5)->title(),
                 t->strSortByDistance() + QLatin1Char(' ') + t->strDescending());

        MenuInfoItemList *more = top->at(2)->subMenus();
        chooseSubEntry(top->at(2), more->at(2));
        QTRY_VERIFY_WITH_TIMEOUT(
            shownRows(view).size() == 3 && shownRows(view).at(0).checked && shownRows(view).at(2).checked, 15000);
        // With checked tracks, the entries acting on them show as More opens.
        QVERIFY(openSubMenu(top->at(2)));
        QVERIFY(more->at(4)->visible());
        m_session.saveScreenshot(QStringLiteral("trackpage-more.png"));
        QQuickItem *deselect = buttonOf(windowContent(), more->at(3));
        QVERIFY(deselect);
        click(deselect);
        TRY_VERIFY(!shownRows(view).at(0).checked && !shownRows(view).at(1).checked && !shownRows(view).at(2).checked);
        m_tracks->trackList()->setSorting(SortedTrackList::ST_Date, false);
        closePage(page);
    }

    // The Search entry shows the search field, whose text narrows the rows; hidden again, the
    // field no longer narrows them.
    void searchFieldNarrowsTheRows()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("trackView"));
        auto *field = page->findChild<QQuickItem *>(QStringLiteral("trackSearch"));
        QVERIFY(view && field);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QVERIFY(!field->isVisible());
        QQuickItem *search = buttonOf(page, m_tracks->topMenus()->at(0));
        QVERIFY(search);
        click(search);
        TRY_VERIFY(field->isVisible());
        field->setProperty("text", QStringLiteral("lake"));
        TRY_COMPARE(shownNames(view), QStringList({"Lake loop"}));
        click(search);
        TRY_VERIFY(!field->isVisible());
        TRY_COMPARE(view->property("count").toInt(), 3);
        field->setProperty("text", QString());
        closePage(page);
        QCOMPARE(m_tracks->trackList()->searchPattern(), QString());
    }

    // The compass menu on the map page: GPS turns the map by the direction of travel, Off
    // back to north.
    void compassMenuOnTheMap()
    {
        QCOMPARE(currentPage(), m_page);
        auto *menu = m_page->findChild<QQuickItem *>(QStringLiteral("compassMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->isVisible());
        MenuInfoItemList *entries = m_tracks->compassMenus();
        QQuickItem *gps = buttonOf(menu, entries->at(1));
        QQuickItem *off = buttonOf(menu, entries->at(3));
        QVERIFY(gps && off);
        QVERIFY(off->property("checked").toBool());
        click(gps);
        TRY_COMPARE(m_tracks->rotationMode(), TrackManager::RM_GPS);
        QVERIFY(m_tracks->sensorManager()->isCourseTracking());
        TRY_VERIFY(gps->property("checked").toBool());
        QVERIFY(!off->property("checked").toBool());
        QSignalSpy bearings(m_tracks, &TrackManager::changeMapBearing);
        click(off);
        TRY_COMPARE(m_tracks->rotationMode(), TrackManager::RM_Off);
        QCOMPARE(bearings.count(), 1);
        QVERIFY(!m_tracks->sensorManager()->isCourseTracking());
        TRY_VERIFY(off->property("checked").toBool());
        m_session.saveScreenshot(QStringLiteral("compassmenu.png"));
    }

    // More's Import tracks asks for track files in the last import folder, several at once,
    // and imports those picked.
    void importPickedFiles()
    {
        const QString file = testpaths::source(VORDANTHIS_TEST_DATA "/tracks/import/plain.gpx");
        GlobalSettings::instance()->update_lastTrackImportPath(QStringLiteral("/imports"));
        QString caption;
        QString folder;
        QString filter;
        AppManager::desktopFileDialogs().openFiles = [&](const QString &c, const QString &f, const QString &n) {
            caption = c;
            folder = f;
            filter = n;
            return QStringList({file});
        };
        const int before = m_tracks->trackListSource()->count();
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        chooseSubEntry(m_tracks->topMenus()->at(2), m_tracks->topMenus()->at(2)->subMenus()->at(0));
        AppManager::desktopFileDialogs() = DesktopFileDialogs();
        QCOMPARE(caption, Translator::instance()->strImportTracks());
        QCOMPARE(folder, QStringLiteral("/imports"));
        QVERIFY2(filter.contains(QStringLiteral("*.kml")) && filter.contains(QStringLiteral("*.gpx"))
                     && filter.contains(QStringLiteral("*.*")),
                 qPrintable(filter));
        QTRY_COMPARE_WITH_TIMEOUT(m_tracks->trackListSource()->count(), before + 1, 20000);
        QCOMPARE(GlobalSettings::instance()->lastTrackImportPath(), QFileInfo(file).path());
        closePage(page);
    }

    // A press on a row opens the track's pop-up menu with the entries of a track off the map;
    // Load as track puts it on the map and closes the menu, Statistics opens its statistics page.
    void rowPopupMenu()
    {
        const Translator *t = Translator::instance();
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("trackView"));
        QVERIFY(view);
        TRY_VERIFY(view->property("count").toInt() >= 3);
        auto *menu = page->findChild<QObject *>(QStringLiteral("trackEntryMenu"));
        QVERIFY(menu);
        Track *lake = rowTrack(view, QStringLiteral("Lake loop"));
        QVERIFY(lake);

        QVERIFY(openEntryMenu(view, QStringLiteral("Lake loop"), menu));
        QCOMPARE(popupTitles(page),
                 QStringList({t->strLoadAsTrack(), t->strLoadAsRoute(), t->strEditTrack(), t->strEditMetadata(),
                              t->strWaypoints(), t->strGraph(), t->strStats(), t->strUpload(), t->strExport(),
                              t->strClone(), t->strDelete(), t->strFixHeight()}));
        m_session.saveScreenshot(QStringLiteral("track-popup-menu.png"));
        QVERIFY(clickPopupEntry(page, t->strLoadAsTrack()));
        TRY_VERIFY(!menu->property("opened").toBool());
        TRY_COMPARE(lake->loadedInMapType(), Track::LT_Track);
        QVERIFY(m_tracks->loadedTracks()->contains(lake));
        QCOMPARE(m_tracks->popupMenuEntries()->count(), 0);

        QVERIFY(openEntryMenu(view, QStringLiteral("Lake loop"), menu));
        QCOMPARE(popupTitles(page).first(), t->strUnload());
        QVERIFY(clickPopupEntry(page, t->strStats()));
        TRY_COMPARE(currentPage()->objectName(), QStringLiteral("statsPage"));
        QPointer<QQuickItem> stats = currentPage();
        QVERIFY(QMetaObject::invokeMethod(stats, "closeRequested"));
        TRY_VERIFY(stats.isNull());
        TRY_COMPARE(currentPage(), page.data());

        m_tracks->unloadTrack(lake, true);
        closePage(page);
    }

    // The selector's "New folder" makes a folder and selects it; "Remove folder" removes it.
    void foldersAreMadeAndRemovedInTheSelector()
    {
        const Translator *t = Translator::instance();
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *selector = page->findChild<QQuickItem *>(QStringLiteral("trackFolderSelector"));
        auto *newFolder = page->findChild<QQuickItem *>(QStringLiteral("trackNewFolderButton"));
        auto *removeFolder = page->findChild<QQuickItem *>(QStringLiteral("trackRemoveFolderButton"));
        QVERIFY(selector && newFolder && removeFolder);
        GenericFolderManager *folders = m_tracks->trackFolders();
        const int before = folders->sourceFolders()->count();
        QVERIFY(!removeFolder->property("enabled").toBool());
        QVERIFY(QMetaObject::invokeMethod(newFolder, "clicked"));
        QVERIFY(mainpagetest::answerTextInput(m_page, QStringLiteral("Coast")));
        TRY_COMPARE(folders->sourceFolders()->count(), before + 1);
        TRY_COMPARE(selector->property("displayText").toString(), QStringLiteral("Coast"));
        TRY_VERIFY(removeFolder->property("enabled").toBool());
        QVERIFY(QMetaObject::invokeMethod(removeFolder, "clicked"));
        QVERIFY(mainpagetest::chooseListRow(m_page, t->strRemoveFolderOnly()));
        QVERIFY(mainpagetest::acceptQuestion(m_page));
        TRY_COMPARE(folders->sourceFolders()->count(), before);
        TRY_COMPARE(selector->property("displayText").toString(), QStringLiteral(" - "));
        closePage(page);
    }

    // The "+" beside the Folder field of a track's form asks for a name, makes the folder and
    // makes it the track's folder.
    void folderMadeFromTheTrackForm()
    {
        const Translator *t = Translator::instance();
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("trackView"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("trackEntryMenu"));
        QVERIFY(view && menu);
        TRY_VERIFY(view->property("count").toInt() >= 3);
        Track *lake = rowTrack(view, QStringLiteral("Lake loop"));
        QVERIFY(lake);
        QVERIFY(openEntryMenu(view, QStringLiteral("Lake loop"), menu));
        QVERIFY(clickPopupEntry(page, t->strEditMetadata()));
        QPointer<QQuickItem> form;
        TRY_VERIFY((form = currentPage()) && form->objectName() == QLatin1String("fieldEditPage"));
        auto *fields = form->property("fields").value<GenericFieldList *>();
        QVERIFY(fields);
        ComboboxButtonField *folderField = nullptr;
        for (int i = 0; i < fields->count() && !folderField; ++i) {
            if (fields->at(i)->label() == t->strFolder())
                folderField = qobject_cast<ComboboxButtonField *>(fields->at(i));
        }
        QVERIFY(folderField);
        QQuickItem *delegate = nullptr;
        TRY_VERIFY((delegate = itemHolding(form, "field", folderField)) != nullptr);
        auto *button = delegate->findChild<QQuickItem *>(QStringLiteral("comboBoxButton"));
        auto *combo = delegate->findChild<QQuickItem *>(QStringLiteral("comboBox"));
        QVERIFY(button && combo);
        QCOMPARE(button->property("text").toString(), QStringLiteral("+"));

        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QVERIFY(mainpagetest::answerTextInput(m_page, QStringLiteral("Summits")));
        GenericFolder *summits = nullptr;
        TRY_VERIFY((summits = m_tracks->trackFolders()->getFolderForLabel(QStringLiteral("Summits"))) != nullptr);
        QVERIFY(summits->dbRowId() >= 0);
        QCOMPARE(lake->folderId(), summits->dbRowId());
        TRY_COMPARE(combo->property("displayText").toString(), QStringLiteral("Summits"));
        m_session.saveScreenshot(QStringLiteral("track-form-new-folder.png"));

        form->property("bottomMenus").value<MenuInfoItemList *>()->at(0)->trigger();
        TRY_COMPARE(currentPage(), page.data());
        lake->set_folderId(-1);
        QVERIFY(DatabaseManager::instance()->saveTrack(lake));
        m_tracks->trackFolders()->setSelectedFolderId(-1);
        closePage(page);
    }

private:
    QQuickItem *windowContent() const { return m_page->window()->contentItem(); }

    // Opens the sub-menu of entry by its button and waits until its pop-up stands still;
    // false when it did not open.
    bool openSubMenu(MenuInfoItem *entry)
    {
        QQuickItem *button = buttonOf(windowContent(), entry);
        if (!button)
            return false;
        QObject *popup = button->findChild<QObject *>(QStringLiteral("subMenuPopup"));
        if (!popup)
            return false;
        click(button);
        return QTest::qWaitFor(
            [&]() {
                return popup->property("opened").toBool()
                       && buttonOf(windowContent(), entry->subMenus()->at(0)) != nullptr;
            },
            15000);
    }

    // What the user does: opens the sub-menu of parent and clicks its entry.
    void chooseSubEntry(MenuInfoItem *parent, MenuInfoItem *entry)
    {
        QVERIFY(openSubMenu(parent));
        QQuickItem *button = buttonOf(windowContent(), entry);
        QVERIFY(button);
        click(button);
        QTRY_VERIFY_WITH_TIMEOUT(buttonOf(windowContent(), entry) == nullptr, 15000);
    }

    static QQuickItem *buttonOf(QQuickItem *root, MenuInfoItem *entry)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->isVisible() && child->property("entry").value<MenuInfoItem *>() == entry)
                return child;
            if (QQuickItem *found = child->isVisible() ? buttonOf(child, entry) : nullptr)
                return found;
        }
        return nullptr;
    }

    static Track *rowTrack(QQuickItem *view, const QString &name)
    {
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("trackRow"))) {
            auto *track = row->property("track").value<Track *>();
            if (track && track->name() == name)
                return track;
        }
        return nullptr;
    }

    // What the user does: presses the row of the track named name.
    bool openEntryMenu(QQuickItem *view, const QString &name, QObject *menu)
    {
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("trackRow"))) {
            auto *track = row->property("track").value<Track *>();
            auto *label = row->findChild<QQuickItem *>(QStringLiteral("trackName"));
            if (track && track->name() == name && label) {
                click(label);
                return QTest::qWaitFor([menu]() { return menu->property("opened").toBool(); }, 15000);
            }
        }
        return false;
    }

    static void collectVisible(QQuickItem *parent, const QString &name, QList<QQuickItem *> &found)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                found << child;
            collectVisible(child, name, found);
        }
    }

    // The entries the page's pop-up menu shows, top to bottom.
    static QList<QQuickItem *> popupEntries(QQuickItem *page)
    {
        QList<QQuickItem *> entries;
        auto *menu = page->findChild<QObject *>(QStringLiteral("trackEntryMenu"));
        if (auto *content = menu ? menu->property("contentItem").value<QQuickItem *>() : nullptr)
            collectVisible(content, QStringLiteral("trackPopupEntry"), entries);
        std::sort(entries.begin(), entries.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return entries;
    }

    static QStringList popupTitles(QQuickItem *page)
    {
        QStringList result;
        for (QQuickItem *entry : popupEntries(page))
            result << text(entry, "trackPopupEntryTitle");
        return result;
    }

    static bool clickPopupEntry(QQuickItem *page, const QString &title)
    {
        for (QQuickItem *entry : popupEntries(page)) {
            if (text(entry, "trackPopupEntryTitle") == title) {
                click(entry);
                return true;
            }
        }
        return false;
    }

    // Clicks the centre of item. A pop-up is moved inside its window only once its entries are
    // laid out, which can take a while on a busy machine: the click waits until the centre lies
    // inside the window.
    static void click(QQuickItem *item)
    {
        const QPointer<QQuickItem> guarded(item);
        const auto centre = [guarded]() {
            return guarded->mapToScene(QPointF(guarded->width() / 2, guarded->height() / 2));
        };
        const bool inside = QTest::qWaitFor(
            [&]() {
                return !guarded || !guarded->window()
                       || QRectF(0, 0, guarded->window()->width(), guarded->window()->height()).contains(centre());
            },
            15000);
        if (!guarded || !guarded->window())
            return;
        QVERIFY2(inside, "the item to click stayed outside its window");
        QTest::mouseClick(guarded->window(), Qt::LeftButton, Qt::NoModifier, centre().toPoint());
    }

    static QStringList shownNames(QQuickItem *view)
    {
        QStringList names;
        for (const Row &row : shownRows(view))
            names << row.name;
        return names;
    }

    void seed(const QString &name, const QDateTime &time, float distance, qlonglong duration, qlonglong folderId)
    {
        auto *track = new Track(time, name, QString(), duration, distance, -1);
        track->set_folderId(folderId);
        QVERIFY(DatabaseManager::instance()->saveTrack(track));
        m_tracks->trackListSource()->append(track);
    }

    QPointer<QQuickItem> openPage()
    {
        emit m_manager->showManageTracks();
        QQuickItem *page = currentPage();
        if (!page || page->objectName() != QLatin1String("trackPage"))
            return nullptr;
        return page;
    }

    // Leaves the page by its back button (the main window of the desktop has no Close entry)
    // or by the manager's Close entry.
    void closePage(QPointer<QQuickItem> page)
    {
        QVERIFY(page);
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("trackBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            m_tracks->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page);
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    // What the user does: pick a row of the combo box, which reports it through activated.
    static void choose(QQuickItem *selector, int row)
    {
        selector->setProperty("currentIndex", row);
        QMetaObject::invokeMethod(selector, "activated", Q_ARG(int, row));
    }

    static QString text(QQuickItem *row, const char *name)
    {
        auto *label = row->findChild<QQuickItem *>(QLatin1String(name));
        return label ? label->property("text").toString() : QString();
    }

    // The rows the list view has made, top to bottom.
    static QList<Row> shownRows(QQuickItem *view)
    {
        const QList<QQuickItem *> found = mainpagetest::listRows(view, QStringLiteral("trackRow"));
        QList<Row> rows;
        for (QQuickItem *item : found) {
            auto *check = item->findChild<QQuickItem *>(QStringLiteral("trackChecked"));
            rows.append({text(item, "trackName"), text(item, "trackDate"), text(item, "trackDistance"),
                         text(item, "trackDuration"), check && check->property("checked").toBool()});
        }
        return rows;
    }

    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    AppManager *m_manager = nullptr;
    TrackManager *m_tracks = nullptr;
    qlonglong m_alpine = -1;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestTrackPageQml)

#include "tst_trackpageqml.moc"
