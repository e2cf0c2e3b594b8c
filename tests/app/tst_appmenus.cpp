#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "maps/mapmanager.h"
#include "online/livetrackingmanager.h"
#include "search/poisearchmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "support/userguidepage.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpointlistobject.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/listselectionobject.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"

using Trigger = std::function<void(AppManager *, GlobalSettings *)>;
Q_DECLARE_METATYPE(Trigger)

namespace {

using Row = std::tuple<const char *, const char *, const char *>; // section, title, glyph

// allTopMenus as built on the desktop (no Screen lock).
const QList<Row> &desktopRows()
{
    static const QList<Row> rows{
        {"Maps", "Manage maps", "fa_edit"},
        {"Maps", "Reload map", "fa_refresh"},
        {"Maps", "Reload overlay", "fa_refresh"},
        {"Maps", "Screenshot", "fa_picture_o"},
        {"Maps", "Map language", "fa_language"},
        {"Maps", "Overlay language", "fa_language"},
        {"Maps", "Download elevation data", "fa_download"},
        {"Maps", "3D Map Snapshot", "fa_cube"},
        {"Styles", "Manage styles", "fa_edit"},
        {"Styles", "Toggle night/day", "fa_star_half_o"},
        {"Styles", "Map layer style", "fa_edit"},
        {"Styles", "Overlay layer style", "fa_edit"},
        {"Tracks", "Manage tracks", "fa_edit"},
        {"Tracks", "Draw track", "fa_pencil"},
        {"Tracks", "Route waypoints", "fa_map_marker"},
        {"Tracks", "Goto route start", "fa_map_pin"},
        {"Tracks", "Routing", "fa_level_up"},
        {"Tracks", "Route altitude profile", "fa_area_chart"},
        {"Tracks", "Reverse route", "fa_exchange"},
        {"Tracks", "Search route", "fa_search"},
        {"Tracks", "Clear all tracks", "fa_remove"},
        {"Tracks", "Live tracking", "fa_users"},
        {"Tracks", "Current position to live tracking", "fa_plus"},
        {"Measure distance", "Measure distance", "fa_arrows_h"},
        {"Overlays", "Manage overlays", "fa_edit"},
        {"Overlays", "Add bookmark", "fa_bookmark"},
        {"Overlays", "Show bookmarks", "fa_bookmark"},
        {"Overlays", "Search POI", "fa_search"},
        {"Overlays", "Goto coordinate", "fa_edit"},
        {"Overlays", "Remove all overlays from map", "fa_minus"},
        {"Overlays", "Clear search results", "fa_minus"},
        {"Hide controls", "Hide controls", "fa_eye_slash"},
        {"Tools", "Magnifier", "fa_search_plus"},
        {"More", "Settings", "fa_cogs"},
        {"More", "Sensor settings", "fa_cogs"},
        {"More", "Files", "fa_folder_open"},
        {"More", "Getting started/Help", "fa_question"},
        {"More", "User manual", "fa_book"},
        {"More", "Info", "fa_info"},
    };
    return rows;
}

QString glyph(const char *name)
{
    return FontAwesomeSymbols::instance()->property(name).toString();
}

const QStringList ROUTE_ENTRIES{"Route waypoints", "Goto route start", "Routing", "Route altitude profile",
                                "Reverse route"};
const QStringList DRAWING_TOOLS{"Add point",      "Previous point", "Next point",
                                "List of points", "Remove point",   "Finish drawing"};

Track *makeTrack(qlonglong rowId, QObject *parent)
{
    return new Track(QDateTime(), QStringLiteral("t%1").arg(rowId), QString(), 0, 0, 0, QColor(), 4, 1.0f, QString(),
                     rowId, parent);
}

} // namespace

