import QtQuick 2.15
import QtQuick.Controls 2.15
import QtCharts 2.15
import vordanthis.ui 1.0
import "globals"

// The chart page of one track (showChartForTrack): altitude, speed or slope over distance or
// time as one line, the axes as the settings chartXAxisMode and chartYAxisMode choose. The
// page creates its own ChartManager and goes with it; it asks its host to close it with
// closeRequested() when the manager's Close entry asks for the sub view to close, and tells
// its helper object, when it has one, that the chart is finished.
Page {
    id: page

    property AppManager appManager: GlobalQmlHandler.appManager
    property Track track: null
    property ChartHelperObject helperObject: null
    property int uniqueWindowId: -1
    property string pageTitle: Translator.strGraph
    property alias chartManager: chartManager
    property alias chartView: chartView
    property alias series: lineSeries

    // Set once the chart is complete: width changes before that do not reload.
    property bool resizeArmed: false
    property bool finishSent: false

    signal closeRequested()

    title: pageTitle

    function finish() {
        if (finishSent)
            return
        finishSent = true
        if (helperObject)
            helperObject.finished()
    }

    // A new axis for each mode: a value axis over the distance, a time-of-day axis over the
    // elapsed time (the manager shifts it so that it starts at 00:00).
    function createXAxis(mode) {
        if (mode === ChartManager.X_Time)
            return dateTimeAxisComponent.createObject(chartView)
        return valueAxisComponent.createObject(chartView)
    }

    function reloadData() {
        var info = chartManager.updateChartDataSeries(lineSeries, 0, chartView.width)
        if (!info.isValid())
            return
        var xAxis = lineSeries.axisX
        if (GlobalSettings.chartXAxisMode === ChartManager.X_Time) {
            xAxis.min = chartManager.convertDurationToUTCDateTime(info.minX)
            xAxis.max = chartManager.convertDurationToUTCDateTime(info.maxX)
        } else {
            xAxis.min = info.minX
            xAxis.max = info.maxX
        }
        yAxis.min = info.minY
        yAxis.max = info.maxY
    }

    ChartManager {
        id: chartManager
        appManager: page.appManager
        windowId: page.uniqueWindowId
        track: page.track
    }

    Connections {
        target: chartManager
        function onAboutToClose() { page.finish() }
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
        function onRequestChartRedraw() { page.reloadData() }
    }

    Component.onDestruction: finish()

    Component {
        id: valueAxisComponent
        ValueAxis {
            labelFormat: "%0.1f"
        }
    }

    Component {
        id: dateTimeAxisComponent
        DateTimeAxis {
            format: "hh:mm"
        }
    }

    Timer {
        id: reloadTimer
        interval: 1000
        repeat: false
        onTriggered: page.reloadData()
    }

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        Label {
            objectName: "chartPageTitle"
            anchors.fill: parent
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.bold: true
            leftPadding: 8
            verticalAlignment: Text.AlignVCenter
        }
    }

    footer: GenericMenu {
        objectName: "chartBottomMenu"
        menuModel: chartManager.bottomMenus
    }

    ChartView {
        id: chartView
        objectName: "chartView"
        anchors.fill: parent
        antialiasing: true
        legend.visible: false
        animationOptions: ChartView.NoAnimation
        theme: ChartView.ChartThemeDark

        ValueAxis {
            id: yAxis
            labelFormat: "%0.1f"
        }

        LineSeries {
            id: lineSeries
            objectName: "chartSeries"
            axisX: page.createXAxis(GlobalSettings.chartXAxisMode)
            axisY: yAxis
        }

        onWidthChanged: {
            if (page.resizeArmed)
                reloadTimer.restart()
        }

        Component.onCompleted: {
            page.resizeArmed = true
            page.reloadData()
        }
    }
}
