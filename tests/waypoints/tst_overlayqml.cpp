// The overlay classes as the QML type table registers them: QML reads the sorted overlay
// list, an overlay's kind, state and items and a drinking-water place's fields, uses the
// enumerations and the cluster markers, and cannot create the classes.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "support/qmlcreation.h"
#include "ui/uiresources.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaycluster.h"
#include "waypoints/overlayclusterlist.h"
#include "waypoints/sortedabstractoverlaylist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/watersupplyatoverlay.h"
#include "waypoints/watersupplyatwaypoint.h"

namespace {

const char *const READER = R"(import QtQml 2.15
import vordanthis.ui 1.0
QtObject {
    property SortedAbstractOverlayList overlays
    property int sortType: SortedAbstractOverlayList.ST_Name
    property int waterKind: AbstractOverlay.ET_WaterSupply
    property int loaded: AbstractOverlay.LT_Loaded
    function names() {
        var result = []
        for (var i = 0; i < overlays.rowCount(); ++i)
            result.push(overlays.get(i).name)
        return result.join(",")
    }
    function describe(row) {
        var overlay = overlays.get(row)
        return [overlay.overlayTypeString, overlay.deleteable, overlay.loadedInMapType === loaded,
                overlay.minZoomLevel, overlay.visibleItemsSource.rowCount(), overlay.rawOverlays.count].join("|")
    }
    function firstPlace(row) {
        var place = overlays.get(row).visibleItemsSource.get(0)
        return [place.waterSourceId, place.rating, place.waterSourceType, place.icon].join("|")
    }
    function filter(pattern) { overlays.searchPattern = pattern }
}
)";

const char *const CLUSTER_READER = R"(import QtQml 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
QtObject {
    property OverlayClusterList clusters
    function describe(row) {
        var cluster = clusters.get(row)
        var box = cluster.getBoundingBox()
        return [cluster.childCount, cluster.position.latitude, cluster.selfPtr === cluster,
                box.boundingGeoRectangle().topLeft.latitude].join("|")
    }
}
)";

} // namespace

class TestOverlayQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        initUiResources();
        registerQmlTypes();
    }

    void qmlReadsOverlays()
    {
        AbstractOverlayList list;
        auto *bookmarks = new BookmarkOverlay();
        bookmarks->update_name("Bookmarks");
        auto *water = new WaterSupplyAtOverlay();
        water->update_loadedInMapType(AbstractOverlay::LT_Loaded);
        water->rawOverlays()->append(
            WaterSupplyAtWaypoint::fromPlace({{"id", "w7"}, {"lat", 47}, {"lng", 11}, {"rating", 3}, {"type", 5}}));
        list.append(QList<AbstractOverlay *>{water, bookmarks});
        SortedAbstractOverlayList view;
        view.setSourceModel(&list);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(READER, QUrl());
        std::unique_ptr<QObject> reader(component.create());
        QVERIFY2(reader, qPrintable(component.errorString()));
        reader->setProperty("overlays", QVariant::fromValue(&view));
        QCOMPARE(reader->property("sortType").toInt(), int(SortedAbstractOverlayList::ST_Name));
        QCOMPARE(reader->property("waterKind").toInt(), int(AbstractOverlay::ET_WaterSupply));

        QVariant result;
        QMetaObject::invokeMethod(reader.get(), "names", Q_RETURN_ARG(QVariant, result));
        QCOMPARE(result.toString(), WaterSupplyAtOverlay::serviceName() + " water sources,Bookmarks");
        QMetaObject::invokeMethod(reader.get(), "describe", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 1));
        QCOMPARE(result.toString(), QString("Bookmarks|true|false|5|0|0"));
        QMetaObject::invokeMethod(reader.get(), "describe", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 0));
        QCOMPARE(result.toString(), WaterSupplyAtOverlay::serviceName() + "|false|true|10|1|1");
        QMetaObject::invokeMethod(reader.get(), "firstPlace", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 0));
        QCOMPARE(result.toString(), QString("w7|3|5|:/images/marker_cat_drinkingwater.png"));
        QMetaObject::invokeMethod(reader.get(), "filter", Q_ARG(QVariant, "BOOK"));
        QMetaObject::invokeMethod(reader.get(), "names", Q_RETURN_ARG(QVariant, result));
        QCOMPARE(result.toString(), QString("Bookmarks"));
    }

    void qmlReadsClusters()
    {
        TrackWaypoint north(QGeoCoordinate(47.5, 11.0));
        TrackWaypoint south(QGeoCoordinate(47.25, 11.5));
        OverlayClusterList list;
        auto *cluster = new OverlayCluster(QGeoCoordinate(47.25, 11.5));
        cluster->setItems({&south, &north});
        list.append(cluster);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(CLUSTER_READER, QUrl());
        std::unique_ptr<QObject> reader(component.create());
        QVERIFY2(reader, qPrintable(component.errorString()));
        reader->setProperty("clusters", QVariant::fromValue(&list));
        QVariant result;
        QMetaObject::invokeMethod(reader.get(), "describe", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 0));
        QCOMPARE(result.toString(), QString("2|47.25|true|47.5"));
    }

    void notCreatableFromQml_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type :
             {"AbstractOverlay", "AbstractOverlayList", "SortedAbstractOverlayList", "BookmarkOverlay",
              "MapsforgePoiOverlay", "MapsforgePoiWaypoint", "OverlayCluster", "OverlayClusterList"})
            QTest::newRow(type) << type;
    }

    void notCreatableFromQml()
    {
        QFETCH(QString, type);
        const QString error = qmlCreationError(type);
        QVERIFY(!error.isEmpty());
        // Registered, only not creatable.
        QVERIFY2(!error.contains("is not a type"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestOverlayQml)
#include "tst_overlayqml.moc"