// The main window's menus: the top menu and its flat list, the rules that show and hide
// entries, the actions, the bottom menu with the drawing mode, zoom steps and position
// following.
class TestAppMenus : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;

    MenuInfoItem *entry(const QString &title) const { return entryIn(m_manager.get(), title); }

    static MenuInfoItem *entryIn(AppManager *manager, const QString &title)
    {
        for (MenuInfoItemList *list : {manager->allTopMenus(), manager->bottomMenus()}) {
            for (int row = 0; row < list->count(); ++row) {
                if (list->at(row)->title() == title)
                    return list->at(row);
            }
        }
        return nullptr;
    }

    void trigger(const QString &title)
    {
        MenuInfoItem *item = entry(title);
        QVERIFY2(item, qPrintable(title));
        item->trigger();
    }

    TrackManager *tracks() const { return m_manager->trackManager(); }
    SensorManager *sensors() const { return tracks()->sensorManager(); }

    // Sets the mode through the track manager's setter, as the drawing and recording do.
    void setMode(TrackManager::EditingMode mode) { tracks()->update_editingMode(mode); }

    void resetSettings()
    {
        m_settings->update_lastMapId(-1);
        m_settings->update_lastOverlayMapId(-1);
        m_settings->update_lastRouteId(-1);
        m_settings->update_lastEditTrackId(-1);
        m_settings->set_showRouteDirectionMarkers(true);
        m_settings->set_desktopWindowMode(true);
        m_settings->set_nightModeEnabled(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<TrackPointListObject *>();
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<Track *>();
        m_settings = GlobalSettings::instance();
    }

    void init()
    {
        resetSettings();
        m_manager = std::make_unique<AppManager>();
    }

    void cleanup()
    {
        m_manager.reset();
        AppManager::desktopFileDialogs() = DesktopFileDialogs();
    }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void structure_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop window mode") << true;
        QTest::newRow("single window mode") << false;
    }
    void structure()
    {
        QFETCH(bool, desktop);
        m_settings->set_desktopWindowMode(desktop);
        AppManager manager;
        QList<Row> expected = desktopRows();
        if (!desktop)
            expected.insert(32, Row{"Tools", "Screen lock", "fa_lock"});

        MenuInfoItemList *all = manager.allTopMenus();
        QCOMPARE(all->count(), desktop ? 39 : 40);
        for (int row = 0; row < all->count(); ++row) {
            const MenuInfoItem *item = all->at(row);
            const QString where = QStringLiteral("row %1").arg(row);
            QCOMPARE(item->section(), QString::fromUtf8(std::get<0>(expected.at(row))));
            QCOMPARE(item->title(), QString::fromUtf8(std::get<1>(expected.at(row))));
            QVERIFY2(item->icon() == glyph(std::get<2>(expected.at(row))), qPrintable(where));
            QCOMPARE(item->menuItemType(), MenuInfoItem::MT_Icon);
            QCOMPARE(item->widthScale(), 1.0);
            QVERIFY(!item->checked());
        }

        // The tree: eight top-level entries, six of them parents that are no rows.
        MenuInfoItemList *top = manager.topMenus();
        QStringList titles;
        for (int row = 0; row < top->count(); ++row) {
            titles << top->at(row)->title();
            const bool parent = top->at(row)->subMenus()->count() > 0;
            QCOMPARE(all->indexOf(top->at(row)) >= 0, !parent);
            for (int sub = 0; sub < top->at(row)->subMenus()->count(); ++sub)
                QCOMPARE(top->at(row)->subMenus()->at(sub)->parent(), top->at(row)->subMenus());
        }
        QCOMPARE(titles, QStringList({"Maps", "Styles", "Tracks", "Measure distance", "Overlays", "Hide controls",
                                      "Tools", "More"}));
        QCOMPARE(top->at(0)->icon(), glyph("fa_globe"));
        QCOMPARE(top->at(7)->icon(), glyph("fa_cogs"));

        // Twelve bottom entries, in order.
        QStringList bottom;
        for (int row = 0; row < manager.bottomMenus()->count(); ++row)
            bottom << manager.bottomMenus()->at(row)->title();
        QCOMPARE(bottom, QStringList({"Start recording", "Track position", "Add waypoint", "Add photo waypoint",
                                      "Previous point", "Next point", "Remove point", "Add point", "Finish drawing",
                                      "List of points", "Zoom in", "Zoom out"}));
    }

    void visibility_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QVariantMap>("expected");

        const QVariantMap noRoute{{"Route waypoints", false},
                                  {"Goto route start", false},
                                  {"Routing", false},
                                  {"Route altitude profile", false},
                                  {"Reverse route", false}};
        QVariantMap route = noRoute;
        for (auto it = route.begin(); it != route.end(); ++it)
            it.value() = true;

        QTest::newRow("as created") << Trigger([](AppManager *, GlobalSettings *) {
        }) << QVariantMap{{"Reload overlay", false},  {"Map language", false},
                          {"Map layer style", false}, {"Search route", true},
                          {"Draw track", true},       {"Current position to live tracking", false},
                          {"Sensor settings", true},  {"Routing", false}};
        QTest::newRow("map id 0") << Trigger([](AppManager *, GlobalSettings *s) { s->update_lastMapId(0); })
                                  << QVariantMap{{"Reload map", true}, {"Reload overlay", false}};
        QTest::newRow("map id -1") << Trigger([](AppManager *, GlobalSettings *s) {
            s->update_lastMapId(0);
            s->update_lastMapId(-1);
        }) << QVariantMap{{"Reload map", false}};
        QTest::newRow("overlay map id") << Trigger([](AppManager *, GlobalSettings *s) {
            s->update_lastOverlayMapId(4);
        }) << QVariantMap{{"Reload overlay", true}, {"Reload map", false}};
        QTest::newRow("route 5") << Trigger([](AppManager *, GlobalSettings *s) { s->update_lastRouteId(5); }) << route;
        QTest::newRow("route 0") << Trigger([](AppManager *, GlobalSettings *s) {
            s->update_lastRouteId(5);
            s->update_lastRouteId(0);
        }) << noRoute;
        QTest::newRow("markers off with route") << Trigger([](AppManager *, GlobalSettings *s) {
            s->update_lastRouteId(5);
            s->set_showRouteDirectionMarkers(false);
        }) << QVariantMap{{"Reverse route", false}, {"Routing", true}};
        QTest::newRow("markers on with route") << Trigger([](AppManager *, GlobalSettings *s) {
            s->update_lastRouteId(5);
            s->set_showRouteDirectionMarkers(false);
            s->set_showRouteDirectionMarkers(true);
        }) << QVariantMap{{"Reverse route", true}};
        QTest::newRow("markers on without route") << Trigger([](AppManager *, GlobalSettings *s) {
            s->set_showRouteDirectionMarkers(false);
            s->set_showRouteDirectionMarkers(true);
        }) << QVariantMap{{"Reverse route", false}};

        const QList<std::tuple<const char *, MapManager::Layer, bool, bool>> layers{
            {"main", MapManager::L_Main, true, false},
            {"overlay", MapManager::L_Overlay, false, true},
            {"other layer", MapManager::L_NoLayer, false, false}};
        for (const auto &layer : layers) {
            const MapManager::Layer value = std::get<1>(layer);
            QTest::addRow("languages of %s", std::get<0>(layer))
                << Trigger([value](AppManager *m, GlobalSettings *) {
                       emit m->mapManager()->languageSupportChanged(value, true);
                   })
                << QVariantMap{{"Map language", std::get<2>(layer)},
                               {"Overlay language", std::get<3>(layer)},
                               {"Map layer style", false}};
            QTest::addRow("styling of %s", std::get<0>(layer))
                << Trigger([value](AppManager *m, GlobalSettings *) {
                       emit m->mapManager()->layerThemeStylingSupportChanged(value, true);
                   })
                << QVariantMap{{"Map layer style", std::get<2>(layer)},
                               {"Overlay layer style", std::get<3>(layer)},
                               {"Map language", false}};
        }
        QTest::newRow("languages gone") << Trigger([](AppManager *m, GlobalSettings *) {
            emit m->mapManager()->languageSupportChanged(MapManager::L_Main, true);
            emit m->mapManager()->languageSupportChanged(MapManager::L_Main, false);
        }) << QVariantMap{{"Map language", false}};

        QTest::newRow("route search active") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->routeSearchManager()->update_isRouteSearchActive(true);
        }) << QVariantMap{{"Search route", false}};
        QTest::newRow("route search ended") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->routeSearchManager()->update_isRouteSearchActive(true);
            m->trackManager()->routeSearchManager()->update_isRouteSearchActive(false);
        }) << QVariantMap{{"Search route", true}};
        QTest::newRow("route search ends while drawing") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->update_editingMode(TrackManager::EM_Editing);
            m->trackManager()->routeSearchManager()->update_isRouteSearchActive(true);
            m->trackManager()->routeSearchManager()->update_isRouteSearchActive(false);
        }) << QVariantMap{{"Search route", true}, {"Draw track", false}};
        QTest::newRow("sending services") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->liveTrackingManager()->update_activeSendingServicesCount(2);
        }) << QVariantMap{{"Current position to live tracking", true}};
        QTest::newRow("no sending services") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->liveTrackingManager()->update_activeSendingServicesCount(2);
            m->trackManager()->liveTrackingManager()->update_activeSendingServicesCount(0);
        }) << QVariantMap{{"Current position to live tracking", false}};
        QTest::newRow("gps waiting") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->sensorManager()->update_gpsState(SensorManager::GS_Waiting);
        }) << QVariantMap{{"Sensor settings", false}};
        QTest::newRow("gps idle again") << Trigger([](AppManager *m, GlobalSettings *) {
            m->trackManager()->sensorManager()->update_gpsState(SensorManager::GS_Ready);
            m->trackManager()->sensorManager()->update_gpsState(SensorManager::GS_Idle);
        }) << QVariantMap{{"Sensor settings", true}};
    }
    void visibility()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QVariantMap, expected);
        trigger(m_manager.get(), m_settings);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            MenuInfoItem *item = entry(it.key());
            QVERIFY2(item, qPrintable(it.key()));
            QVERIFY2(item->visible() == it.value().toBool(), qPrintable(it.key()));
        }
    }

    void routeSettingsAtCreation()
    {
        m_manager.reset();
        m_settings->update_lastRouteId(3);
        m_settings->set_showRouteDirectionMarkers(false);
        m_manager = std::make_unique<AppManager>();
        QVERIFY(entry("Routing")->visible());
        QVERIFY(!entry("Reverse route")->visible());
    }

    void signalEntries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("maps") << "Manage maps" << QByteArray("showManageMaps()");
        QTest::newRow("styles") << "Manage styles" << QByteArray("showManageStyles()");
        QTest::newRow("tracks") << "Manage tracks" << QByteArray("showManageTracks()");
        QTest::newRow("overlays") << "Manage overlays" << QByteArray("showManageOverlays()");
        QTest::newRow("screenshot") << "Screenshot" << QByteArray("takeMapScreenshot()");
        QTest::newRow("3d") << "3D Map Snapshot" << QByteArray("showMap3DView()");
        QTest::newRow("hide controls") << "Hide controls" << QByteArray("hideMapControls()");
        QTest::newRow("magnifier") << "Magnifier" << QByteArray("toggleMagnifier()");
        QTest::newRow("live tracking") << "Live tracking" << QByteArray("showManageLiveTracking()");
        QTest::newRow("search poi") << "Search POI" << QByteArray("showPoiSearchPage()");
    }
    void signalEntries()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, signal);
        const int index = m_manager->metaObject()->indexOfSignal(signal.constData());
        QVERIFY(index >= 0);
        QSignalSpy spy(m_manager.get(), m_manager->metaObject()->method(index));
        trigger(title);
        QCOMPARE(spy.count(), 1);
    }

    void screenLockInSingleWindowMode()
    {
        m_manager.reset();
        m_settings->set_desktopWindowMode(false);
        m_manager = std::make_unique<AppManager>();
        QSignalSpy spy(m_manager.get(), &AppManager::lockScreen);
        trigger("Screen lock");
        QCOMPARE(spy.count(), 1);
    }

    void toggles()
    {
        QSignalSpy measuring(m_manager.get(), &AppManager::isMeasuringDistanceChanged);
        trigger("Measure distance");
        trigger("Measure distance");
        QCOMPARE(measuring.count(), 2);
        QCOMPARE(measuring.at(0).at(0).toBool(), true);
        QVERIFY(!m_manager->isMeasuringDistance());

        trigger("Route altitude profile");
        QVERIFY(tracks()->isAltitudeProfileVisible());
        trigger("Route altitude profile");
        QVERIFY(!tracks()->isAltitudeProfileVisible());

        trigger("Search route");
        QVERIFY(tracks()->routeSearchManager()->isRouteSearchActive());
        QVERIFY(!entry("Search route")->visible());

        QSignalSpy night(m_settings, &GlobalSettings::nightModeEnabledChanged);
        trigger("Toggle night/day");
        QVERIFY(m_settings->nightModeEnabled());
        trigger("Toggle night/day");
        QVERIFY(!m_settings->nightModeEnabled());
        QCOMPARE(night.count(), 2);
    }

    // Without a bound engine the reload entries and the language entries do nothing.
    void mapEntriesWithoutEngine()
    {
        QSignalSpy selections(m_manager.get(), &AbstractManager::showListSelectionDialog);
        trigger("Reload map");
        trigger("Reload overlay");
        trigger("Map language");
        trigger("Overlay language");
        QCOMPARE(selections.count(), 0);
    }

    void routeEntries()
    {
        Track *loaded = makeTrack(7, tracks()->trackListSource());
        tracks()->trackListSource()->append(loaded);
        tracks()->loadedTracks()->append(loaded);
        Track *stored = makeTrack(8, tracks()->trackListSource());
        tracks()->trackListSource()->append(stored);
        m_manager->mapManager()->set_mapCenter(QGeoCoordinate(47.1, 8.2));

        QSignalSpy waypoints(m_manager.get(), &AppManager::showManageTrackWaypoints);
        m_settings->update_lastRouteId(7);
        trigger("Route waypoints");
        QCOMPARE(waypoints.count(), 1);
        QCOMPARE(waypoints.at(0).at(0).value<Track *>(), loaded);
        QCOMPARE(waypoints.at(0).at(1).value<QGeoCoordinate>(), QGeoCoordinate(47.1, 8.2));

        trigger("Reverse route");
        QVERIFY(loaded->reverse());
        trigger("Reverse route");
        QVERIFY(!loaded->reverse());

        // A stored route that is not on the map.
        m_settings->update_lastRouteId(8);
        trigger("Route waypoints");
        trigger("Reverse route");
        QCOMPARE(waypoints.count(), 1);
        QVERIFY(!stored->reverse());

        m_settings->update_lastRouteId(99);
        QTest::ignoreMessage(QtWarningMsg, "gotoTrackStart: track is nullptr");
        trigger("Goto route start");
    }

    void clearSearchResults()
    {
        AbstractWaypointList *results = m_manager->poiSearchManager()->waypointsSource();
        QSignalSpy removed(results, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(results, &QAbstractItemModel::modelReset);
        trigger("Clear search results");
        QCOMPARE(removed.count() + reset.count(), 0);

        QList<QPointer<TrackWaypoint>> owned;
        for (int i = 0; i < 3; ++i) {
            auto *waypoint = new TrackWaypoint(QGeoCoordinate(47, 8 + i), results);
            owned << waypoint;
            results->append(waypoint);
        }
        trigger("Clear search results");
        QCOMPARE(removed.count(), 1);
        QCOMPARE(results->count(), 0);
        TRY_VERIFY(std::all_of(owned.cbegin(), owned.cend(), [](const QPointer<TrackWaypoint> &p) { return !p; }));
    }

    // The help entries open the pages of the program's own guide as local files; nothing
    // offers the videos, which the program does not have.
    void helpEntries()
    {
        UrlCatcher urls({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")});
        trigger("Getting started/Help");
        trigger("User manual");
        QCOMPARE(urls.urls.size(), 2);
        QVERIFY2(isUserGuidePage(urls.urls.at(0), UserGuide::GETTING_STARTED), qPrintable(urls.urls.at(0).toString()));
        QVERIFY2(isUserGuidePage(urls.urls.at(1), UserGuide::MANUAL), qPrintable(urls.urls.at(1).toString()));
        QVERIFY(!entry("Howto videos"));
    }

    // More > Files asks for the program's own file browser on the data folder.
    void filesEntry()
    {
        qRegisterMetaType<FilePickerObject *>();
        QSignalSpy requests(m_manager.get(), &AppManager::showFileBrowser);
        trigger("Files");
        QCOMPARE(requests.count(), 1);
        QPointer<FilePickerObject> request = requests.first().at(0).value<FilePickerObject *>();
        QVERIFY(request);
        QCOMPARE(request->title(), QStringLiteral("Files"));
        QCOMPARE(request->startPath(), GlobalSettings::instance()->appRootPath());
        QCOMPARE(request->selectionMode(), FilePickerObject::FSM_Single);
        emit request->pickingFinished(QStringList());
        TRY_VERIFY(request.isNull());
    }

    void formEntries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("settings") << "Settings";
        QTest::newRow("sensor settings") << "Sensor settings";
        QTest::newRow("info") << "Info";
    }
    void formEntries()
    {
        QFETCH(QString, title);
        QSignalSpy forms(m_manager.get(), &AbstractManager::showFieldEdit);
        trigger(title);
        QCOMPARE(forms.count(), 1);
        QCOMPARE(forms.at(0).at(0).toString(), title);
        delete forms.at(0).at(1).value<GenericFieldList *>();
    }

    void downloadElevationData_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("two files") << false;
        QTest::newRow("cancelled") << true;
    }
    void downloadElevationData()
    {
        QFETCH(bool, cancel);
        QTemporaryDir source;
        QVERIFY(source.isValid());
        QStringList files;
        for (const char *name : {"N47E008.hgt", "N47E009.hgt"}) {
            QFile file(source.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(64, 'h'));
            files << file.fileName();
        }
        const QString target = m_settings->elevationDataCachePath();
        for (const QString &file : files)
            QFile::remove(QDir(target).filePath(QFileInfo(file).fileName()));

        QString filter;
        AppManager::desktopFileDialogs().openFiles = [&](const QString &, const QString &, const QString &nameFilter) {
            filter = nameFilter;
            return cancel ? QStringList() : files;
        };
        trigger("Download elevation data");
        TRY_VERIFY(!filter.isEmpty());
        QVERIFY(filter.contains(QLatin1String("*.hgt")));
        for (const QString &file : files) {
            const QString copied = QDir(target).filePath(QFileInfo(file).fileName());
            TRY_COMPARE(QFileInfo::exists(copied), !cancel);
        }
        if (!cancel)
            QCOMPARE(m_settings->lastElevationDataImportPath(), QFileInfo(files.first()).absolutePath());
    }

    void gotoCoordinate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QGeoCoordinate>("expected");
        QTest::newRow("decimal") << "47.5, 8.5" << QGeoCoordinate(47.5, 8.5);
        QTest::newRow("negative, blanks") << " -33.9   18.4 " << QGeoCoordinate(-33.9, 18.4);
        QTest::newRow("no number") << "abc" << QGeoCoordinate();
        QTest::newRow("outside the globe") << "95, 8" << QGeoCoordinate();
        QTest::newRow("one number") << "47.5" << QGeoCoordinate();
    }
    void gotoCoordinate()
    {
        QFETCH(QString, text);
        QFETCH(QGeoCoordinate, expected);
        m_manager->mapManager()->set_mapCenter(QGeoCoordinate(1, 1));
        QSignalSpy inputs(m_manager.get(), &AbstractManager::showTextInputDialog);
        QSignalSpy errors(m_manager.get(), &AbstractManager::showMessageDialog);
        trigger("Goto coordinate");
        QCOMPARE(inputs.count(), 1);
        auto *input = inputs.at(0).at(0).value<TextInputObject *>();
        QVERIFY(input);
        emit input->finished(QuestionObject::R_Ok, text);
        if (expected.isValid()) {
            QCOMPARE(m_manager->mapManager()->mapCenter(), expected);
            QCOMPARE(errors.count(), 0);
        } else {
            QCOMPARE(m_manager->mapManager()->mapCenter(), QGeoCoordinate(1, 1));
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Error"));
        }
    }

    void editingMode_data()
    {
        QTest::addColumn<QList<TrackManager::EditingMode>>("modes");
        QTest::addColumn<bool>("routeSearch");
        QTest::addColumn<bool>("tools");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("drawTrack");
        QTest::addColumn<bool>("waypoints");
        QTest::addColumn<bool>("searchRoute");
        QTest::addColumn<QString>("recordTitle");
        QTest::addColumn<QString>("recordIcon");

        using M = QList<TrackManager::EditingMode>;
        const auto R = TrackManager::EM_Recording;
        const auto E = TrackManager::EM_Editing;
        const auto I = TrackManager::EM_Idle;
        QTest::newRow("recording") << M{R} << false << false << true << false << true << false << "Stop recording"
                                   << "fa_square";
        QTest::newRow("editing after recording")
            << M{R, E} << false << true << false << false << true << false << "Stop recording"
            << "fa_square";
        QTest::newRow("idle after editing")
            << M{R, E, I} << false << false << true << true << false << true << "Start recording"
            << "fa_circle";
        QTest::newRow("editing") << M{E} << false << true << false << false << true << false << "Start recording"
                                 << "fa_circle";
        QTest::newRow("idle with route search")
            << M{E, I} << true << false << true << true << false << false << "Start recording"
            << "fa_circle";
    }
    void editingMode()
    {
        QFETCH(QList<TrackManager::EditingMode>, modes);
        QFETCH(bool, routeSearch);
        tracks()->routeSearchManager()->update_isRouteSearchActive(routeSearch);
        for (TrackManager::EditingMode mode : modes)
            setMode(mode);
        for (const QString &tool : DRAWING_TOOLS)
            QTEST(entry(tool)->visible(), "tools");
        QTEST(entry("Draw track")->visible(), "drawTrack");
        QTEST(entry("Add waypoint")->visible(), "waypoints");
        QTEST(entry("Add photo waypoint")->visible(), "waypoints");
        QTEST(entry("Search route")->visible(), "searchRoute");
        MenuInfoItem *record = m_manager->bottomMenus()->at(0);
        QTEST(record->visible(), "record");
        QTEST(record->title(), "recordTitle");
        QFETCH(QString, recordIcon);
        QCOMPARE(record->icon(), glyph(recordIcon.toLatin1().constData()));
        QCOMPARE(record->checked(), recordIcon == QLatin1String("fa_square"));
    }

    void recordingAppearanceChangesOnce()
    {
        MenuInfoItem *record = m_manager->bottomMenus()->at(0);
        QSignalSpy titles(record, &MenuInfoItem::titleChanged);
        QSignalSpy visible(entry("Add point"), &MenuInfoItem::visibleChanged);
        setMode(TrackManager::EM_Recording);
        setMode(TrackManager::EM_Editing);
        setMode(TrackManager::EM_Recording);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(visible.count(), 2);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("zoomIn");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("changes");
        QTest::newRow("14.7 in") << 14.7 << true << 15.0 << true;
        QTest::newRow("14.7 out") << 14.7 << false << 13.0 << true;
        QTest::newRow("21.5 in") << 21.5 << true << 22.0 << true;
        QTest::newRow("22 in") << 22.0 << true << 22.0 << false;
        QTest::newRow("24 in") << 24.0 << true << 22.0 << true;
        QTest::newRow("0.5 out") << 0.5 << false << 0.0 << true;
        QTest::newRow("0 out") << 0.0 << false << 0.0 << false;
    }
    void zoomSteps()
    {
        QFETCH(double, zoom);
        QFETCH(bool, zoomIn);
        QFETCH(double, expected);
        QFETCH(bool, changes);
        MapManager *maps = m_manager->mapManager();
        maps->set_mapZoom(zoom);
        QSignalSpy spy(maps, &MapManager::mapZoomChanged);
        trigger(zoomIn ? "Zoom in" : "Zoom out");
        QCOMPARE(maps->mapZoom(), expected);
        QCOMPARE(spy.count(), changes ? 1 : 0);
        if (changes)
            QCOMPARE(spy.at(0).at(0).toDouble(), expected);
    }

    void positionFollowing_data()
    {
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<QGeoCoordinate>("position");
        QTest::addColumn<bool>("moves");
        const QGeoCoordinate centre(47, 8);
        QTest::newRow("tracking off") << false << QGeoCoordinate(46, 7) << false;
        QTest::newRow("invalid position") << true << QGeoCoordinate() << false;
        QTest::newRow("at the centre") << true << centre << false;
        QTest::newRow("elsewhere") << true << QGeoCoordinate(46, 7) << true;
    }
    void positionFollowing()
    {
        QFETCH(bool, tracking);
        QFETCH(QGeoCoordinate, position);
        QFETCH(bool, moves);
        MapManager *maps = m_manager->mapManager();
        maps->set_mapCenter(QGeoCoordinate(47, 8));
        sensors()->update_isTracking(tracking);
        QCOMPARE(entry("Track position")->checked(), tracking);
        QSignalSpy spy(maps, &MapManager::mapCenterChanged);
        emit sensors()->currentGeoPositionChanged(position);
        QCOMPARE(spy.count(), moves ? 1 : 0);
        QCOMPARE(maps->mapCenter(), moves ? position : QGeoCoordinate(47, 8));
    }

    void drawingToolsWithoutTrack()
    {
        QSignalSpy lists(m_manager.get(), &AppManager::showTrackPointListDialog);
        m_settings->update_lastEditTrackId(42);
        setMode(TrackManager::EM_Editing);
        for (const char *title :
             {"Previous point", "Next point", "Add waypoint", "Add photo waypoint", "List of points"})
            trigger(title);
        QCOMPARE(lists.count(), 0);
        QVERIFY(entry("List of points")->visible());
    }

    void listOfPoints_data()
    {
        QTest::addColumn<bool>("stillEditing");
        QTest::newRow("closed by a mode change") << false;
        QTest::newRow("closed while editing") << true;
    }
    void listOfPoints()
    {
        QFETCH(bool, stillEditing);
        Track *track = makeTrack(11, tracks()->trackListSource());
        tracks()->trackListSource()->append(track);
        m_settings->update_lastEditTrackId(11);
        setMode(TrackManager::EM_Editing);

        QSignalSpy lists(m_manager.get(), &AppManager::showTrackPointListDialog);
        MenuInfoItem *pointList = entry("List of points");
        pointList->trigger();
        QCOMPARE(lists.count(), 1);
        QPointer<TrackPointListObject> list = lists.at(0).at(0).value<TrackPointListObject *>();
        QVERIFY(list);
        QCOMPARE(list->track(), track);
        QCOMPARE(list->trackManager(), tracks());
        QVERIFY(!pointList->visible());

        // Its dialog requests reach the user interface through the application manager.
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        emit list->showToast(QStringLiteral("x"), false, 1);
        QCOMPARE(toasts.count(), 1);

        QSignalSpy closes(list.data(), &TrackPointListObject::requestClose);
        if (!stillEditing) {
            setMode(TrackManager::EM_Idle);
            QCOMPARE(closes.count(), 1);
        }
        emit list->finished();
        QCOMPARE(pointList->visible(), stillEditing);
        TRY_VERIFY(list.isNull());
    }
};

QTEST_MAIN(TestAppMenus)
#include "tst_appmenus.moc"
