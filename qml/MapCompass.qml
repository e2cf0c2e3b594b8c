import QtQuick 2.15
import QtQuick.Shapes 1.15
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

        // Without vendor extensions the shape is drawn by the generic renderer at once: with
        // them it first makes an OpenGL context of its own on the GUI thread to ask the driver
        // for path rendering, which costs the first frame a context creation.
        Shape {
            anchors.fill: parent
            vendorExtensionsEnabled: false
            ShapePath {
                strokeWidth: 0
                strokeColor: "transparent"
                fillColor: "#d32f2f"
                startX: compass.width / 2 - 6; startY: compass.height / 2
                PathLine { x: compass.width / 2; y: 6 }
                PathLine { x: compass.width / 2 + 6; y: compass.height / 2 }
            }
            ShapePath {
                strokeWidth: 0
                strokeColor: "transparent"
                fillColor: GlobalQmlHandler.secondaryColor
                startX: compass.width / 2 - 6; startY: compass.height / 2
                PathLine { x: compass.width / 2; y: compass.height - 6 }
                PathLine { x: compass.width / 2 + 6; y: compass.height / 2 }
            }
        }
    }
}
