import QtQuick 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// The scale bar of the main map: the map manager's label over a bar of the manager's width.
// On every zoom, pan or resize, and when the unit system changes, it measures the ground
// distance that targetWidth pixels span along the map's middle row and hands it to the
// manager, which picks the round distance in the units chosen.
Item {
    id: scaleBar
    objectName: "scaleBar"

    property var map
    property var mapManager
    property int targetWidth: 100

    visible: GlobalSettings.mapScalebarVisible && mapManager !== null && mapManager !== undefined
    width: Math.max(bar.width, label.implicitWidth)
    height: label.implicitHeight + bar.height + 2

    function measure() {
        if (!map || !mapManager || !visible || map.width < targetWidth)
            return
        var y = map.height / 2
        var left = (map.width - targetWidth) / 2
        var a = map.toCoordinate(Qt.point(left, y), false)
        var b = map.toCoordinate(Qt.point(left + targetWidth, y), false)
        if (a.isValid && b.isValid)
            mapManager.updateScalebar(a.distanceTo(b), targetWidth)
    }

    onVisibleChanged: measure()
    Component.onCompleted: measure()

    Connections {
        target: scaleBar.map
        function onZoomLevelChanged() { scaleBar.measure() }
        function onCenterChanged() { scaleBar.measure() }
        function onWidthChanged() { scaleBar.measure() }
        function onHeightChanged() { scaleBar.measure() }
    }
    Connections {
        target: UnitHandler
        function onUnitSystemChanged() { scaleBar.measure() }
    }

    Text {
        id: label
        objectName: "scaleBarLabel"
        anchors.left: parent.left
        text: scaleBar.mapManager ? scaleBar.mapManager.scalebarText : ""
        color: "black"
        style: Text.Outline
        styleColor: "white"
        font.pixelSize: 13
    }

    Rectangle {
        id: bar
        objectName: "scaleBarBar"
        anchors.left: parent.left
        anchors.top: label.bottom
        anchors.topMargin: 2
        width: scaleBar.mapManager ? scaleBar.mapManager.scalebarWidth : 0
        height: 5
        color: "black"
        border.color: "white"
        border.width: 1
    }
}
