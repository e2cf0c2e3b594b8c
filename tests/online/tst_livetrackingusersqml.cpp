// The polled live-tracking users on a map on the virtual display: named markers where the users
// are, their names as plain text, their paths while the service keeps them, and nothing once
// polling is off.

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "numberedtiles.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/customlivetrackingservice.h"
#include "online/livetrackingmanager.h"
#include "online/livetrackinguserlist.h"
#include "platform/location/geomap.h"
#include "platform/location/geoserviceregistry.h"
#include "settings/backgroundnetworkprocessor.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "testtileengine.h"

namespace {

const QByteArray MAP_QML = "import QtQuick 2.15\nimport QtPositioning 5.15\nimport vordanthis.ui 1.0\n"
                           "Item { width: 512; height: 512\n"
                           "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
                           "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 8\n"
                           "    center: QtPositioning.coordinate(47.5, 11.5)\n"
                           "    MapLiveTrackingUsers {}\n"
                           "  }\n"
                           "}\n";

const QColor MARKER_COLOR("#7b1fa2");

} // namespace

class TestLiveTrackingUsersQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        registerQmlTypes();
        GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>());
    }

    void cleanupTestCase() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void usersOnTheMap()
    {
        AbstractLiveTrackingService::resetProviderIdCounter();
        LiveTrackingManager manager;
        auto *service = qobject_cast<CustomLiveTrackingService *>(manager.services()->at(0));
        QVERIFY(service);

        QQuickView view;
        view.setResizeMode(QQuickView::SizeViewToRootObject);
        QQmlComponent component(view.engine());
        // A file beside the program's QML files, so that MapLiveTrackingUsers is found.
        component.setData(MAP_QML, QUrl(QStringLiteral("qrc:/qml/LiveTrackingUsersTest.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, root.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *map = root->findChild<GeoMap *>(QStringLiteral("map"));
        auto *layer = root->findChild<QQuickItem *>(QStringLiteral("liveTrackingUsers"));
        QVERIFY(map && layer);
        layer->setProperty("liveTrackingManager", QVariant::fromValue(&manager));

        // Polling on, two users: two named markers where the users are.
        QVERIFY(service->update_pollingEnabled(true));
        answer(service, R"([{"id": "a", "name": "Anna", "lat": 47.4, "lon": 11.3},
                            {"id": "b", "name": "<b>Ben</b>", "lat": 47.6, "lon": 11.7}])");
        TRY_COMPARE(names(root.get()), (QStringList{"<b>Ben</b>", "Anna"}));
        for (QQuickItem *name : root->findChildren<QQuickItem *>(QStringLiteral("liveTrackingUserName")))
            QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        TRY_VERIFY(markerAt(view, map, QGeoCoordinate(47.4, 11.3)));
        QVERIFY(markerAt(view, map, QGeoCoordinate(47.6, 11.7)));
        QVERIFY(!markerAt(view, map, QGeoCoordinate(47.5, 11.5)));
        QCOMPARE(paths(root.get()).size(), 0);

        // With paths kept, each user's positions form a line; a moved marker follows.
        QVERIFY(service->update_visualizeUserPath(true));
        answer(service, R"([{"id": "a", "name": "Anna", "lat": 47.4, "lon": 11.3}])");
        answer(service, R"([{"id": "a", "name": "Anna", "lat": 47.45, "lon": 11.55}])");
        TRY_COMPARE(paths(root.get()).size(), 2);
        QList<int> lengths;
        for (QObject *path : paths(root.get()))
            lengths << path->property("path").toList().size();
        std::sort(lengths.begin(), lengths.end());
        QCOMPARE(lengths, (QList<int>{0, 2}));
        TRY_VERIFY(markerAt(view, map, QGeoCoordinate(47.45, 11.55)));
        QList<QGeoCoordinate> coordinates;
        for (QObject *marker : root->findChildren<QObject *>(QStringLiteral("liveTrackingUser")))
            coordinates << marker->property("coordinate").value<QGeoCoordinate>();
        QVERIFY(coordinates.contains(QGeoCoordinate(47.45, 11.55)));
        QVERIFY(!coordinates.contains(QGeoCoordinate(47.4, 11.3)));

        // Polling off: the users leave the map.
        QVERIFY(service->update_pollingEnabled(false));
        TRY_COMPARE(names(root.get()), QStringList());
        QCOMPARE(paths(root.get()).size(), 0);

        // The map goes while users are shown, and then the manager: nothing is made for them.
        QVERIFY(service->update_pollingEnabled(true));
        TRY_COMPARE(names(root.get()).size(), 2);
        WarningRecorder recorder;
        root.reset();
        QCoreApplication::processEvents();
        answer(service, R"([{"id": "c", "name": "Cleo", "lat": 47.5, "lon": 11.5}])");
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().mid(0, 4).join(QLatin1Char('\n'))));
    }

private:
    static void answer(CustomLiveTrackingService *service, const QByteArray &data)
    {
        QVERIFY(QMetaObject::invokeMethod(service, "processPolledPositionsData", Q_ARG(QByteArray, data)));
    }

    static QStringList names(QObject *root)
    {
        QStringList texts;
        for (QObject *name : root->findChildren<QObject *>(QStringLiteral("liveTrackingUserName")))
            texts << name->property("text").toString();
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    static QList<QObject *> paths(QObject *root)
    {
        return root->findChildren<QObject *>(QStringLiteral("liveTrackingUserPath"));
    }

    // Whether the grabbed window shows a marker's disc at the coordinate.
    static bool markerAt(QQuickView &view, GeoMap *map, const QGeoCoordinate &coordinate)
    {
        QTest::qWait(50);
        const QImage frame = view.grabWindow();
        const QPointF point = map->fromCoordinate(coordinate, false);
        return NumberedTiles::near(frame.pixelColor(point.toPoint()), MARKER_COLOR, 12);
    }
};

QTEST_MAIN(TestLiveTrackingUsersQml)
#include "tst_livetrackingusersqml.moc"
