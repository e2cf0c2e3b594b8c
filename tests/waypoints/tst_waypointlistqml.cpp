// A QML list of a track's waypoints on the virtual display: sorted by each key in both
// directions, filtered as the user types into a search field, and showing the Garmin
// symbols in the style the settings select.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/uiresources.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

const char *const SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0

ApplicationWindow {
    width: 400
    height: 500
    visible: true

    readonly property var sortKeys: ({
        "name": SortedAbstractWaypointList.ST_Name,
        "date": SortedAbstractWaypointList.ST_Date,
        "start": SortedAbstractWaypointList.ST_DistanceFromStart,
        "location": SortedAbstractWaypointList.ST_DistanceFromLocation,
        "altitude": SortedAbstractWaypointList.ST_Altitude
    })

    TextField {
        id: search
        objectName: "search"
        width: parent.width
        onTextChanged: waypoints.searchPattern = text
    }

    ListView {
        id: list
        y: 50
        width: parent.width
        height: 450
        model: waypoints
        delegate: Row {
            readonly property string label: name
            readonly property string symbol: icon
            height: 24
            Image { source: symbol; width: iconWidth / 2; height: iconHeight / 2 }
            Text { text: label }
        }
    }

    function sortBy(key, ascending) {
        waypoints.sortAscending = ascending
        waypoints.sortType = sortKeys[key]
    }
    function shown(what) {
        list.forceLayout()
        var values = []
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            values.push(row ? row[what] : "?")
        }
        return values.join(",")
    }
    function usePlainSymbols(on) { GlobalSettings.usePlainGarminSymbols = on }
}
)";

struct Spot {
    const char *name;
    qint64 time;
    float distance;
    double altitude;
    const char *icon;
};

} // namespace

