// The direction arrows and distance labels along a route on the main map, on the virtual
// display: they stand where the models put them, turn with Tracks > Reverse route, go when
// their setting is switched off, and their models go when the track leaves the map.

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "maps/builtinmaps.h"
#include "platform/location/geomap.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/indicatortestsupport.h"
#include "tracks/track.h"
#include "tracks/trackdirectionindicator.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicator.h"
#include "tracks/trackdistanceindicatormodel.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"

class TestTrackIndicatorsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        setBuiltInOsmTileServerForTests(QStringLiteral("http://127.0.0.1:9"));
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_distanceMetric(UnitConstants::Metric);
        settings->set_showRouteDirectionMarkers(true);
        settings->set_showRouteDistanceMarkers(true);
        settings->set_routeDistanceMarkersInterval(1000);
        QVERIFY(m_session.start());
        m_tracks = m_session.manager()->trackManager();
        TRY_VERIFY(!m_tracks->isLoadingTracks());
        m_map = m_session.page()->findChild<GeoMap *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        auto *window = qobject_cast<QQuickWindow *>(m_session.engine().rootObjects().value(0));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void arrowsAndLabelsAlongRoute()
    {
        // About 4 km due north.
        Track *route = indicatortest::makeTrack(indicatortest::steps(36, 100));
        QVERIFY(DatabaseManager::instance()->saveCompleteTrack(route));
        m_tracks->trackListSource()->append(route);
        m_map->setCenter(indicatortest::pointAt(18));
        m_map->setZoomLevel(13);
        m_map->setBearing(20);
        m_tracks->loadTrack(route, Track::LT_Route, 1000, false);
        TRY_COMPARE(GlobalSettings::instance()->lastRouteId(), route->dbRowId());

        // The stored route's distances are those of its coordinates (about 4 km): as many
        // items as the models hold, each on its indicator's position.
        TRY_COMPARE(models().size(), 2);
        auto *arrowModel = findModel<TrackDirectionIndicatorModel>();
        auto *labelModel = findModel<TrackDistanceIndicatorModel>();
        QVERIFY(arrowModel && labelModel);
        QVERIFY(arrowModel->count() >= 3);
        QVERIFY(labelModel->count() >= 3);
        TRY_COMPARE(mapChildren(QStringLiteral("trackDirectionArrow")).size(), arrowModel->count());
        TRY_COMPARE(mapChildren(QStringLiteral("trackDistanceLabel")).size(), labelModel->count());
        QStringList labels;
        for (QQuickItem *item : mapChildren(QStringLiteral("trackDistanceLabel"))) {
            auto *label = item->property("distanceLabel").value<TrackDistanceIndicator *>();
            QVERIFY(label);
            TRY_VERIFY(near(anchorOnMap(item), m_map->fromCoordinate(label->position())));
            labels.append(label->label());
        }
        labels.sort();
        QCOMPARE(labels.mid(0, 3), QStringList({"1", "2", "3"}));
        checkArrows(-110.0);
        QTest::qWait(300);
        m_session.saveScreenshot(QStringLiteral("track-indicators.png"));

        MenuInfoItem *reverse = entry(QStringLiteral("Reverse route"));
        QVERIFY(reverse && reverse->visible());
        reverse->trigger();
        QVERIFY(route->reverse());
        TRY_COMPARE(mapChildren(QStringLiteral("trackDirectionArrow")).size(), arrowModel->count());
        checkArrows(70.0);

        GlobalSettings::instance()->set_showRouteDirectionMarkers(false);
        TRY_COMPARE(mapChildren(QStringLiteral("trackDirectionArrow")).size(), 0);
        QCOMPARE(mapChildren(QStringLiteral("trackDistanceLabel")).size(), labelModel->count());
        GlobalSettings::instance()->set_showRouteDistanceMarkers(false);
        TRY_COMPARE(mapChildren(QStringLiteral("trackDistanceLabel")).size(), 0);

        // The models go with the track's delegates.
        m_tracks->unloadTrack(route, true);
        TRY_COMPARE(models().size(), 0);
        m_map->setBearing(0);
    }

private:
    // Every arrow stands on its indicator's position, its disc and image turned by imageRotation.
    void checkArrows(double imageRotation)
    {
        for (QQuickItem *item : mapChildren(QStringLiteral("trackDirectionArrow"))) {
            auto *arrow = item->property("arrow").value<TrackDirectionIndicator *>();
            QVERIFY(arrow);
            TRY_VERIFY(near(anchorOnMap(item), m_map->fromCoordinate(arrow->position())));
            auto *disc = item->property("sourceItem").value<QQuickItem *>();
            QVERIFY(disc);
            QQuickItem *image = disc->childItems().value(0);
            QVERIFY(image);
            TRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
            QCOMPARE(qRound(disc->rotation()), qRound(imageRotation));
        }
    }

    template<typename Model>
    Model *findModel() const
    {
        for (QObject *model : models()) {
            if (auto *found = qobject_cast<Model *>(model))
                return found;
        }
        return nullptr;
    }

    QList<QObject *> models() const
    {
        QList<QObject *> found;
        for (QObject *child : m_tracks->children()) {
            if (qobject_cast<TrackDirectionIndicatorModel *>(child)
                || qobject_cast<TrackDistanceIndicatorModel *>(child))
                found.append(child);
        }
        return found;
    }

    MenuInfoItem *entry(const QString &title) const
    {
        MenuInfoItemList *all = m_session.manager()->allTopMenus();
        for (int row = 0; row < all->count(); ++row) {
            if (all->at(row)->title() == title)
                return all->at(row);
        }
        return nullptr;
    }

    QList<QQuickItem *> mapChildren(const QString &name) const { return mainpagetest::childItemsNamed(m_map, name); }

    QPointF anchorOnMap(QQuickItem *item) const
    {
        return item->mapToItem(m_map, item->property("anchorPoint").toPointF());
    }

    static bool near(const QPointF &a, const QPointF &b) { return (a - b).manhattanLength() < 3; }

    mainpagetest::MainPageSession m_session;
    TrackManager *m_tracks = nullptr;
    GeoMap *m_map = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestTrackIndicatorsQml)

#include "tst_trackindicatorsqml.moc"
