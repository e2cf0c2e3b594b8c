import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// The coordinate of the map's working centre (the real centre, which Set map center here moves)
// over the map, written in the user's coordinate format and projection, and the altitude there where elevation data gives one (the setting
// showMapAltitudeData). Shown while the setting mapCoordinateInfoVisible is on.
Rectangle {
    id: info
    objectName: "mapCoordinateInfo"

    property MapManager mapManager: null

    readonly property string coordinateText: {
        // Read so that a change of format or projection writes the text anew.
        GlobalSettings.coordinateMode
        UnitHandler.coordinateProjection
        return mapManager && mapManager.mapRealCenter.isValid
                ? UnitHandler.convertGeoCoordinateToString(mapManager.mapRealCenter) : ""
    }
    readonly property string altitudeText: {
        GlobalSettings.distanceMetric
        return mapManager && GlobalSettings.showMapAltitudeData ? UnitHandler.convertAltitudeToString(mapManager.mapAltitude)
                                                                : ""
    }

    visible: GlobalSettings.mapCoordinateInfoVisible && coordinateText !== ""
    width: label.implicitWidth + 16
    height: label.implicitHeight + 8
    radius: 4
    color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                   GlobalQmlHandler.backgroundColor.b, 0.85)

    Label {
        id: label
        objectName: "mapCoordinateInfoText"
        anchors.centerIn: parent
        text: info.altitudeText !== "" ? info.coordinateText + "   " + info.altitudeText : info.coordinateText
        color: GlobalQmlHandler.foregroundColor
    }
}
