import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// The panels over the maps of the map page: the live figures of the recorded track, the
// altitude profile of the current route, the compass, the coordinate of the working centre and
// the compass menu (how the map turns).
Item {
    id: panels
    objectName: "mapPanels"

    property AppManager appManager: null
    readonly property var trackManager: appManager ? appManager.trackManager : null

    // The live figures of the recorded track, over both maps.
    TripComputerPanel {
        objectName: "tripComputerPanel"
        trackManager: panels.trackManager
    }

    // The altitude profile of the current route along the bottom of the map, while the
    // track manager shows it (the top menu's Route altitude profile toggles it).
    Loader {
        id: altitudeProfileLoader
        objectName: "altitudeProfileLoader"
        readonly property var trackManager: panels.trackManager
        active: trackManager !== null && trackManager.isAltitudeProfileVisible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        anchors.bottomMargin: 40
        height: Math.min(220, parent.height / 3)

        function currentRoute() {
            var routeId = GlobalSettings.lastRouteId
            if (!trackManager || routeId <= 0)
                return null
            var route = trackManager.loadedTracks.getTrackWithId(routeId)
            return route ? route : trackManager.trackListSource.getTrackWithId(routeId)
        }

        // The control comes from its file when it is first shown: it imports the chart
        // module, which the map page would otherwise load before its first frame. Its
        // properties are bound as they are set, before the control completes; they are
        // kept for every later showing.
        Component.onCompleted: setSource("AltitudeProfileOverlayControl.qml", {
            "objectName": "altitudeProfileOverlay",
            "appManager": Qt.binding(function() { return panels.appManager }),
            "track": Qt.binding(function() { return altitudeProfileLoader.currentRoute() }),
            "referenceObject": Qt.binding(function() { return panels.appManager.mapManager }),
            "referencePoint": Qt.binding(function() { return panels.appManager.mapManager.mapCenter })
        })
    }

    MapCompass {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        mapManager: panels.appManager ? panels.appManager.mapManager : null
        sensorManager: panels.trackManager ? panels.trackManager.sensorManager : null
    }

    MapCoordinateInfo {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        mapManager: panels.appManager ? panels.appManager.mapManager : null
    }

    // How the map turns (compass, direction of travel, by hand, north up): the track
    // manager's compass menu at the map's right edge; the chosen mode is shown checked.
    Rectangle {
        objectName: "compassMenuPanel"
        visible: panels.trackManager !== null
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: 10
        width: compassMenu.implicitWidth + 8
        height: compassMenu.implicitHeight + 8
        radius: 4
        color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                       GlobalQmlHandler.backgroundColor.b, 0.85)

        GenericMenu {
            id: compassMenu
            objectName: "compassMenu"
            anchors.centerIn: parent
            menuModel: panels.trackManager ? panels.trackManager.compassMenus : null
        }
    }
}
