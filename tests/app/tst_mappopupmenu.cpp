// The map pop-up menu of the application manager: its entries by what exists, the actions at
// the pressed point, the waypoint actions on tracks, the distance-marker question and the map
// screenshot, on a temporary main database and the loopback server.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGeoPositionInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "app/appconstants.h"
#include "app/applicationevents.h"
#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "maps/mapmanager.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "settings/reversegeocodeconstants.h"
#include "settings/unitconstants.h"
#include "settings/units/unithandler.h"
#include "support/fakeelevationdataprovider.h"
#include "support/fakehttpserver.h"
#include "support/filesizelimit.h"
#include "support/testwait.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "waypoints/trackwaypointmanager.h"

namespace {

constexpr qlonglong NO_TRACK = -1;
const QGeoCoordinate PRESSED(47.25, 8.75);
const QString REVERSE_PATH = QStringLiteral("/nominatim/reverse");

QString glyph(const char *name)
{
    return FontAwesomeSymbols::instance()->property(name).toString();
}

// Counts the new-file events posted to the application object.
class NewFileEventCounter : public QObject
{
public:
    QList<std::tuple<int, QString, bool>> events;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == NewFileEvent::type()) {
            auto *newFile = static_cast<NewFileEvent *>(event);
            events.append({newFile->code(), newFile->filePath(), newFile->flag()});
        }
        return false;
    }
};

} // namespace

class TestMapPopupMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;
    QTemporaryDir m_dir;
    FakeHttpServer m_server;
    QList<MenuInfoItemList *> m_menus;

    TrackManager *tracks() const { return m_manager->trackManager(); }
    DatabaseManager *database() const { return DatabaseManager::instance(); }

    // A track stored in the database and listed by the track manager, with points when given.
    Track *addStoredTrack(const QString &name, const QList<QGeoCoordinate> &points = {})
    {
        auto *track = new Track(QDateTime::currentDateTimeUtc(), name, QString(), 0, 0.0f, NO_TRACK);
        if (!points.isEmpty()) {
            auto *segment = new TrackSegment();
            for (const QGeoCoordinate &point : points)
                segment->points().append(new TrackPoint(point));
            track->trackSegments()->append(segment);
        }
        database()->saveTrack(track);
        tracks()->trackListSource()->append(track);
        return track;
    }

    MenuInfoItemList *menuAt(const QGeoCoordinate &coordinate, const QSizeF &size = QSizeF(800, 600),
                             const QPointF &click = QPointF(400, 300))
    {
        MenuInfoItemList *menu = m_manager->createMapPopupMenu(coordinate, size, click);
        m_menus.append(menu);
        return menu;
    }

    static MenuInfoItem *entryIn(MenuInfoItemList *menu, const QString &title)
    {
        for (int row = 0; row < menu->count(); ++row) {
            if (menu->at(row)->title() == title)
                return menu->at(row);
        }
        return nullptr;
    }

    static QStringList titles(MenuInfoItemList *menu)
    {
        QStringList result;
        for (int row = 0; row < menu->count(); ++row)
            result << menu->at(row)->title();
        return result;
    }

    void trigger(const QString &title, const QGeoCoordinate &coordinate = PRESSED)
    {
        MenuInfoItem *entry = entryIn(menuAt(coordinate), title);
        QVERIFY2(entry, qPrintable(title));
        entry->trigger();
    }

    // The answer the desktop dialogs give to the next open or save dialog.
    void answerDialogs(const QString &path)
    {
        AppManager::desktopFileDialogs().openFile = [path](const QString &, const QString &, const QString &) {
            return path;
        };
        AppManager::desktopFileDialogs().saveFile = [path](const QString &, const QString &, const QString &) {
            return path;
        };
    }

    // The last message dialog (title, text) once one came.
    static std::pair<QString, QString> lastMessage(QSignalSpy &spy)
    {
        if (spy.isEmpty())
            return {};
        return {spy.last().at(0).toString(), spy.last().at(1).toString()};
    }

    int waypointManagers() const
    {
        return m_manager->findChildren<TrackWaypointManager *>(QString(), Qt::FindDirectChildrenOnly).size();
    }

    int pickers() const
    {
        return m_manager->findChildren<FilePickerObject *>(QString(), Qt::FindDirectChildrenOnly).size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store and the media folder");
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.isListening());
        OnlineServiceTable::setTestServer(m_server.url("/"));
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<ListSelectionObject *>();
        qRegisterMetaType<Track *>();
        qRegisterMetaType<WaypointCategoryManager *>();
        m_settings = GlobalSettings::instance();
        DatabaseManager::init(m_dir.path(), QStringLiteral("maindb.sqlite"));
        QVERIFY(database() && database()->isOpen());
    }

    void init()
    {
        m_settings->update_lastEditTrackId(NO_TRACK);
        m_settings->update_lastRouteId(NO_TRACK);
        m_settings->set_reverseGeoCodeMode(ReverseGeoCodeConstants::PT_MapOrProvider);
        m_settings->set_mapCenterOffset(QPointF(0, 0));
        m_settings->set_distanceMetric(UnitConstants::Metric);
        m_settings->set_coordinateMode(AppConstants::CM_Decimal);
        m_manager = std::make_unique<AppManager>();
        m_server.clearRequests();
    }

    void cleanup()
    {
        for (MenuInfoItemList *menu : qAsConst(m_menus))
            m_manager->releaseMapPopupMenu(menu);
        m_menus.clear();
        m_manager.reset();
        AppManager::desktopFileDialogs() = DesktopFileDialogs();
        AbstractElevationDataProvider::setFactory({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        OnlineServiceTable::setTestServer(QUrl());
        delete DatabaseManager::instance();
        delete GlobalSettings::instance();
    }

    // The entries in table order, by whether a track is edited, a route is current and
    // reverse geocoding is supported (the map-only mode without a Mapsforge map has none).
    void entries_data()
    {
        QTest::addColumn<bool>("editTrack");
        QTest::addColumn<bool>("route");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QStringList>("expectedTitles");
        QTest::addColumn<QStringList>("expectedGlyphs");

        const QStringList editTitles{"Add waypoint", "Add photo waypoint"};
        const QStringList editGlyphs{"fa_map_marker", "fa_camera"};
        const QStringList routeTitles{"Distance marker start"};
        const QStringList routeGlyphs{"fa_copy"};
        const QStringList anyTitles{"Add bookmark", "Center map here", "Coordinate to clipboard",
                                    "Altitude",     "Switch map",      "Navigate here"};
        const QStringList anyGlyphs{"fa_bookmark",   "fa_crosshairs", "fa_copy",
                                    "fa_area_chart", "fa_globe",      "fa_search"};
        const QStringList reverseTitles{"What's here?"};
        const QStringList reverseGlyphs{"fa_question_circle"};
        const QStringList lastTitles{"Set map center here"};
        const QStringList lastGlyphs{"fa_crosshairs"};

        QTest::newRow("nothing, no reverse geocoding")
            << false << false << false << anyTitles + lastTitles << anyGlyphs + lastGlyphs;
        QTest::newRow("nothing, reverse geocoding") << false << false << true << anyTitles + reverseTitles + lastTitles
                                                    << anyGlyphs + reverseGlyphs + lastGlyphs;
        QTest::newRow("edited track") << true << false << false << editTitles + anyTitles + lastTitles
                                      << editGlyphs + anyGlyphs + lastGlyphs;
        QTest::newRow("route") << false << true << false << routeTitles + anyTitles + lastTitles
                               << routeGlyphs + anyGlyphs + lastGlyphs;
        QTest::newRow("everything") << true << true << true
                                    << editTitles + routeTitles + anyTitles + reverseTitles + lastTitles
                                    << editGlyphs + routeGlyphs + anyGlyphs + reverseGlyphs + lastGlyphs;
    }
    void entries()
    {
        QFETCH(bool, editTrack);
        QFETCH(bool, route);
        QFETCH(bool, reverse);
        QFETCH(QStringList, expectedTitles);
        QFETCH(QStringList, expectedGlyphs);
        if (editTrack)
            m_settings->update_lastEditTrackId(addStoredTrack(QStringLiteral("drawn"))->dbRowId());
        if (route)
            m_settings->update_lastRouteId(addStoredTrack(QStringLiteral("route"))->dbRowId());
        if (!reverse)
            m_settings->set_reverseGeoCodeMode(ReverseGeoCodeConstants::PT_MapOnly);

        MenuInfoItemList *menu = menuAt(PRESSED);
        QCOMPARE(menu->parent(), m_manager.get());
        QCOMPARE(titles(menu), expectedTitles);
        QCOMPARE(menu->count(), expectedGlyphs.size());
        for (int row = 0; row < menu->count(); ++row) {
            QCOMPARE(menu->at(row)->icon(), glyph(qPrintable(expectedGlyphs.at(row))));
            QCOMPARE(menu->at(row)->menuItemType(), MenuInfoItem::MT_Icon);
            QVERIFY(menu->at(row)->visible());
        }
    }

    // A track id of -1 or of a track no longer listed leaves its entries out.
    void missingTracks()
    {
        Track *gone = addStoredTrack(QStringLiteral("gone"));
        const qlonglong goneId = gone->dbRowId();
        tracks()->trackListSource()->remove(gone);
        m_settings->update_lastEditTrackId(goneId);
        m_settings->update_lastRouteId(goneId);
        QCOMPARE(menuAt(PRESSED)->count(), 8);
        m_settings->update_lastEditTrackId(NO_TRACK);
        m_settings->update_lastRouteId(NO_TRACK);
        QCOMPARE(menuAt(PRESSED)->count(), 8);
    }

    // The entries hold the pressed point: the map moving later changes nothing.
    void centerAndNavigateKeepThePressedPoint()
    {
        MenuInfoItemList *menu = menuAt(PRESSED);
        m_manager->mapManager()->set_mapCenter(QGeoCoordinate(10, 20));
        QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
        QSignalSpy navigate(m_manager.get(), &AbstractManager::requestNavigateTo);
        entryIn(menu, QStringLiteral("Center map here"))->trigger();
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().value<QGeoCoordinate>(), PRESSED);
        QCOMPARE(m_manager->mapManager()->mapCenter(), PRESSED);
        entryIn(menu, QStringLiteral("Navigate here"))->trigger();
        QCOMPARE(navigate.count(), 1);
        QCOMPARE(navigate.first().first().value<QGeoCoordinate>(), PRESSED);
    }

    // The pressed point of the view becomes the real centre: the offset is the way from it to
    // the middle of the view, and the map manager finds the pressed point again from it.
    void setMapCenterHere_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("middle") << QSizeF(800, 600) << QPointF(400, 300) << QPointF(0, 0);
        QTest::newRow("top left") << QSizeF(800, 600) << QPointF(0, 0) << QPointF(400, 300);
        QTest::newRow("lower right") << QSizeF(800, 600) << QPointF(600, 500) << QPointF(-200, -200);
        QTest::newRow("odd size") << QSizeF(1025, 333) << QPointF(100.5, 300) << QPointF(412, -133.5);
    }
    void setMapCenterHere()
    {
        QFETCH(QSizeF, size);
        QFETCH(QPointF, click);
        QFETCH(QPointF, offset);
        MapManager *maps = m_manager->mapManager();
        maps->set_mapZoom(10);
        const QGeoCoordinate center(47.0, 8.0);
        maps->set_mapCenter(center);
        if (!offset.isNull())
            m_settings->set_mapCenterOffset(QPointF(1, 1));

        MenuInfoItem *entry = entryIn(menuAt(PRESSED, size, click), QStringLiteral("Set map center here"));
        entry->trigger();
        QCOMPARE(m_settings->mapCenterOffset(), offset);

        // One pixel of the Mercator map at zoom 10 spans 360 / (tileSize * 2^10) degrees of
        // longitude; the pressed point lies (click - middle) pixels from the centre.
        const double degreesPerPixel = 360.0 / (m_settings->tileSize() * std::pow(2.0, 10));
        const QGeoCoordinate real = maps->mapRealCenter();
        QVERIFY(std::abs(real.longitude() - (center.longitude() - offset.x() * degreesPerPixel)) < 1e-6);
        if (offset.y() == 0)
            QVERIFY(std::abs(real.latitude() - center.latitude()) < 1e-6);
        else
            QCOMPARE(real.latitude() > center.latitude(), offset.y() > 0);
    }

    void coordinateToClipboard_data()
    {
        QTest::addColumn<AppConstants::CoordinateMode>("mode");
        QTest::newRow("decimal") << AppConstants::CM_Decimal;
        QTest::newRow("degrees with direction") << AppConstants::CM_DegreesWithDirection;
    }
    void coordinateToClipboard()
    {
        QFETCH(AppConstants::CoordinateMode, mode);
        m_settings->set_coordinateMode(mode);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        trigger(QStringLiteral("Coordinate to clipboard"));
        const QString expected = UnitHandler::instance()->convertGeoCoordinateToString(PRESSED);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), expected);
        if (mode == AppConstants::CM_DegreesWithDirection)
            QVERIFY(expected.contains(QLatin1Char('N')) && expected.contains(QLatin1Char('E')));
    }

    // The map list of the coordinate: the online map covers every point.
    void switchMap()
    {
        QSignalSpy selections(m_manager.get(), &AbstractManager::showListSelectionDialog);
        trigger(QStringLiteral("Switch map"));
        QCOMPARE(selections.count(), 1);
        auto *selection = selections.first().first().value<ListSelectionObject *>();
        QVERIFY(selection);
        QCOMPARE(selection->title(), QStringLiteral("Switch map"));
        QVERIFY(selection->rows()->count() >= 1);
    }

    void altitude_data()
    {
        QTest::addColumn<double>("answer");
        QTest::addColumn<UnitConstants::DistanceMetric>("metric");
        QTest::addColumn<QString>("expected");
        QTest::newRow("metres") << 512.3 << UnitConstants::Metric << QStringLiteral("Altitude: 512 m");
        QTest::newRow("feet") << 512.3 << UnitConstants::Imperial << QStringLiteral("Altitude: 1681 ft");
        QTest::newRow("no data") << AbstractElevationDataProvider::NO_DATA << UnitConstants::Metric
                                 << QStringLiteral("Nothing found.");
    }
    void altitude()
    {
        QFETCH(double, answer);
        QFETCH(UnitConstants::DistanceMetric, metric);
        QFETCH(QString, expected);
        m_settings->set_distanceMetric(metric);
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({answer}, false, &created));
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        trigger(QStringLiteral("Altitude"));
        QCOMPARE(created.size(), 1);
        const QPointer<FakeElevationDataProvider> provider(created.first());
        QList<QList<QGeoCoordinate>> asked;
        connect(provider, &AbstractElevationDataProvider::altitudeDataReady, this,
                [&asked, provider]() { asked = provider->requests(); });
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, 20000);
        QCOMPARE(toasts.first().at(0).toString(), expected);
        QCOMPARE(asked, (QList<QList<QGeoCoordinate>>{{PRESSED}}));
        // The provider goes with its answer.
        QTRY_VERIFY_WITH_TIMEOUT(!provider, 20000);
    }

    void whatIsHere_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named") << 200 << QByteArray(R"({"display_name":"Bahnhofstrasse 1, Zurich"})")
                               << QStringLiteral("Bahnhofstrasse 1, Zurich");
        QTest::newRow("unnamed") << 200 << QByteArray(R"({"error":"Unable to geocode"})")
                                 << QStringLiteral("Nothing found.");
        QTest::newRow("server error") << 500 << QByteArray() << QStringLiteral("Nothing found.");
    }
    void whatIsHere()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_server.setResponse(REVERSE_PATH, status == 200 ? FakeHttpResponse::ok(body, "application/json")
                                                         : FakeHttpResponse::error(status));
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        trigger(QStringLiteral("What's here?"));
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 20000);
        QCOMPARE(lastMessage(messages), std::make_pair(QStringLiteral("What's here?"), expected));
        QCOMPARE(m_server.requestCount(REVERSE_PATH), 1);
        QVERIFY(m_server.requests().first().query.contains(QStringLiteral("lat=47.2500000")));
    }

    void whatIsHereStalls()
    {
        FakeHttpResponse stall = FakeHttpResponse::ok("{}");
        stall.neverAnswer = true;
        m_server.setResponse(REVERSE_PATH, stall);
        m_manager->setReverseGeoCodeTimeoutMs(200);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        trigger(QStringLiteral("What's here?"));
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 20000);
        QCOMPARE(lastMessage(messages).second, QStringLiteral("Nothing found."));
    }

    // With the map alone nothing is asked of the service.
    void whatIsHereMapOnly()
    {
        MenuInfoItem *entry = entryIn(menuAt(PRESSED), QStringLiteral("What's here?"));
        QVERIFY(entry);
        m_settings->set_reverseGeoCodeMode(ReverseGeoCodeConstants::PT_MapOnly);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        entry->trigger();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(lastMessage(messages),
                 std::make_pair(QStringLiteral("What's here?"), QStringLiteral("Nothing found.")));
        QCOMPARE(m_server.requests().size(), 0);
    }

    void releasedListIsDeleted()
    {
        const QPointer<MenuInfoItemList> menu(m_manager->createMapPopupMenu(PRESSED, QSizeF(10, 10), QPointF()));
        const QPointer<MenuInfoItem> entry(menu->at(0));
        m_manager->releaseMapPopupMenu(menu);
        QVERIFY(menu);
        TRY_VERIFY(!menu);
        QVERIFY(!entry);
        m_manager->releaseMapPopupMenu(nullptr);
    }

    // Each edit has its own waypoint manager, which goes after its own form ended.
    void editTrackWaypointTwice()
    {
        Track *track = addStoredTrack(QStringLiteral("tour"));
        auto *waypoint = new TrackWaypoint(PRESSED);
        track->waypointsSource()->append(waypoint);
        QSignalSpy forms(m_manager.get(), &AbstractManager::showFieldEdit);
        m_manager->editTrackWaypoint(waypoint, track);
        m_manager->editTrackWaypoint(waypoint, track);
        QCOMPARE(forms.count(), 2);
        QList<TrackWaypointManager *> managers =
            m_manager->findChildren<TrackWaypointManager *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(managers.size(), 2);
        for (TrackWaypointManager *manager : managers) {
            QCOMPARE(manager->track(), track);
            QCOMPARE(manager->appManager(), m_manager.get());
            QCOMPARE(manager->referencePosition(), m_manager->mapManager()->mapCenter());
        }
        const QPointer<TrackWaypointManager> first(managers.at(0));
        const QPointer<TrackWaypointManager> second(managers.at(1));
        emit first->editingFinished();
        TRY_VERIFY(!first);
        QVERIFY(second);
        emit second->editingFinished();
        TRY_VERIFY(!second);
    }

    void addTrackWaypointStoresAndReloads()
    {
        Track *track = addStoredTrack(QStringLiteral("tour"));
        m_settings->update_lastEditTrackId(track->dbRowId());
        QSignalSpy forms(m_manager.get(), &AbstractManager::showFieldEdit);
        trigger(QStringLiteral("Add waypoint"));
        QCOMPARE(track->waypointsSource()->count(), 1);
        TrackWaypoint *waypoint = track->waypointsSource()->at(0);
        QCOMPARE(waypoint->position(), PRESSED);
        QVERIFY(waypoint->dbRowId() > 0);
        QCOMPARE(forms.count(), 1);
        QCOMPARE(waypointManagers(), 1);

        const QList<TrackWaypoint *> stored = database()->loadTrackWaypoints(track->dbRowId(), -1);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first()->dbRowId(), waypoint->dbRowId());
        QCOMPARE(stored.first()->position(), PRESSED);
        qDeleteAll(stored);

        QVERIFY(!m_manager->addTrackWaypoint(nullptr, PRESSED));
        QVERIFY(!m_manager->addTrackWaypoint(track, QGeoCoordinate()));
        QCOMPARE(track->waypointsSource()->count(), 1);
    }

    void addTrackPhotoWaypoint_data()
    {
        QTest::addColumn<QString>("answer"); // "" cancel, "photo" the image, "folder" not a file
        QTest::addColumn<bool>("added");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("photo") << QStringLiteral("photo") << true;
        QTest::newRow("not a file") << QStringLiteral("folder") << false;
    }
    void addTrackPhotoWaypoint()
    {
        QFETCH(QString, answer);
        QFETCH(bool, added);
        Track *track = addStoredTrack(QStringLiteral("tour"));
        m_settings->update_lastEditTrackId(track->dbRowId());
        QTemporaryDir pictures;
        const QString photo = pictures.filePath(QStringLiteral("summit.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(photo));
        const QString folder = pictures.filePath(QStringLiteral("album.png"));
        QVERIFY(QDir().mkpath(folder));
        answerDialogs(answer.isEmpty() ? QString() : answer == QLatin1String("photo") ? photo : folder);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        if (answer == QLatin1String("folder"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error while copying photo")));

        trigger(QStringLiteral("Add photo waypoint"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pickers(), 0);
        QCOMPARE(track->waypointsSource()->count(), added ? 1 : 0);
        QCOMPARE(waypointManagers(), added ? 1 : 0);
        QCOMPARE(messages.count(), answer == QLatin1String("folder") ? 1 : 0);
        if (!added)
            return;
        TrackWaypoint *waypoint = track->waypointsSource()->at(0);
        QCOMPARE(waypoint->position(), PRESSED);
        QCOMPARE(waypoint->media()->count(), 1);
        const MediaEntry *media = waypoint->media()->at(0);
        QCOMPARE(media->mediaType(), MediaEntry::MT_Image);
        QCOMPARE(QFileInfo(media->file()).absolutePath(), QFileInfo(m_settings->mediaPath()).absoluteFilePath());
        QVERIFY(media->file() != photo);
        QVERIFY(QFile::exists(photo));
        QFile copy(media->file());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QFile original(photo);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());
        QCOMPARE(m_settings->lastMediaImportPath(), pictures.path());

        const QList<TrackWaypoint *> stored = database()->loadTrackWaypoints(track->dbRowId(), -1);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first()->mediaFilePaths(), QStringList{media->file()});
        qDeleteAll(stored);
    }

    // Two rows without a known position, three with one, in this order.
    void distanceMarkerRows()
    {
        Track *route = addStoredTrack(QStringLiteral("route"), {QGeoCoordinate(47, 8)});
        QSignalSpy selections(m_manager.get(), &AbstractManager::showListSelectionDialog);
        m_manager->showTrackDistanceMarkerStartPositionDialog(route, PRESSED);
        tracks()->sensorManager()->updateGeoPosition(
            QGeoPositionInfo(QGeoCoordinate(46, 7), QDateTime::currentDateTimeUtc()));
        m_manager->showTrackDistanceMarkerStartPositionDialog(route, PRESSED);
        QCOMPARE(selections.count(), 2);
        const QList<QStringList> expected{{"Selected position", "Route start position"},
                                          {"Selected position", "Current position", "Route start position"}};
        const QList<QList<int>> values{{0, 2}, {0, 1, 2}};
        for (int i = 0; i < 2; ++i) {
            auto *selection = selections.at(i).first().value<ListSelectionObject *>();
            QCOMPARE(selection->title(), QStringLiteral("Distance marker start"));
            QCOMPARE(selection->selectionMode(), ListSelectionObject::SM_SingleSelection);
            QStringList labels;
            QList<int> rowValues;
            for (int row = 0; row < selection->rows()->count(); ++row) {
                labels << selection->rows()->at(row)->label();
                rowValues << selection->rows()->at(row)->value().toInt();
            }
            QCOMPARE(labels, expected.at(i));
            QCOMPARE(rowValues, values.at(i));
        }
    }

    // The answer's start position is set through the route's distance-indicator model and
    // stored with the route; answers without a usable position change nothing.
    void distanceMarkerAnswers_data()
    {
        QTest::addColumn<int>("value"); // -1: no choice
        QTest::addColumn<bool>("withPosition");
        QTest::addColumn<bool>("withPoints");
        QTest::addColumn<QGeoCoordinate>("expected");
        const QGeoCoordinate current(46.5, 7.5);
        const QGeoCoordinate first(47.1, 8.1);
        QTest::newRow("selected position") << 0 << false << true << PRESSED;
        QTest::newRow("current position") << 1 << true << true << current;
        QTest::newRow("current position gone") << 1 << false << true << QGeoCoordinate();
        QTest::newRow("route start") << 2 << false << true << first;
        QTest::newRow("route start without points") << 2 << false << false << QGeoCoordinate();
        QTest::newRow("no choice") << -1 << true << true << QGeoCoordinate();
        QTest::newRow("unknown value") << 7 << true << true << QGeoCoordinate();
    }
    void distanceMarkerAnswers()
    {
        QFETCH(int, value);
        QFETCH(bool, withPosition);
        QFETCH(bool, withPoints);
        QFETCH(QGeoCoordinate, expected);
        QList<QGeoCoordinate> points;
        if (withPoints)
            points = {QGeoCoordinate(47.1, 8.1), QGeoCoordinate(47.2, 8.2), QGeoCoordinate(47.3, 8.3)};
        Track *route = addStoredTrack(QStringLiteral("route"), points);
        tracks()->createDistanceIndicatorModel(route);
        if (withPosition)
            tracks()->sensorManager()->updateGeoPosition(
                QGeoPositionInfo(QGeoCoordinate(46.5, 7.5), QDateTime::currentDateTimeUtc()));
        m_settings->update_lastRouteId(route->dbRowId());

        QSignalSpy selections(m_manager.get(), &AbstractManager::showListSelectionDialog);
        trigger(QStringLiteral("Distance marker start"));
        QCOMPARE(selections.count(), 1);
        const QPointer<ListSelectionObject> selection(selections.first().first().value<ListSelectionObject *>());
        // The answer's row: one of the question, or one the question never offered.
        KeyValueItem *chosen = nullptr;
        KeyValueItem foreign(QStringLiteral("other"), value);
        for (int row = 0; row < selection->rows()->count(); ++row) {
            if (selection->rows()->at(row)->value().toInt() == value)
                chosen = selection->rows()->at(row);
        }
        if (!chosen && value >= 0)
            chosen = &foreign;
        emit selection->finishedSingle(chosen);
        TRY_VERIFY(!selection);

        QCOMPARE(route->routeStartPosition(), expected);
        bool found = false;
        for (Track *stored : database()->loadTracks()) {
            if (stored->dbRowId() == route->dbRowId()) {
                found = true;
                QCOMPARE(stored->routeStartPosition(), expected);
            }
            delete stored;
        }
        QVERIFY(found);
    }

    void screenshotCancelled()
    {
        m_settings->update_lastScreenshotExportPath(m_dir.path());
        answerDialogs(QString());
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        QImage image(4, 4, QImage::Format_ARGB32);
        m_manager->saveScreenshot(image);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pickers(), 0);
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(m_settings->lastScreenshotExportPath(), m_dir.path());
    }

    // The picker the desktop dialog gets, and a written PNG under the given name.
    void screenshotSaved()
    {
        QTemporaryDir target;
        const QString path = target.filePath(QStringLiteral("map.image"));
        QString proposed;
        QString filter;
        AppManager::desktopFileDialogs().saveFile = [&](const QString &, const QString &folder,
                                                        const QString &nameFilter) {
            proposed = folder;
            filter = nameFilter;
            return path;
        };
        m_settings->update_lastScreenshotExportPath(m_dir.path());
        NewFileEventCounter counter;
        qApp->installEventFilter(&counter);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);

        m_manager->saveScreenshot(image);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->removeEventFilter(&counter);

        QVERIFY(proposed.startsWith(m_dir.path()));
        QVERIFY(filter.contains(QStringLiteral("*.png")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        file.close();
        QCOMPARE(QImage(path, "PNG").size(), QSize(16, 8));
        QCOMPARE(m_settings->lastScreenshotExportPath(), target.path());
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Success"));
        QCOMPARE(toasts.first().at(1).toBool(), false);
        QCOMPARE(toasts.first().at(2).toInt(), 3000);
        QCOMPARE(counter.events.size(), 1);
        QCOMPARE(counter.events.first(), std::make_tuple(1, path, true));
        QCOMPARE(pickers(), 0);
    }

    // A file that cannot be created, and one the full disk cuts at the commit: no success is
    // told, the log names the file and the cause, and an earlier picture stays as it was.
    void screenshotUnwritable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("missing folder") << "missing/folder/map.png" << false;
        QTest::newRow("full disk over an earlier picture") << "earlier.png" << true;
    }
    void screenshotUnwritable()
    {
        QFETCH(QString, file);
        QFETCH(bool, fullDisk);
        const QString path = m_dir.filePath(file);
        if (fullDisk) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier picture");
        }
        answerDialogs(path);
        NewFileEventCounter counter;
        qApp->installEventFilter(&counter);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        const QString failure =
            fullDisk ? QStringLiteral(": cannot be written: ") : QStringLiteral(": cannot be created: ");
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Error while saving the screenshot: ")
                                             + QRegularExpression::escape(QDir::toNativeSeparators(path) + failure)));
        QImage image(32, 32, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x * 8, y * 8, x ^ y, 255));
        {
            std::unique_ptr<FileSizeLimit> limit(fullDisk ? new FileSizeLimit(100) : nullptr);
            QVERIFY(!limit || limit->isActive());
            m_manager->saveScreenshot(image);
            QCoreApplication::sendPostedEvents();
        }
        qApp->removeEventFilter(&counter);
        if (fullDisk) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QCOMPARE(earlier.readAll(), QByteArray("the earlier picture"));
        } else {
            QVERIFY(!QFile::exists(path));
        }
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(counter.events.size(), 0);
        QCOMPARE(m_settings->lastScreenshotExportPath(), QFileInfo(path).absolutePath());
    }
};

QTEST_MAIN(TestMapPopupMenu)
#include "tst_mappopupmenu.moc"
