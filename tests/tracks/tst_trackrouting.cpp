// Starting guidance from the track manager: the one routing provider, made new or loaded from
// its stored entry, fed with the sensor manager's positions, and dropped when its track stops
// being the route or when it asks for it.

#include <QGeoPositionInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "search/trackroutingprovider.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/track.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "ui/genericfieldlist.h"

namespace {

/// The routing provider children of a manager that are still alive.
int livingProviders(const QObject *manager)
{
    return manager->findChildren<TrackRoutingProvider *>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace

class TestTrackRouting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<Track::LoadedType>();
        qRegisterMetaType<AbstractRoutingProvider *>();
        QVERIFY(m_dir.isValid());
        DatabaseManager::init(m_dir.path(), QStringLiteral("maindb.sqlite"));
        QVERIFY(DatabaseManager::instance() && DatabaseManager::instance()->isOpen());
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
    }

    void init()
    {
        trackmanagertest::resetTrackSettings(GlobalSettings::instance());
        removeStoredProviders();
        m_manager = std::make_unique<TrackManager>(DatabaseManager::instance());
        TRY_VERIFY(!m_manager->isLoadingTracks());
        m_route = makeRoute();
        m_other = makeRoute();
    }

    void cleanup()
    {
        m_manager.reset();
        m_route.reset();
        m_other.reset();
        processDeletes();
    }

    void nullTrackWarns()
    {
        QSignalSpy shown(m_manager.get(), &AbstractManager::showFieldEdit);
        QTest::ignoreMessage(QtWarningMsg, "startRouting: track is nullptr");
        m_manager->startRouting(nullptr);
        QVERIFY(!m_manager->routingProvider());
        QCOMPARE(shown.count(), 0);
    }

    void oneProviderShowsItsFormEachTime()
    {
        QSignalSpy shown(m_manager.get(), &AbstractManager::showFieldEdit);
        QSignalSpy changed(m_manager.get(), &TrackManager::routingProviderChanged);
        m_manager->startRouting(m_route.get());
        AbstractRoutingProvider *provider = m_manager->routingProvider();
        QVERIFY(qobject_cast<TrackRoutingProvider *>(provider));
        QCOMPARE(provider->parent(), m_manager.get());
        QCOMPARE(provider->track(), m_route.get());
        QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Stopped);

        m_manager->startRouting(m_route.get());
        QCOMPARE(m_manager->routingProvider(), provider);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(livingProviders(m_manager.get()), 1);

