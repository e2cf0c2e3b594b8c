// The track manager's menus: the track page's tool bar (search, sort, more and the entries that
// act on the checked tracks) and the compass menu with the rotation modes, each with a database
// of its own.

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "settings/globalsettings.h"
#include "support/menutexts.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/sortedtracklist.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"

namespace {

using menutest::icons;
using menutest::titles;
using trackmanagertest::shownNames;

QList<bool> checkedStates(const MenuInfoItemList *entries)
{
    QList<bool> result;
    for (int i = 0; i < entries->count(); ++i)
        result << entries->at(i)->checked();
    return result;
}

QStringList checkedNames(const TrackList *tracks)
{
    QStringList names;
    for (int i = 0; i < tracks->count(); ++i) {
        if (tracks->at(i)->checked())
            names << tracks->at(i)->name();
    }
    names.sort();
    return names;
}

// The indexes of the "More" sub-menu.
enum More : int {
    ImportTracks = 0,
    UnloadAll = 1,
    SelectAll = 2,
    DeselectAll = 3,
    DeleteSelected = 4,
    LoadSelected = 5,
    RemoveSelected = 6,
    Filter = 7,
    EditSelected = 8,
    MergeSelected = 9,
};

// The indexes of the compass menu.
enum Compass : int {
    CompassEntry = 0,
    GpsEntry = 1,
    ManualEntry = 2,
    OffEntry = 3
};

} // namespace

class TestTrackMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<FilePickerObject *>();
        qRegisterMetaType<SortedTrackList::SortType>();
        qRegisterMetaType<TrackManager::RotationMode>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
        // Course tracking runs on a position source that the test drives.
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(dbPath());
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_settings->set_showMagneticCompass(false);
        m_settings->set_trackWaypointLimit(1000);
        makeManager();
    }

    void cleanup()
    {
        m_manager.reset();
        m_database.reset();
    }

    // The tool bar: Search, Sort and More.
    void topEntries()
    {
        const Translator *t = Translator::instance();
        const FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
        MenuInfoItemList *top = m_manager->topMenus();
        QCOMPARE(titles(top), QStringList({t->strSearch(), t->strSort(), t->strMore()}));
        QCOMPARE(icons(top), QStringList({s->fa_search(), s->fa_sort(), s->fa_bars()}));
        for (int i = 0; i < top->count(); ++i) {
            QVERIFY(top->at(i)->visible());
            QCOMPARE(top->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
        }

        QSignalSpy toggled(m_manager.get(), &AbstractManager::toggleSearchField);
        top->at(0)->trigger();
        QCOMPARE(toggled.count(), 1);
    }

    // Each sort entry orders the view at once, without the sort properties' change signals.
    void sortEntries_data()
    {
        const Translator *t = Translator::instance();
        const FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        const auto row = [&](int entry, const QString &key, bool ascending, const QString &icon, int sortType,
                             const QStringList &order) {
            const QString title = key + QLatin1Char(' ') + (ascending ? t->strAscending() : t->strDescending());
            QTest::newRow(qPrintable(title)) << entry << title << icon << sortType << ascending << order;
        };
        row(0, t->strSortByName(), true, s->fa_sort_alpha_asc(), SortedTrackList::ST_Name, {"Alder", "Birch", "Cedar"});
        row(1, t->strSortByName(), false, s->fa_sort_alpha_desc(), SortedTrackList::ST_Name,
            {"Cedar", "Birch", "Alder"});
        row(2, t->strSortByDate(), true, s->fa_sort_numeric_asc(), SortedTrackList::ST_Date,
            {"Birch", "Cedar", "Alder"});
        row(3, t->strSortByDate(), false, s->fa_sort_numeric_desc(), SortedTrackList::ST_Date,
            {"Alder", "Cedar", "Birch"});
        row(4, t->strSortByDistance(), true, s->fa_sort_numeric_asc(), SortedTrackList::ST_Distance,
            {"Cedar", "Alder", "Birch"});
        row(5, t->strSortByDistance(), false, s->fa_sort_numeric_desc(), SortedTrackList::ST_Distance,
            {"Birch", "Alder", "Cedar"});
        row(6, t->strSortByDuration(), true, s->fa_sort_numeric_asc(), SortedTrackList::ST_Duration,
            {"Alder", "Cedar", "Birch"});
        row(7, t->strSortByDuration(), false, s->fa_sort_numeric_desc(), SortedTrackList::ST_Duration,
            {"Birch", "Cedar", "Alder"});
    }
    void sortEntries()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        const QDate day(2024, 1, 1);
        storeTrack("Alder", QDateTime(day.addDays(2), QTime(8, 0), Qt::UTC), 200, 100);
        storeTrack("Birch", QDateTime(day, QTime(8, 0), Qt::UTC), 300, 300);
        storeTrack("Cedar", QDateTime(day.addDays(1), QTime(8, 0), Qt::UTC), 100, 200);

        MenuInfoItemList *sort = m_manager->topMenus()->at(1)->subMenus();
        QCOMPARE(sort->count(), 8);
        MenuInfoItem *item = sort->at(entry);
        QCOMPARE(item->title(), title);
        QCOMPARE(item->icon(), icon);
        QVERIFY(item->visible());
        QCOMPARE(item->menuItemType(), MenuInfoItem::MT_Icon);

        SortedTrackList *view = m_manager->trackList();
        QSignalSpy typeChanged(view, &SortedTrackList::sortTypeChanged);
        QSignalSpy directionChanged(view, &SortedTrackList::sortAscendingChanged);
        item->trigger();
        QCOMPARE(shownNames(view), order);
        QCOMPARE(int(view->sortType()), sortType);
        QCOMPARE(view->sortAscending(), ascending);
        QCOMPARE(typeChanged.count(), 0);
        QCOMPARE(directionChanged.count(), 0);
    }

    // The "More" sub-menu, in its order; every entry is an icon entry.
    void moreEntries()
    {
        const Translator *t = Translator::instance();
        const FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
        MenuInfoItemList *more = moreMenu();
        QCOMPARE(titles(more),
                 QStringList({t->strImportTracks(), t->strUnloadAll(), t->strSelectAll(), t->strDeselectAll(),
                              t->strDeleteSelected(), t->strLoadSelected(), t->strRemoveSelectedFromMap(),
                              t->strFilter(), t->strEditSelected(), t->strMergeSelected()}));
        QCOMPARE(icons(more),
                 QStringList({s->fa_plus_circle(), s->fa_minus(), s->fa_check(), s->fa_square_o(), s->fa_trash(),
                              s->fa_plus(), s->fa_minus(), s->fa_filter(), s->fa_edit(), s->fa_chain()}));
        for (int i = 0; i < more->count(); ++i) {
            QVERIFY(more->at(i)->visible());
            QCOMPARE(more->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
        }
    }

    // Triggering "More" shows the five entries on checked tracks exactly when a row of the view
    // is checked; a checked track hidden by the search counts for nothing. Each entry signals
    // only a change.
    void visibilityRule()
    {
        Track *lake = storeTrack("Lake loop");
        storeTrack("Ridge walk");
        MenuInfoItem *moreEntry = m_manager->topMenus()->at(2);
        MenuInfoItemList *more = moreMenu();
        const QList<int> onChecked = {DeleteSelected, LoadSelected, RemoveSelected, EditSelected, MergeSelected};
        const auto visibleOnes = [&]() {
            QList<int> visible;
            for (int i = 0; i < more->count(); ++i) {
                if (more->at(i)->visible())
                    visible << i;
            }
            return visible;
        };
        const QList<int> always = {ImportTracks, UnloadAll, SelectAll, DeselectAll, Filter};

        QSignalSpy deleteVisible(more->at(DeleteSelected), &MenuInfoItem::visibleChanged);
        moreEntry->trigger();
        QCOMPARE(visibleOnes(), always);
        moreEntry->trigger();
        QCOMPARE(deleteVisible.count(), 1);

        lake->set_checked(true);
        moreEntry->trigger();
        QCOMPARE(visibleOnes().size(), more->count());
        QCOMPARE(deleteVisible.count(), 2);

        // The only checked track hidden by the search.
        m_manager->trackList()->set_searchPattern(QStringLiteral("Ridge"));
        moreEntry->trigger();
        QCOMPARE(visibleOnes(), always);
        for (int entry : onChecked)
            QVERIFY(!more->at(entry)->visible());
    }

    // Select all checks exactly the tracks the view shows; Deselect all unchecks every track.
    void selectAndDeselectAll()
    {
        storeTrack("Lake loop");
        storeTrack("Ridge walk");
        Track *hidden = storeTrack("Coast ride");
        hidden->set_checked(true);
        m_manager->trackList()->set_searchPattern(QStringLiteral("l"));
        QCOMPARE(m_manager->trackList()->rowCount(), 2);

        moreMenu()->at(SelectAll)->trigger();
        QCOMPARE(checkedNames(m_manager->trackListSource()), QStringList({"Lake loop", "Ridge walk"}));

        m_manager->trackList()->set_searchPattern(QString());
        QSignalSpy hiddenChanged(hidden, &Track::checkedChanged);
        moreMenu()->at(DeselectAll)->trigger();
        QCOMPARE(checkedNames(m_manager->trackListSource()), QStringList());
        QCOMPARE(hiddenChanged.count(), 0);
    }

    // Remove all from map takes every track off the map.
    void unloadAll()
    {
        Track *lake = storeTrack("Lake loop");
        Track *ridge = storeTrack("Ridge walk");
        m_manager->loadTrack(lake, Track::LT_Track, 1000, false);
        m_manager->loadTrack(ridge, Track::LT_Route, 1000, false);
        moreMenu()->at(UnloadAll)->trigger();
        QCOMPARE(m_manager->loadedTracks()->count(), 0);
        QCOMPARE(lake->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(ridge->loadedInMapType(), Track::LT_Unloaded);
    }

    // Load selected shows the checked tracks of the view that are not on the map; the route
    // stays the route, unchecked and hidden tracks stay off the map, the map stays where it is.
    void loadSelected()
    {
        Track *route = storeTrack("Route home");
        Track *lake = storeTrack("Lake loop");
        Track *ridge = storeTrack("Ridge walk");
        Track *coast = storeTrack("Coast ride");
        m_manager->loadTrack(route, Track::LT_Route, 1000, false);
        for (Track *track : {route, lake, coast})
            track->set_checked(true);
        // The coast ride hides from the search.
        m_manager->trackList()->set_searchPattern(QStringLiteral("e "));
        QCOMPARE(m_manager->trackList()->rowCount(), 3);
        QVERIFY(m_manager->trackList()->checkedTracks().indexOf(coast) < 0);

        QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
        moreMenu()->at(LoadSelected)->trigger();
        QCOMPARE(route->loadedInMapType(), Track::LT_Route);
        QCOMPARE(m_settings->lastRouteId(), route->dbRowId());
        QCOMPARE(lake->loadedInMapType(), Track::LT_Track);
        QVERIFY(lake->trackPointsLoaded());
        QCOMPARE(ridge->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(coast->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(m_manager->loadedTracks()->count(), 2);
        QCOMPARE(moved.count(), 0);
    }

    // Remove selected from map takes the checked tracks of the view off the map, but not the
    // track being recorded; unchecked tracks stay.
    void removeSelectedFromMap()
    {
        Track *route = storeTrack("Route home");
        Track *lake = storeTrack("Lake loop");
        Track *ridge = storeTrack("Ridge walk");
        Track *recording = storeTrack("Recording");
        m_manager->loadTrack(route, Track::LT_Route, 1000, false);
        m_manager->loadTrack(lake, Track::LT_Track, 1000, false);
        m_manager->loadTrack(ridge, Track::LT_Track, 1000, false);
        m_manager->loadTrack(recording, Track::LT_TrackRecording, 1000, false);
        m_manager->update_editingMode(TrackManager::EM_Recording);
        for (Track *track : {route, lake, recording})
            track->set_checked(true);

        moreMenu()->at(RemoveSelected)->trigger();
        QCOMPARE(route->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(m_settings->lastRouteId(), -1);
        QCOMPARE(lake->loadedInMapType(), Track::LT_Unloaded);
        QVERIFY(!lake->trackPointsLoaded());
        QCOMPARE(ridge->loadedInMapType(), Track::LT_Track);
        QCOMPARE(recording->loadedInMapType(), Track::LT_TrackRecording);
        QCOMPARE(recording->trackSegments()->count(), 1);
        QCOMPARE(m_manager->loadedTracks()->count(), 2);
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Recording);
    }

    // Delete selected asks once; confirmed, it deletes every checked track of the view that is
    // not on the map, rows first. A track on the map, an unchecked one, one the view hides and
    // one whose rows cannot be deleted stay listed.
    void deleteSelected_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("failingDelete");
        QTest::addColumn<QStringList>("kept");
        const QStringList all = {"Coast ride", "Lake loop", "Ridge walk", "Route home"};
        QTest::newRow("confirmed") << true << false << QStringList({"Coast ride", "Ridge walk", "Route home"});
        QTest::newRow("cancelled") << false << false << all;
        QTest::newRow("delete fails") << true << true << all;
    }
    void deleteSelected()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, failingDelete);
        QFETCH(QStringList, kept);
        Track *route = storeTrack("Route home");
        Track *lake = storeTrack("Lake loop");
        storeTrack("Ridge walk");
        Track *coast = storeTrack("Coast ride");
        m_manager->loadTrack(route, Track::LT_Route, 1000, false);
        for (Track *track : {route, lake, coast})
            track->set_checked(true);
        // The coast ride hides from the search.
        m_manager->trackList()->set_searchPattern(QStringLiteral("e "));
        QCOMPARE(m_manager->trackList()->rowCount(), 3);
        if (failingDelete)
            storagetest::execute(dbPath(), "CREATE TRIGGER keep_tracks BEFORE DELETE ON TRACKS "
                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
        const int storedBefore = storagetest::count(dbPath(), "TRACKS");

        QSignalSpy questions(m_manager.get(), &AbstractManager::showQuestionDialog);
        moreMenu()->at(DeleteSelected)->trigger();
        QCOMPARE(questions.count(), 1);
        QPointer<QuestionObject> question = questions.at(0).at(0).value<QuestionObject *>();
        QVERIFY(question);
        QCOMPARE(question->title(), Translator::instance()->strDeleteSelected());
        QCOMPARE(question->message(), Translator::instance()->strDeleteSelectedTracksWarning());
        QCOMPARE(question->parent(), m_manager.get());
        emit question->finished(confirm ? QuestionObject::R_Ok : QuestionObject::R_Cancel);
        TRY_VERIFY(question.isNull());

        QCOMPARE(sourceNames(), kept);
        QCOMPARE(storagetest::count(dbPath(), "TRACKS"), storedBefore - (4 - kept.size()));
        QCOMPARE(route->loadedInMapType(), Track::LT_Route);
    }

    // Without checked tracks in the view, Delete selected asks nothing.
    void deleteSelectedWithoutCheckedTracks()
    {
        storeTrack("Lake loop");
        QSignalSpy questions(m_manager.get(), &AbstractManager::showQuestionDialog);
        moreMenu()->at(DeleteSelected)->trigger();
        QCOMPARE(questions.count(), 0);
    }

    // Import tracks asks for several track files in the last import folder; the picked files
    // are imported and their folder remembered.
    void importPicker()
    {
        m_settings->update_lastTrackImportPath(m_dir->path());
        QSignalSpy pickers(m_manager.get(), &AbstractManager::requestFilePicker);
        moreMenu()->at(ImportTracks)->trigger();
        QCOMPARE(pickers.count(), 1);
        QPointer<FilePickerObject> picker = pickers.at(0).at(0).value<FilePickerObject *>();
        QVERIFY(picker);
        QCOMPARE(picker->title(), Translator::instance()->strImportTracks());
        QCOMPARE(picker->startPath(), m_dir->path());
        QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Multi);
        QCOMPARE(picker->fileType(), FilePickerObject::FT_Track);
        const QString filter = FilePickerObject::toNameFilters(picker);
        for (const char *pattern : {"*.kml", "*.gpx", "*.*"})
            QVERIFY2(filter.contains(QLatin1String(pattern)), qPrintable(filter));

        const QString file = testpaths::source(VORDANTHIS_TEST_DATA "/tracks/import/plain.gpx");
        QSignalSpy progress(m_manager.get(), &AbstractManager::showProgressDialog);
        emit picker->pickingFinished({file});
        QCOMPARE(progress.count(), 1);
        QCOMPARE(m_settings->lastTrackImportPath(), QFileInfo(file).path());
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->trackListSource()->count(), 1, 20000);
        TRY_VERIFY(picker.isNull());
    }

    // Filter, Edit selected and Merge selected open their dialogs.
    void dialogEntries()
    {
        storeTrack("Lake loop")->set_checked(true);
        QSignalSpy forms(m_manager.get(), &AbstractManager::showFieldEditDialog);
        QSignalSpy inputs(m_manager.get(), &AbstractManager::showTextInputDialog);
        moreMenu()->at(Filter)->trigger();
        moreMenu()->at(EditSelected)->trigger();
        moreMenu()->at(MergeSelected)->trigger();
        QCOMPARE(forms.count(), 2);
        QCOMPARE(forms.at(0).at(0).toString(), Translator::instance()->strFilter());
        QCOMPARE(forms.at(1).at(0).toString(), Translator::instance()->strEditSelected());
        QCOMPARE(inputs.count(), 1);
    }

    // The compass menu: Compass only with a compass, Off checked from the start.
    void compassEntries_data()
    {
        QTest::addColumn<bool>("compass");
        QTest::newRow("without a compass") << false;
        QTest::newRow("with a compass") << true;
    }
    void compassEntries()
    {
        QFETCH(bool, compass);
        if (compass)
            makeManagerWithCompass();
        QCOMPARE(m_manager->sensorManager()->isCompassSupported(), compass);
        const Translator *t = Translator::instance();
        const FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
        MenuInfoItemList *entries = m_manager->compassMenus();
        QCOMPARE(titles(entries), QStringList({t->strCompass(), t->strGPS(), t->strManualMode(), t->strOff()}));
        QCOMPARE(icons(entries),
                 QStringList({s->fa_compass(), s->fa_location_arrow(), s->fa_hand_rock_o(), s->fa_toggle_off()}));
        QCOMPARE(entries->at(CompassEntry)->visible(), compass);
        for (int i = GpsEntry; i <= OffEntry; ++i)
            QVERIFY(entries->at(i)->visible());
        QCOMPARE(checkedStates(entries), QList<bool>({false, false, false, true}));

        // The visibility of "Compass" is the one of construction.
        m_manager->sensorManager()->update_isCompassSupported(!compass);
        QCOMPARE(entries->at(CompassEntry)->visible(), compass);
    }

    // Each compass entry sets its mode: its entry alone is checked, the compass runs only for
    // Compass (or while the magnetic compass is shown), course tracking only for GPS, and the
    // map turns back to north only for Off, each on a change of mode.
    void rotationModes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("magneticCompass");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<bool>("compassActive");
        QTest::addColumn<bool>("courseTracking");
        QTest::addColumn<int>("bearingResets");
        const int off = TrackManager::RM_Off;
        const int compass = TrackManager::RM_Compass;
        const int gps = TrackManager::RM_GPS;
        const int manual = TrackManager::RM_Manual;
        QTest::newRow("off to compass") << off << int(CompassEntry) << false << compass
                                        << QList<bool>({true, false, false, false}) << true << false << 0;
        QTest::newRow("off to GPS") << off << int(GpsEntry) << false << gps << QList<bool>({false, true, false, false})
                                    << false << true << 0;
        QTest::newRow("compass to GPS") << compass << int(GpsEntry) << false << gps
                                        << QList<bool>({false, true, false, false}) << false << true << 0;
        QTest::newRow("compass to GPS, magnetic compass shown")
            << compass << int(GpsEntry) << true << gps << QList<bool>({false, true, false, false}) << true << true << 0;
        QTest::newRow("GPS to manual") << gps << int(ManualEntry) << false << manual
                                       << QList<bool>({false, false, true, false}) << false << false << 0;
        QTest::newRow("GPS to off") << gps << int(OffEntry) << false << off << QList<bool>({false, false, false, true})
                                    << false << false << 1;
        QTest::newRow("compass to off") << compass << int(OffEntry) << false << off
                                        << QList<bool>({false, false, false, true}) << false << false << 1;
        QTest::newRow("off to off") << off << int(OffEntry) << false << off << QList<bool>({false, false, false, true})
                                    << false << false << 0;
        QTest::newRow("manual to manual") << manual << int(ManualEntry) << false << manual
                                          << QList<bool>({false, false, true, false}) << false << false << 0;
    }
    void rotationModes()
    {
        QFETCH(int, from);
        QFETCH(int, entry);
        QFETCH(bool, magneticCompass);
        QFETCH(int, mode);
        QFETCH(QList<bool>, checked);
        QFETCH(bool, compassActive);
        QFETCH(bool, courseTracking);
        QFETCH(int, bearingResets);
        makeManagerWithCompass();
        SensorManager *sensors = m_manager->sensorManager();
        MenuInfoItemList *entries = m_manager->compassMenus();
        m_manager->update_rotationMode(TrackManager::RotationMode(from));
        m_settings->set_showMagneticCompass(magneticCompass);

        QSignalSpy bearings(m_manager.get(), &TrackManager::changeMapBearing);
        QSignalSpy modes(m_manager.get(), &TrackManager::rotationModeChanged);
        entries->at(entry)->trigger();
        QCOMPARE(int(m_manager->rotationMode()), mode);
        QCOMPARE(modes.count(), from == mode ? 0 : 1);
        QCOMPARE(checkedStates(entries), checked);
        QCOMPARE(sensors->isCompassActive(), compassActive);
        QCOMPARE(sensors->isCourseTracking(), courseTracking);
        QCOMPARE(bearings.count(), bearingResets);
        if (bearingResets > 0)
            QCOMPARE(bearings.at(0).at(0).toDouble(), 0.0);
        sensors->stopCourseTracking();
        sensors->stopCompass();
    }

    // When course tracking stops in GPS mode, the mode falls back to Off, which is checked, and
    // the map turns back to north.
    void courseTrackingStopsInGpsMode()
    {
        SensorManager *sensors = m_manager->sensorManager();
        MenuInfoItemList *entries = m_manager->compassMenus();
        entries->at(GpsEntry)->trigger();
        QVERIFY(sensors->isCourseTracking());
        QSignalSpy bearings(m_manager.get(), &TrackManager::changeMapBearing);
        sensors->stopCourseTracking();
        QCOMPARE(m_manager->rotationMode(), TrackManager::RM_Off);
        QCOMPARE(checkedStates(entries), QList<bool>({false, false, false, true}));
        QCOMPARE(bearings.count(), 1);
        QCOMPARE(bearings.at(0).at(0).toDouble(), 0.0);
    }

    // When the compass stops in compass mode, the mode falls back to Off; a compass that
    // becomes active in GPS mode leaves "Compass" unchecked.
    void compassStateAndMode()
    {
        makeManagerWithCompass();
        SensorManager *sensors = m_manager->sensorManager();
        MenuInfoItemList *entries = m_manager->compassMenus();
        entries->at(CompassEntry)->trigger();
        QVERIFY(sensors->isCompassActive());
        QVERIFY(entries->at(CompassEntry)->checked());
        QSignalSpy bearings(m_manager.get(), &TrackManager::changeMapBearing);
        sensors->stopCompass();
        QCOMPARE(m_manager->rotationMode(), TrackManager::RM_Off);
        QCOMPARE(checkedStates(entries), QList<bool>({false, false, false, true}));
        QCOMPARE(bearings.count(), 1);

        entries->at(GpsEntry)->trigger();
        sensors->startCompass();
        QVERIFY(sensors->isCompassActive());
        QCOMPARE(m_manager->rotationMode(), TrackManager::RM_GPS);
        QCOMPARE(checkedStates(entries), QList<bool>({false, true, false, false}));
        sensors->stopCompass();
        QCOMPARE(m_manager->rotationMode(), TrackManager::RM_GPS);
        sensors->stopCourseTracking();
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    void makeManager()
    {
        m_manager.reset();
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    // A manager whose sensor manager finds a compass (the fake one) when it is made.
    void makeManagerWithCompass()
    {
        sensortest::useFakeCompass();
        makeManager();
        QVERIFY(m_manager->sensorManager()->isCompassSupported());
    }

    MenuInfoItemList *moreMenu() const { return m_manager->topMenus()->at(2)->subMenus(); }

    Track *storeTrack(const char *name, const QDateTime &time = trackmanagertest::startTime(), float distance = 0,
                      qlonglong duration = 0)
    {
        Track *track = trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(),
                                                    QString::fromUtf8(name), -1, 3, time);
        track->unloadData();
        track->set_distance(distance);
        track->set_duration(duration);
        return track;
    }

    QStringList sourceNames() const { return trackmanagertest::sortedNames(m_manager->trackListSource()); }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
};

QTEST_MAIN(TestTrackMenus)

#include "tst_trackmenus.moc"
