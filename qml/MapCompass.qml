import QtQuick 2.15
import vordanthis.ui 1.0
import "globals"

// The compass over the map: its needle points north as the map shows it (the map's
// bearing), or, with a compass sensor that runs and the setting showMagneticCompass, north as
// the sensor reads it for the device's heading. Shown while the setting mapCompassVisible is on.
Rectangle {
    id: compass
    objectName: "mapCompass"

    property MapManager mapManager: null
    property SensorManager sensorManager: null

    readonly property bool sensorHeading: sensorManager !== null && GlobalSettings.showMagneticCompass
                                          && sensorManager.isCompassSupported && sensorManager.isCompassActive
    // The needle's rotation in degrees, clockwise from the top of the screen.
    readonly property real northAngle: sensorHeading ? -sensorManager.heading
                                                     : (mapManager ? -mapManager.mapBearing : 0)

    visible: GlobalSettings.mapCompassVisible
    width: 48
    height: 48
    radius: width / 2
    color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                   GlobalQmlHandler.backgroundColor.b, 0.85)
    border.color: GlobalQmlHandler.secondaryColor
    border.width: 1

    Item {
        id: needle
        objectName: "mapCompassNeedle"
        anchors.fill: parent
        rotation: compass.northAngle

        CompassNeedle {
            anchors.fill: parent
            northColor: "#d32f2f"
            southColor: GlobalQmlHandler.secondaryColor
            halfWidth: 6
            tipInset: 6
        }
    }
}