        // Another track re-targets the same provider.
        m_manager->startRouting(m_other.get());
        QCOMPARE(m_manager->routingProvider(), provider);
        QCOMPARE(provider->track(), m_other.get());
    }

    void positionsReachProvider()
    {
        m_manager->startRouting(m_route.get());
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.search.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "updatePositionInfo 5");
        m_manager->sensorManager()->updateGeoPosition(sensortest::position(
            QGeoCoordinate(47.001, 8.001), 1000000, {{QGeoPositionInfo::HorizontalAccuracy, 5.0}}));
        QLoggingCategory::setFilterRules(QString());
    }

    // What the provider shows as a toast (an alert it cannot speak) reaches the user through
    // the track manager.
    void providerToastsReachTheManager()
    {
        m_manager->startRouting(m_route.get());
        AbstractRoutingProvider *provider = m_manager->routingProvider();
        QVERIFY(provider);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        emit provider->showToast(QStringLiteral("Route range left!"), false, 3000);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Route range left!"));
    }

    void roleChangeDropsProvider_data()
    {
        QTest::addColumn<int>("role");
        QTest::newRow("taken off the map") << int(Track::LT_Unloaded);
        QTest::newRow("loaded as a plain track") << int(Track::LT_Track);
    }

    void roleChangeDropsProvider()
    {
        QFETCH(int, role);

        m_manager->startRouting(m_route.get());
        auto *first = qobject_cast<TrackRoutingProvider *>(m_manager->routingProvider());
        QVERIFY(first);
        first->setWaypointDistance(333);
        QVERIFY(DatabaseManager::instance()->saveStorageItem(first));
        const QPointer<TrackRoutingProvider> guard(first);

        m_route->update_loadedInMapType(Track::LoadedType(role));
        QVERIFY(!m_manager->routingProvider());
        processDeletes();
        QVERIFY(!guard);

        // The next start loads the stored entry.
        m_route->update_loadedInMapType(Track::LT_Route);
        m_manager->startRouting(m_route.get());
        auto *loaded = qobject_cast<TrackRoutingProvider *>(m_manager->routingProvider());
        QVERIFY(loaded);
        QCOMPARE(loaded->waypointDistance(), 333);
        QCOMPARE(loaded->parent(), m_manager.get());
    }

    void requestDeleteDropsProvider()
    {
        m_manager->startRouting(m_route.get());
        const QPointer<AbstractRoutingProvider> provider(m_manager->routingProvider());
        QVERIFY(provider);
        emit provider->requestDelete();
        QVERIFY(!m_manager->routingProvider());
        processDeletes();
        QVERIFY(!provider);
    }

    void onlyFirstStoredEntryIsKept()
    {
        for (int distance : {111, 222}) {
            TrackRoutingProvider stored;
            stored.initialize();
            stored.setWaypointDistance(distance);
            QVERIFY(DatabaseManager::instance()->saveStorageItem(&stored));
        }
        m_manager->startRouting(m_route.get());
        auto *provider = qobject_cast<TrackRoutingProvider *>(m_manager->routingProvider());
        QVERIFY(provider);
        QCOMPARE(provider->waypointDistance(), 111);
        QCOMPARE(livingProviders(m_manager.get()), 1);
    }

    void firstTrackOutlivesItsProvider()
    {
        m_manager->startRouting(m_route.get());
        emit m_manager->routingProvider()->requestDelete();
        processDeletes();

        // A later provider belongs to the second track's start; the first track's role
        // changes no longer reach anything.
        m_manager->startRouting(m_other.get());
        const QPointer<AbstractRoutingProvider> second(m_manager->routingProvider());
        QVERIFY(second);
        m_route->update_loadedInMapType(Track::LT_Unloaded);
        processDeletes();
        QVERIFY(second);
        QCOMPARE(m_manager->routingProvider(), second.data());

        // Its own track still ends it, even after re-targeting to the first track.
        m_manager->startRouting(m_route.get());
        m_other->update_loadedInMapType(Track::LT_Unloaded);
        processDeletes();
        QVERIFY(!second);
        QVERIFY(!m_manager->routingProvider());
    }

    void startFromFormGuidesAlongTrack()
    {
        m_manager->startRouting(m_route.get());
        AbstractRoutingProvider *provider = m_manager->routingProvider();
        provider->startRouting();
        QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Routing);
        QCOMPARE(static_cast<TrackRoutingProvider *>(provider)->guidedPointCount(), 5);
    }

private:
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static std::unique_ptr<Track> makeRoute()
    {
        auto track =
            std::make_unique<Track>(trackmanagertest::startTime(), QStringLiteral("Route"), QString(), 0, 0, -1);
        auto *segment = new TrackSegment();
        for (const QGeoCoordinate &coordinate : trackmanagertest::line(5))
            segment->points().append(new TrackPoint(coordinate));
        track->trackSegments()->append(segment);
        track->update_trackPointsLoaded(true);
        track->update_loadedInMapType(Track::LT_Route);
        return track;
    }

    static void removeStoredProviders()
    {
        TrackRoutingProvider prototype;
        const QList<AbstractDatabaseStorageItem *> items = DatabaseManager::instance()->loadStorageItems(&prototype);
        for (AbstractDatabaseStorageItem *item : items)
            DatabaseManager::instance()->deleteStorageItem(item);
        qDeleteAll(items);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TrackManager> m_manager;
    std::unique_ptr<Track> m_route;
    std::unique_ptr<Track> m_other;
};

QTEST_MAIN(TestTrackRouting)

#include "tst_trackrouting.moc"
