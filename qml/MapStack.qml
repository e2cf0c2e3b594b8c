import QtQuick 2.15
import QtQuick.Controls 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"

// The map area of the map page. Its map items live in a holder that Reload map tears down and
// makes again; this area, the page and its application manager stay. The main map draws its
// tiles at the bottom; the overlay map, its first child, draws its tiles above them at the
// setting "Overlay opacity" (it follows the main map's view and takes no input); every other
// child of the main map (tracks, waypoints and overlay items, route search, point handles,
// polled live-tracking users, the position and the measuring marks, each concern in a file of
// its own) is drawn above both. The main map writes its view into the map manager and follows
// the manager's changes of centre and zoom, except those made while the manager derives its
// real centre (ignoreMapCenterUpdate). Over the maps: the cross on the working centre, the
// trip computer, the altitude profile of the current route, the compass, the compass menu (how
// the map turns), the coordinate of the centre, the handles of the bars, and the tools of the
// top menu (measuring a distance, hidden controls, the magnifier and the screen lock), which
// endTools() ends all at once. The bars and panels also go after the setting "Auto controls
// fade out time" without input, and the screen locks after "Auto screen lock time".
Item {
    id: mapArea
    objectName: "mapArea"

    property AppManager appManager: null
    property OverlayManager overlayManager: null
    // The route search manager and whether its mode is on, which shows its line and markers.
    property RouteSearchManager routeSearch: null
    property bool routeSearchActive: false

    readonly property var trackManager: appManager ? appManager.trackManager : null

    // Whether the overlays of the last run were shown; outlives the map items.
    property bool overlaysInitialized: false

    // A long press on a route-search marker made the marker's menu entries; the page shows
    // them at position, in this area's coordinates.
    signal routeMarkerMenuRequested(point position)
    // A long press or a right click on an overlay item made its menu entries (the overlay
    // manager's mapPopupMenuEntries); the page shows them at position, in this area's
    // coordinates.
    signal overlayItemMenuRequested(point position)
    // A long press or a right click on a waypoint of a track on the map made its menu entries
    // (the track manager's mapPopupMenuEntries); the page shows them at position, in this area's
    // coordinates.
    signal trackWaypointMenuRequested(point position)
    // A long press or a right click on a place search result made its menu entries (the POI
    // search manager's mapPopupMenuEntries); the page shows them at position, in this area's
    // coordinates.
    signal searchResultMenuRequested(point position)
    // A right click or a long press on the map made the application manager's pop-up menu for
    // that point (entries, released by whoever shows them); position in this area's coordinates.
    signal mapMenuRequested(var entries, point position)

    // The tools of the top menu. Measuring follows the application manager's
    // isMeasuringDistance: each click on the map adds a point to measurePoints.
    readonly property bool measuring: appManager !== null && appManager.isMeasuringDistance
    property var measurePoints: []
    readonly property real measuredDistance: {
        var total = 0
        for (var i = 1; i < measurePoints.length; ++i)
            total += measurePoints[i - 1].distanceTo(measurePoints[i])
        return total
    }
    // The bars of the page and the panels over the map are hidden; a click on the map shows them.
    property bool controlsHidden: false
    // No input came for the setting's fade-out time; the next input shows the controls again.
    readonly property bool controlsFaded: fadeOutWatcher.idle
    readonly property bool controlsShown: !controlsHidden && !controlsFaded
    // The top bar, switched off by the setting "Show top toolbar", is shown for a while: by its
    // handle, or by the pointer at the top edge of the map. A click on the map folds it again.
    property bool topBarRevealed: false
    readonly property bool topBarShown: controlsShown && (GlobalSettings.showTopToolbar || topBarRevealed)
    // The bottom bar was folded away by its handle.
    property bool bottomBarFolded: false
    readonly property bool bottomBarShown: controlsShown && !bottomBarFolded
    // The working centre of the map: the real centre (Set map center here), else the middle of
    // the view.
    readonly property var workingCenter: appManager && appManager.mapManager.mapRealCenter.isValid
                                         ? appManager.mapManager.mapRealCenter
                                         : (mapHolder.item ? mapHolder.item.map.center : QtPositioning.coordinate())
    property bool magnifierActive: false
    // The map takes no input until the lock is dragged open.
    property bool screenLocked: false
    readonly property bool toolActive: measuring || controlsHidden || magnifierActive || screenLocked

    // Ends every tool that is on; false when none was.
    function endTools() {
        if (!toolActive)
            return false
        if (measuring)
            appManager.update_isMeasuringDistance(false)
        controlsHidden = false
        magnifierActive = false
        screenLocked = false
        return true
    }

    onMeasuringChanged: measurePoints = []

    function mapTapped(position) {
        if (controlsHidden) {
            controlsHidden = false
            return
        }
        topBarRevealed = false
        var mainMap = mapHolder.item ? mapHolder.item.map : null
        if (!measuring || !mainMap)
            return
        var coordinate = mainMap.toCoordinate(position)
        if (!coordinate.isValid)
            return
        var points = measurePoints.slice()
        points.push(coordinate)
        measurePoints = points
    }

    // The pop-up menu of the map at position (in the main map's coordinates), unless the
    // setting turns it off or a tool of the top menu holds the map.
    function openMapMenu(position) {
        var mainMap = mapHolder.item ? mapHolder.item.map : null
        if (!GlobalSettings.mapPopupMenuEnabled || !appManager || !mainMap || toolActive)
            return
        var coordinate = mainMap.toCoordinate(position, false)
        if (!coordinate.isValid)
            return
        var entries = appManager.createMapPopupMenu(coordinate, Qt.size(mainMap.width, mainMap.height), position)
        if (entries)
            mapMenuRequested(entries, mainMap.mapToItem(mapArea, position.x, position.y))
    }

    // The two map layers' tile plugins; each map item creates its own engine from one.
    GeoMapPlugin {
        id: mainMapPlugin
        name: "genericonlinemap"
        parameters: ({"mapId": "main"})
    }

    GeoMapPlugin {
        id: overlayMapPlugin
        name: "genericonlinemap"
        parameters: ({"mapId": "overlay"})
    }

    Loader {
        id: mapHolder
        objectName: "mapHolder"
        anchors.fill: parent
        sourceComponent: mapItemsComponent
    }

    Component {
        id: mapItemsComponent

        Item {
            objectName: "mapItems"

            readonly property alias map: mainMap

            GeoMap {
                id: mainMap
                objectName: "mainMap"
                anchors.fill: parent
                plugin: mainMapPlugin

                // The overlay map's tiles lie between the main map's tiles and the map items:
                // as the first child it is drawn before every item added later at the same z,
                // and every item stands at z 0 or higher.
                GeoMap {
                    id: overlayMap
                    objectName: "overlayMap"
                    anchors.fill: parent
                    z: 0
                    plugin: overlayMapPlugin
                    overlayLayer: true
                    interactive: false
                    backgroundColor: "transparent"
                    opacity: GlobalSettings.overlayMapOpacity
                    center: mainMap.center
                    zoomLevel: mainMap.zoomLevel
                    bearing: mainMap.bearing
                }

                readonly property var mapManager: mapArea.appManager ? mapArea.appManager.mapManager : null

                // The wheel pans instead of zooming in the alternative mouse mode.
                wheelPans: GlobalSettings.alternativeMouseMode

                // The zoom first: the manager derives the real centre from the centre at the zoom
                // it holds. Its answer comes back equal to the view, which changes nothing.
                function writeView() {
                    if (!mapManager)
                        return
                    mapManager.mapZoom = zoomLevel
                    mapManager.mapCenter = center
                }

                onCenterChanged: writeView()
                onZoomLevelChanged: writeView()
                onBearingChanged: {
                    if (mapManager)
                        mapManager.mapBearing = bearing
                }
                onVisibleRegionChanged: {
                    if (mapManager)
                        mapManager.visibleRegion = visibleRegion
                    writeOverlayView()
                }

                Connections {
                    target: mainMap.mapManager
                    function onMapCenterChanged(mapCenter) {
                        if (!mainMap.mapManager.ignoreMapCenterUpdate && mapCenter.isValid)
                            mainMap.center = mapCenter
                    }
                    function onMapZoomChanged(mapZoom) {
                        if (!mainMap.mapManager.ignoreMapCenterUpdate)
                            mainMap.zoomLevel = mapZoom
                    }
                    function onMapBearingChanged(mapBearing) {
                        mainMap.bearing = mapBearing
                    }
                }

                Component.onCompleted: {
                    if (mapManager.mapCenter.isValid)
                        center = mapManager.mapCenter
                    zoomLevel = mapManager.mapZoom
                }

                // The overlay manager follows the view; the overlays of the last run come back
                // once the first map is up (not again after Reload map).
                function writeOverlayView() {
                    if (!mapArea.overlayManager)
                        return
                    mapArea.overlayManager.currentZoomLevel = Math.floor(zoomLevel)
                    mapArea.overlayManager.visibleRegion = visibleRegion
                    if (mapReady && !mapArea.overlaysInitialized) {
                        mapArea.overlaysInitialized = true
                        mapArea.overlayManager.initialize()
                    }
                }
                onMapReadyChanged: writeOverlayView()

                // The map items, one file per concern, drawn in this order at equal z.
                MapTracks {
                    trackManager: mapArea.trackManager
                    map: mainMap
                }

                MapRouteSearch {
                    routeSearch: mapArea.routeSearch
                    active: mapArea.routeSearchActive
                    map: mainMap
                    menuArea: mapArea
                    referencePosition: mapArea.workingCenter
                    onMarkerMenuRequested: function(position) { mapArea.routeMarkerMenuRequested(position) }
                }

                MapWaypointsAndOverlays {
                    appManager: mapArea.appManager
                    overlayManager: mapArea.overlayManager
                    map: mainMap
                    onOverlayItemMenuRequested: function(position) {
                        mapArea.overlayItemMenuRequested(mainMap.mapToItem(mapArea, position.x, position.y))
                    }
                    onSearchResultMenuRequested: function(position) {
                        mapArea.searchResultMenuRequested(mainMap.mapToItem(mapArea, position.x, position.y))
                    }
                    onTrackWaypointMenuRequested: function(position) {
                        mapArea.trackWaypointMenuRequested(mainMap.mapToItem(mapArea, position.x, position.y))
                    }
                }

                MapTrackPointHandles {
                    trackManager: mapArea.trackManager
                    map: mainMap
                }

                // The users that the live-tracking services poll, with their paths when asked.
                MapLiveTrackingUsers {
                    liveTrackingManager: mapArea.trackManager ? mapArea.trackManager.liveTrackingManager : null
                }

                MapPosition {
                    trackManager: mapArea.trackManager
                    map: mainMap
                }

                MapIndicators {
                    measuring: mapArea.measuring
                    measurePoints: mapArea.measurePoints
                }

                // A click that does not move the map (a drag still pans it) adds a measuring
                // point, shows the hidden controls again or folds the top bar shown for a while.
                TapHandler {
                    objectName: "mapTapHandler"
                    enabled: mapArea.measuring || mapArea.controlsHidden || mapArea.topBarRevealed
                    onTapped: function(eventPoint) { mapArea.mapTapped(eventPoint.position) }
                }

                // The map's pop-up menu: a right click, or a long press for touch screens.
                TapHandler {
                    objectName: "mapMenuClickHandler"
                    acceptedButtons: Qt.RightButton
                    onTapped: function(eventPoint) { mapArea.openMapMenu(eventPoint.position) }
                }
                TapHandler {
                    objectName: "mapMenuPressHandler"
                    acceptedButtons: Qt.LeftButton
                    onLongPressed: mapArea.openMapMenu(point.position)
                }
            }

            // Hidden with the other controls.
            Item {
                anchors.fill: parent
                visible: mapArea.controlsShown

                ScaleBar {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: 10
                    map: mainMap
                    mapManager: mainMap.mapManager
                }
            }

            MapCenterCross {
                mapSize: Qt.size(mainMap.width, mainMap.height)
            }

            // Maps > Screenshot: the main map with everything drawn on it, saved where the user picks.
            Connections {
                target: mapArea.appManager
                function onTakeMapScreenshot() {
                    mainMap.grabToImage(function(result) { mapArea.appManager.saveScreenshot(result.image) })
                }
            }

            // Night mode changes how the tile caches serve their tiles: both maps take theirs again.
            Connections {
                target: GlobalSettings
                function onNightModeEnabledChanged() {
                    mainMap.refreshTiles()
                    overlayMap.refreshTiles()
                }
            }
        }
    }

    // The panels over the maps, hidden with the bars by Hide controls.
    MapPanels {
        anchors.fill: parent
        visible: mapArea.controlsShown
        appManager: mapArea.appManager
    }

    // The bars' handles: the top one shows the top bar that the settings switched off, the
    // bottom one folds the bottom bar away and back.
    MapBarHandle {
        objectName: "topBarHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        visible: mapArea.controlsShown && GlobalSettings.showTopToolbarHandle && !GlobalSettings.showTopToolbar
        pointsDown: !mapArea.topBarRevealed
        onToggled: mapArea.topBarRevealed = !mapArea.topBarRevealed
    }

    MapBarHandle {
        objectName: "bottomBarHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        visible: mapArea.controlsShown && GlobalSettings.showBottomToolbarHandle
        pointsDown: !mapArea.bottomBarFolded
        onToggled: mapArea.bottomBarFolded = !mapArea.bottomBarFolded
    }

    // The pointer at the top edge of the map shows the top bar while the settings switch it off.
    MouseArea {
        objectName: "topBarRevealArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 4
        enabled: mapArea.controlsShown && !GlobalSettings.showTopToolbar && !mapArea.topBarRevealed
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: mapArea.topBarRevealed = true
    }

    Connections {
        target: GlobalSettings
        function onShowTopToolbarChanged() { mapArea.topBarRevealed = false }
        function onShowBottomToolbarHandleChanged() { mapArea.bottomBarFolded = false }
    }

    UserIdleWatcher {
        id: fadeOutWatcher
        timeoutSeconds: GlobalSettings.automaticControlsFadeOutTime
    }

    UserIdleWatcher {
        id: screenLockWatcher
        timeoutSeconds: GlobalSettings.automaticScreenLockTime
        onIdleChanged: {
            if (!idle)
                return
            mapArea.screenLocked = true
            mapArea.forceActiveFocus()
        }
    }

    MapMeasurePanel {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 10
        visible: mapArea.measuring
        distance: mapArea.measuredDistance
        onCloseRequested: mapArea.appManager.update_isMeasuringDistance(false)
    }

    // Follows the pointer over the map for the magnifier; takes no press.
    MouseArea {
        id: pointerArea
        anchors.fill: parent
        enabled: mapArea.magnifierActive
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onPositionChanged: function(mouse) { magnifier.focusPoint = Qt.point(mouse.x, mouse.y) }
    }

    MapMagnifier {
        id: magnifier
        visible: mapArea.magnifierActive
        sourceItem: mapHolder
    }

    MapScreenLock {
        anchors.fill: parent
        visible: mapArea.screenLocked
        onUnlockRequested: mapArea.screenLocked = false
    }

    Connections {
        target: mapArea.appManager
        function onHideMapControls() { mapArea.controlsHidden = true; mapArea.forceActiveFocus() }
        function onToggleMagnifier() {
            mapArea.magnifierActive = !mapArea.magnifierActive
            if (mapArea.magnifierActive) {
                magnifier.focusPoint = Qt.point(mapArea.width / 2, mapArea.height / 2)
                mapArea.forceActiveFocus()
            }
        }
        function onLockScreen() { mapArea.screenLocked = true; mapArea.forceActiveFocus() }
        function onIsMeasuringDistanceChanged(measuring) {
            if (measuring)
                mapArea.forceActiveFocus()
        }
        // The program has no 3D view: the entry says so.
        function onShowMap3DView() { mapArea.appManager.showToast(Translator.strMap3dViewMissing, false, 4000) }
    }

    // Reload map (settings dialog): the map items are made anew with the settings just saved;
    // then the application manager takes its held events again.
    Connections {
        target: mapArea.appManager
        function onRequestMapReload() {
            mapHolder.active = false
            mapHolder.active = true
            mapArea.appManager.appState = AppManager.AS_Initialized
        }
    }
}
