import QtQuick 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"

// Where the user is, on the map it sits in, while the sensor manager follows the position
// (tracking, course tracking or recording): the direction marker turned by the heading
// against the map's bearing, over a circle of the horizontal accuracy; both draw nothing
// without a valid position. While the map follows the position (tracking), moving the map by
// hand ends the following when the setting "Stop tracking when map touched" is on.
Item {
    id: positionLayer

    property var trackManager: null
    property var map: null

    readonly property var sensors: trackManager ? trackManager.sensorManager : null
    // The position the marker shows: invalid (nothing drawn) while nothing follows it.
    readonly property var shownPosition: sensors && sensors.currentGeoPosition.isValid
                                         && (sensors.isTracking || sensors.isCourseTracking || sensors.isRecording)
                                         ? sensors.currentGeoPosition : QtPositioning.coordinate()

    objectName: "mapPosition"

    Connections {
        target: positionLayer.map
        function onMovingChanged() {
            if (positionLayer.map.moving && GlobalSettings.stopTrackingOnTouch && positionLayer.sensors
                    && positionLayer.sensors.isTracking)
                positionLayer.sensors.stopTracking()
        }
    }

    GeoMapCircle {
        objectName: "positionAccuracy"
        center: positionLayer.shownPosition
        radius: positionLayer.sensors ? positionLayer.sensors.horizontalAccuracy : 0
        color: "#331e64c8"
        borderColor: "#991e64c8"
        borderWidth: 1
    }

    GeoMapQuickItem {
        objectName: "positionMarker"
        coordinate: positionLayer.shownPosition
        z: 10
        anchorPoint: Qt.point(directionMarker.width / 2, directionMarker.height / 2)
        // Loaded once there is a position to show.
        sourceItem: Image {
            id: directionMarker
            source: positionLayer.shownPosition.isValid
                    ? GlobalQmlHandler.iconUrl(GlobalSettings.mapDirectionMarkerIconPath) : ""
            rotation: (positionLayer.sensors ? positionLayer.sensors.heading : 0)
                      - (positionLayer.map ? positionLayer.map.bearing : 0)
        }
    }
}
