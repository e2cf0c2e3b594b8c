import QtQuick 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// Route-search mode on the map it sits in: the preview line through the markers (or the found
// route) and the draggable markers; a long press on a marker makes the marker's menu entries
// and asks for its menu at the press, in the map area's coordinates (menuArea).
Item {
    id: routeLayer

    // The route search manager and whether its mode is on, which shows its line and markers.
    property RouteSearchManager routeSearch: null
    property bool active: false
    property var map: null
    property Item menuArea: null
    // Where new markers are placed.
    property var referencePosition: QtPositioning.coordinate()

    signal markerMenuRequested(point position)

    objectName: "mapRouteSearch"

    GeoMapPolyline {
        objectName: "routeSearchPreview"
        visible: routeLayer.active
        path: routeLayer.active ? routeLayer.routeSearch.routePath.path : []
        lineWidth: 4
        lineColor: "#cc1e64c8"
    }

    GeoMapItemView {
        objectName: "routeSearchMarkers"
        model: routeLayer.routeSearch ? routeLayer.routeSearch.waypoints : null
        delegate: GeoMapQuickItem {
            id: markerItem
            readonly property var marker: qtObject
            coordinate: position
            anchorPoint: Qt.point(markerShape.width / 2, markerShape.height / 2)
            sourceItem: Rectangle {
                id: markerShape
                objectName: "routeSearchMarker"
                width: 22
                height: 22
                radius: 11
                color: "#1e64c8"
                border.color: "white"
                border.width: 3

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    preventStealing: true
                    onPositionChanged: function(mouse) {
                        if (!pressed)
                            return
                        var point = mapToItem(routeLayer.map, mouse.x, mouse.y)
                        routeLayer.routeSearch.updateWaypointPosition(markerItem.marker,
                                                                      routeLayer.map.toCoordinate(point))
                    }
                    onPressAndHold: function(mouse) {
                        routeLayer.routeSearch.createMapPopupMenuForListEntry(markerItem.marker)
                        routeLayer.markerMenuRequested(mapToItem(routeLayer.menuArea, mouse.x, mouse.y))
                    }
                }
            }
        }
    }

    Binding {
        target: routeLayer.routeSearch
        property: "referencePosition"
        value: routeLayer.referencePosition
        when: routeLayer.routeSearch !== null
    }
}
