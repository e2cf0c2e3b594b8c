import QtQuick 2.15
import QtCharts 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"

// The altitude profile of a track over the map: a white line of altitude over distance and a
// marker at the sample nearest to the reference point, which follows every centre change of
// the reference object (the map manager). A click on the line moves the map to that point of
// the track. The profile is built when the chart is complete, when the manager asks for a
// redraw and one second after the last width change.
Item {
    id: control

    property AppManager appManager: null
    property Track track: null
    property var referenceObject: null
    property var referencePoint: QtPositioning.coordinate()
    property alias profileManager: profileManager
    property alias chartView: chartView
    property alias profileSeries: profileSeries
    property alias markerSeries: markerSeries

    // Set once the chart is complete: width changes before that do not reload.
    property bool resizeArmed: false

    function reloadData() {
        var info = profileManager.updateElevationSeries(profileSeries, chartView.width)
        if (info.isValid()) {
            xAxis.min = info.minX
            xAxis.max = info.maxX
            yAxis.min = info.minY
            // Some headroom above the highest point, at least ten units.
            yAxis.max = info.maxY + Math.max(10, (info.maxY - info.minY) * 0.1)
        }
        profileManager.updateReferencePosition(markerSeries, control.referencePoint, true)
    }

    AltitudeProfileManager {
        id: profileManager
        appManager: control.appManager
        track: control.track
        onRequestChartRedraw: control.reloadData()
    }

    Connections {
        target: control.referenceObject
        ignoreUnknownSignals: true
        function onMapCenterChanged(mapCenter) {
            if (control.referencePoint.isValid)
                profileManager.updateReferencePosition(markerSeries, mapCenter, false)
        }
    }

    Timer {
        id: reloadTimer
        interval: 1000
        repeat: false
        onTriggered: control.reloadData()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.55
        radius: 4
    }

    ChartView {
        id: chartView
        objectName: "altitudeProfileChart"
        anchors.fill: parent
        antialiasing: true
        legend.visible: false
        animationOptions: ChartView.NoAnimation
        backgroundColor: "transparent"
        margins.top: 4
        margins.bottom: 4
        margins.left: 4
        margins.right: 4

        ValueAxis {
            id: xAxis
            labelFormat: "%0.1f"
            labelsColor: "white"
            gridLineColor: "#50ffffff"
        }

        ValueAxis {
            id: yAxis
            labelFormat: "%0.0f"
            labelsColor: "white"
            gridLineColor: "#50ffffff"
        }

        LineSeries {
            id: profileSeries
            objectName: "altitudeProfileSeries"
            axisX: xAxis
            axisY: yAxis
            color: "white"
            width: 2
            onClicked: {
                var coordinate = profileManager.getCoordinateForPoint(point)
                if (control.appManager && coordinate.isValid)
                    control.appManager.moveMapCenter(coordinate)
            }
        }

        ScatterSeries {
            id: markerSeries
            objectName: "altitudeProfileMarker"
            axisX: xAxis
            axisY: yAxis
            color: "#ff5050"
            borderColor: "white"
            markerSize: 12
            XYPoint { x: 0; y: 0 }
        }

        onWidthChanged: {
            if (control.resizeArmed)
                reloadTimer.restart()
        }

        Component.onCompleted: {
            control.resizeArmed = true
            control.reloadData()
        }
    }
}
