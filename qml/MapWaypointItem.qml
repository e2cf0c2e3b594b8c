import QtQuick 2.15
import QtQuick.Controls 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"

// One waypoint on a map: its icon, of the waypoint's icon size, stands on the position with
// its bottom centre (or its centre, by the waypoint's icon alignment) and is ordered by the
// waypoint's preferred z. A moveable waypoint follows the mouse while it is dragged, held where
// it was grabbed; on release it reports where its anchor was dropped and goes back to following
// its position, which the receiver of dropped() has changed by then. A waypoint with a menu
// asks for it on a long press or a right click, at the press in the map's coordinates; a press
// that asked for the menu drags nothing. While the setting "Show waypoint names" is on, the
// waypoint's name stands beside its icon (plain text, never markup).
GeoMapQuickItem {
    id: waypointItem

    // The waypoint shown (an AbstractWaypoint), the icon to draw for it, and the map it is on.
    property var waypoint: null
    property string iconFile: ""
    property var map: null
    property bool hasMenu: false

    signal dropped(var coordinate)
    signal menuRequested(point position)

    function followPosition() {
        coordinate = Qt.binding(function() {
            return waypointItem.waypoint ? waypointItem.waypoint.position : QtPositioning.coordinate()
        })
    }

    Component.onCompleted: followPosition()
    z: waypoint ? waypoint.preferredZIndex : 0
    anchorPoint: Qt.point(icon.width / 2, waypoint && waypoint.iconAlign === AbstractWaypoint.IA_Center
                                          ? icon.height / 2 : icon.height)
    sourceItem: Image {
        id: icon
        width: waypointItem.waypoint ? waypointItem.waypoint.iconWidth : 0
        height: waypointItem.waypoint ? waypointItem.waypoint.iconHeight : 0
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: waypointItem.iconFile !== "" ? GlobalQmlHandler.iconUrl(waypointItem.iconFile) : ""

        Label {
            objectName: "waypointName"
            visible: GlobalSettings.showWaypointNames && text !== ""
            anchors.left: parent.right
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            text: waypointItem.waypoint ? waypointItem.waypoint.name : ""
            textFormat: Text.PlainText
            color: "#1f1f1f"
            font.bold: true
            style: Text.Outline
            styleColor: "white"
        }

        MouseArea {
            objectName: "waypointMouseArea"
            anchors.fill: parent
            readonly property bool moveable: waypointItem.waypoint !== null && waypointItem.waypoint.moveable
            enabled: waypointItem.waypoint !== null && (moveable || waypointItem.hasMenu)
            acceptedButtons: waypointItem.hasMenu ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton
            // An item that cannot move leaves dragging to the map.
            preventStealing: moveable
            property bool dragged: false
            property bool menuOpened: false
            // Where the icon was grabbed, in its own coordinates.
            property point grab: Qt.point(0, 0)

            function openMenu(mouse) {
                menuOpened = true
                if (dragged) {
                    dragged = false
                    waypointItem.followPosition()
                }
                waypointItem.menuRequested(mapToItem(waypointItem.map, mouse.x, mouse.y))
            }

            onPressed: function(mouse) {
                dragged = false
                menuOpened = false
                grab = Qt.point(mouse.x, mouse.y)
            }
            onPositionChanged: function(mouse) {
                if (!pressed || !moveable || menuOpened || !(mouse.buttons & Qt.LeftButton))
                    return
                dragged = true
                var point = mapToItem(waypointItem.map, mouse.x, mouse.y)
                waypointItem.coordinate = waypointItem.map.toCoordinate(
                    Qt.point(point.x - grab.x + waypointItem.anchorPoint.x,
                             point.y - grab.y + waypointItem.anchorPoint.y))
            }
            onReleased: {
                if (dragged)
                    waypointItem.dropped(waypointItem.coordinate)
                dragged = false
                waypointItem.followPosition()
            }
            onPressAndHold: function(mouse) {
                if (waypointItem.hasMenu && !dragged && waypointItem.waypoint)
                    openMenu(mouse)
            }
            onClicked: function(mouse) {
                if (mouse.button === Qt.RightButton && waypointItem.waypoint)
                    openMenu(mouse)
            }
        }
    }
}