class TestWaypointListQml : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    TrackWaypointList *m_list = nullptr;
    SortedAbstractWaypointList *m_view = nullptr;
    QList<QQmlError> m_warnings;

    QString call(const char *function, const QVariant &first = QVariant(), const QVariant &second = QVariant())
    {
        QVariant result;
        bool invoked = false;
        if (second.isValid())
            invoked = QMetaObject::invokeMethod(m_window.get(), function, Q_RETURN_ARG(QVariant, result),
                                                Q_ARG(QVariant, first), Q_ARG(QVariant, second));
        else
            invoked = QMetaObject::invokeMethod(m_window.get(), function, Q_RETURN_ARG(QVariant, result),
                                                Q_ARG(QVariant, first));
        return invoked ? result.toString() : QStringLiteral("<not invoked>");
    }

    QString warningsText() const
    {
        QStringList texts;
        for (const QQmlError &warning : m_warnings)
            texts << warning.toString();
        return texts.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        initUiResources();
        registerQmlTypes();
        GlobalSettings::instance()->set_usePlainGarminSymbols(false);

        m_engine = std::make_unique<QQmlEngine>();
        m_engine->setOutputWarningsToStandardError(false);
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { m_warnings << w; });

        m_list = new TrackWaypointList(m_engine.get());
        const QGeoCoordinate reference(47.0, 11.0);
        const Spot spots[] = {
            {"Lake", 2, 20, 900, "qrc:/data/garmin/12.png"},
            {"Cabin", 3, 10, 500, "qrc:/data/garmin/40.png"},
            {"ABBEY", 1, 30, 100, "qrc:/data/garmin_plain/7.png"},
            {"Saddle", 5, 40, 2100, "qrc:/images/marker_red.png"},
        };
        double latitude = 47.4;
        for (const Spot &spot : spots) {
            auto *waypoint = new TrackWaypoint(QGeoCoordinate(latitude, 11.0, spot.altitude));
            latitude -= 0.05;
            waypoint->update_name(spot.name);
            waypoint->update_time(QDateTime::fromMSecsSinceEpoch(spot.time * 3600000));
            waypoint->update_distance(spot.distance);
            waypoint->update_icon(spot.icon);
            waypoint->updateDistanceToLocation(reference);
            m_list->append(waypoint);
        }
        m_view = new SortedAbstractWaypointList(m_engine.get());
        m_view->setSourceModel(m_list);
        m_engine->rootContext()->setContextProperty(QStringLiteral("waypoints"), m_view);

        QQmlComponent component(m_engine.get());
        component.setData(SCENE, QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
        m_window.reset();
        m_engine.reset();
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "name" << true << "ABBEY,Cabin,Lake,Saddle";
        QTest::newRow("name, desc.") << "name" << false << "Saddle,Lake,Cabin,ABBEY";
        QTest::newRow("date") << "date" << true << "ABBEY,Lake,Cabin,Saddle";
        QTest::newRow("date, desc.") << "date" << false << "Saddle,Cabin,Lake,ABBEY";
        QTest::newRow("distance from start") << "start" << true << "Cabin,Lake,ABBEY,Saddle";
        QTest::newRow("distance from start, desc.") << "start" << false << "Saddle,ABBEY,Lake,Cabin";
        // Listed from north to south, all north of the reference.
        QTest::newRow("distance from location") << "location" << true << "Saddle,ABBEY,Cabin,Lake";
        QTest::newRow("distance from location, desc.") << "location" << false << "Lake,Cabin,ABBEY,Saddle";
        QTest::newRow("altitude") << "altitude" << true << "ABBEY,Cabin,Lake,Saddle";
        QTest::newRow("altitude, desc.") << "altitude" << false << "Saddle,Lake,Cabin,ABBEY";
    }

    void sortKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, ascending);
        QFETCH(QString, expected);
        call("sortBy", key, ascending);
        QCOMPARE(call("shown", QStringLiteral("label")), expected);
    }

    void filterAsTheUserTypes()
    {
        call("sortBy", QStringLiteral("name"), true);
        auto *search = m_window->findChild<QQuickItem *>(QStringLiteral("search"));
        QVERIFY(search);
        search->forceActiveFocus();
        TRY_VERIFY(search->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_A);
        QCOMPARE(m_view->searchPattern(), QStringLiteral("a"));
        QCOMPARE(call("shown", QStringLiteral("label")), QStringLiteral("ABBEY,Cabin,Lake,Saddle"));
        QTest::keyClick(m_window.get(), Qt::Key_B);
        QCOMPARE(call("shown", QStringLiteral("label")), QStringLiteral("ABBEY,Cabin"));
        QTest::keyClick(m_window.get(), Qt::Key_B);
        QCOMPARE(call("shown", QStringLiteral("label")), QStringLiteral("ABBEY"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_window.get(), Qt::Key_Backspace);
        QCOMPARE(m_view->searchPattern(), QString());
        QCOMPARE(call("shown", QStringLiteral("label")), QStringLiteral("ABBEY,Cabin,Lake,Saddle"));
    }

    void plainSymbolsSwapEveryListedWaypoint()
    {
        call("sortBy", QStringLiteral("name"), true);
        // ABBEY's plain symbol came in while the normal style was selected.
        QCOMPARE(call("shown", QStringLiteral("symbol")),
                 QStringLiteral("qrc:/data/garmin/7.png,qrc:/data/garmin/40.png,qrc:/data/garmin/12.png,"
                                "qrc:/images/marker_red.png"));
        call("usePlainSymbols", true);
        QCOMPARE(call("shown", QStringLiteral("symbol")),
                 QStringLiteral("qrc:/data/garmin_plain/7.png,qrc:/data/garmin_plain/40.png,"
                                "qrc:/data/garmin_plain/12.png,qrc:/images/marker_red.png"));
        QCOMPARE(m_list->at(0)->iconAlign(), AbstractWaypoint::IA_Center);
        QCOMPARE(m_list->at(3)->iconAlign(), AbstractWaypoint::IA_Top);
        call("usePlainSymbols", false);
        QCOMPARE(call("shown", QStringLiteral("symbol")),
                 QStringLiteral("qrc:/data/garmin/7.png,qrc:/data/garmin/40.png,qrc:/data/garmin/12.png,"
                                "qrc:/images/marker_red.png"));
    }
};

QTEST_MAIN(TestWaypointListQml)
#include "tst_waypointlistqml.moc"
