import QtQuick 2.15
import QtQuick.Controls 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"

// The map area of the map page. Its map items live in a holder that Reload map tears down and
// makes again; this area, the page and its application manager stay. The main map draws its
// tiles at the bottom; the overlay map, its first child, draws its tiles above them (it follows
// the main map's view and takes no input); every other child of the main map (tracks,
// waypoints, overlay items, polled live-tracking users, route and measuring marks) is drawn
// above both. The main map writes its view into the map manager and follows the manager's
// changes of centre and zoom, except those made while the manager derives its real centre
// (ignoreMapCenterUpdate). Over
// the maps: the trip computer, the altitude profile of the current route, the compass, the
// compass menu (how the map turns), the coordinate of the centre, and the tools of the top menu (measuring a distance, hidden
// controls, the magnifier and the screen lock), which endTools() ends all at once.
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
                    center: mainMap.center
                    zoomLevel: mainMap.zoomLevel
                    bearing: mainMap.bearing
                }

                readonly property var mapManager: mapArea.appManager ? mapArea.appManager.mapManager : null
                readonly property var sensors: mapArea.trackManager ? mapArea.trackManager.sensorManager : null
                // The position the marker shows: invalid (nothing drawn) while nothing follows it.
                readonly property var shownPosition: sensors && sensors.currentGeoPosition.isValid
                                                     && (sensors.isTracking || sensors.isCourseTracking
                                                         || sensors.isRecording)
                                                     ? sensors.currentGeoPosition : QtPositioning.coordinate()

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

                // The tracks on the map, one line each: the track's own colour when it has one,
                // else the default colour of its role; the track moved to the top (preferredZIndex)
                // above the others.
                CustomMapItemView {
                    objectName: "loadedTrackLines"
                    model: mapArea.trackManager ? mapArea.trackManager.loadedTracks : null
                    delegate: CustomMapPolyline {
                        readonly property var shownTrack: qtObject
                        readonly property int role: shownTrack ? shownTrack.loadedInMapType : Track.LT_Unloaded
                        track: shownTrack
                        lineWidth: shownTrack ? shownTrack.line_width : 0
                        lineColor: {
                            if (shownTrack && shownTrack.color.valid)
                                return shownTrack.color
                            if (role === Track.LT_Route)
                                return GlobalSettings.defaultRouteColor
                            if (role === Track.LT_TrackEditing || role === Track.LT_TrackRecording)
                                return GlobalSettings.selectedTrackColor
                            return GlobalSettings.defaultTrackColor
                        }
                        opacity: shownTrack ? shownTrack.opacity : 1
                        z: shownTrack ? shownTrack.preferredZIndex : 0
                    }
                }

                // Route-search mode: the preview line through the markers (or the found route)
                // and the draggable markers; a long press opens a marker's own menu.
                GeoMapPolyline {
                    objectName: "routeSearchPreview"
                    visible: mapArea.routeSearchActive
                    path: mapArea.routeSearchActive ? mapArea.routeSearch.routePath.path : []
                    lineWidth: 4
                    lineColor: "#cc1e64c8"
                }

                GeoMapItemView {
                    objectName: "routeSearchMarkers"
                    model: mapArea.routeSearch ? mapArea.routeSearch.waypoints : null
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
                                    var point = mapToItem(mainMap, mouse.x, mouse.y)
                                    mapArea.routeSearch.updateWaypointPosition(markerItem.marker,
                                                                      mainMap.toCoordinate(point))
                                }
                                onPressAndHold: function(mouse) {
                                    mapArea.routeSearch.createMapPopupMenuForListEntry(markerItem.marker)
                                    mapArea.routeMarkerMenuRequested(mapToItem(mapArea, mouse.x, mouse.y))
                                }
                            }
                        }
                    }
                }

                // The items of every overlay on the map, each placed by its icon alignment and
                // ordered by its preferred z; moveable ones can be dragged, and a long press or a
                // right click on any opens its menu. The icon is asked again whenever the
                // manager's notifier signals.
                GeoMapItemView {
                    objectName: "overlayItemViews"
                    model: mapArea.overlayManager ? mapArea.overlayManager.overlaysSource : null
                    delegate: GeoMapItemView {
                        id: overlayItemView
                        readonly property var overlay: qtObject
                        objectName: "overlayItems"
                        model: overlay && overlay.loadedInMapType === AbstractOverlay.LT_Loaded
                               ? overlay.visibleItemsSource : null
                        delegate: MapWaypointItem {
                            readonly property var item: qtObject
                            objectName: "overlayItem"
                            waypoint: item
                            map: mainMap
                            iconFile: mapArea.overlayManager
                                ? mapArea.overlayManager.iconChangeNotifier
                                  + mapArea.overlayManager.getIconForOverlayItem(item, overlayItemView.overlay)
                                : ""
                            hasMenu: true
                            onDropped: function(coordinate) {
                                mapArea.overlayManager.updateOverlayItemPosition(item, overlayItemView.overlay,
                                                                                 coordinate)
                            }
                            onMenuRequested: function(position) {
                                mapArea.overlayManager.createMapPopupMenuForListEntry(item, overlayItemView.overlay)
                                mapArea.overlayItemMenuRequested(mainMap.mapToItem(mapArea, position.x, position.y))
                            }
                        }
                    }
                }

                // The results of the place search, drawn like the overlay items: the result's
                // own icon, else that of its category (the default category when it has none).
                // They stay until the next search or Clear search results.
                GeoMapItemView {
                    objectName: "searchResults"
                    readonly property var searchManager: mapArea.appManager ? mapArea.appManager.poiSearchManager
                                                                            : null
                    model: searchManager ? searchManager.waypointsSource : null
                    delegate: MapWaypointItem {
                        readonly property var item: qtObject
                        readonly property var category: mapArea.appManager && item
                            ? mapArea.appManager.waypointCategoryManager.getCategoryForId(
                                  item.wp_cat_id !== undefined ? item.wp_cat_id : 0, true)
                            : null
                        objectName: "searchResult"
                        waypoint: item
                        map: mainMap
                        iconFile: item && item.icon !== "" ? item.icon : (category ? category.iconFile : "")
                        hasMenu: true
                        onMenuRequested: function(position) {
                            mapArea.appManager.poiSearchManager.createMapPopupMenuForListEntry(item)
                            mapArea.searchResultMenuRequested(mainMap.mapToItem(mapArea, position.x, position.y))
                        }
                    }
                }

                // The waypoints of every track on the map, drawn like the overlay items: the
                // waypoint's own icon, else that of its category (the default category when it
                // has none); a moveable one can be dragged and is stored where it is dropped, and a
                // long press or a right click opens its menu.
                GeoMapItemView {
                    objectName: "trackWaypointViews"
                    model: mapArea.trackManager ? mapArea.trackManager.loadedTracks : null
                    delegate: GeoMapItemView {
                        id: trackWaypointView
                        readonly property var waypointTrack: qtObject
                        objectName: "trackWaypoints"
                        model: waypointTrack ? waypointTrack.waypointsSource : null
                        delegate: MapWaypointItem {
                            readonly property var item: qtObject
                            readonly property var category: mapArea.appManager && item
                                ? mapArea.appManager.waypointCategoryManager.getCategoryForId(item.wp_cat_id, true)
                                : null
                            objectName: "trackWaypoint"
                            waypoint: item
                            map: mainMap
                            iconFile: item && item.icon !== "" ? item.icon : (category ? category.iconFile : "")
                            onDropped: function(coordinate) {
                                mapArea.trackManager.updateTrackWaypointPosition(item, trackWaypointView.waypointTrack,
                                                                                 coordinate)
                            }
                            hasMenu: true
                            onMenuRequested: function(position) {
                                mapArea.trackManager.createMapPopupMenuForListEntry(item, trackWaypointView.waypointTrack,
                                                                                    mapArea.appManager)
                                mapArea.trackWaypointMenuRequested(mainMap.mapToItem(mapArea, position.x, position.y))
                            }
                        }
                    }
                }

                // The direction arrows and distance labels along every track on the map.
                MapTrackArrows {
                    trackManager: mapArea.trackManager
                    map: mainMap
                }

                MapTrackPointHandles {
                    trackManager: mapArea.trackManager
                    map: mainMap
                }

                MapTrackDistanceLabels {
                    trackManager: mapArea.trackManager
                }

                // The users that the live-tracking services poll, with their paths when asked.
                MapLiveTrackingUsers {
                    liveTrackingManager: mapArea.trackManager ? mapArea.trackManager.liveTrackingManager : null
                }

                // Where the user is, while the sensor manager follows the position (tracking, course
                // tracking or recording): the direction marker turned by the heading against the
                // map's bearing, over a circle of the horizontal accuracy. Both draw nothing without
                // a valid position.
                GeoMapCircle {
                    objectName: "positionAccuracy"
                    center: mainMap.shownPosition
                    radius: mainMap.sensors ? mainMap.sensors.horizontalAccuracy : 0
                    color: "#331e64c8"
                    borderColor: "#991e64c8"
                    borderWidth: 1
                }

                GeoMapQuickItem {
                    objectName: "positionMarker"
                    coordinate: mainMap.shownPosition
                    z: 10
                    anchorPoint: Qt.point(directionMarker.width / 2, directionMarker.height / 2)
                    // Loaded once there is a position to show.
                    sourceItem: Image {
                        id: directionMarker
                        source: mainMap.shownPosition.isValid
                                ? GlobalQmlHandler.iconUrl(GlobalSettings.mapDirectionMarkerIconPath) : ""
                        rotation: (mainMap.sensors ? mainMap.sensors.heading : 0) - mainMap.bearing
                    }
                }

                // The clusters of overlay items, as numbered markers.
                GeoMapItemView {
                    objectName: "overlayClusters"
                    model: mapArea.overlayManager ? mapArea.overlayManager.overlayClusters : null
                    delegate: GeoMapQuickItem {
                        objectName: "overlayCluster"
                        coordinate: position
                        z: 5
                        anchorPoint: Qt.point(clusterShape.width / 2, clusterShape.height / 2)
                        sourceItem: Rectangle {
                            id: clusterShape
                            width: Math.max(30, clusterCount.implicitWidth + 14)
                            height: width
                            radius: width / 2
                            color: "#e0d35400"
                            border.color: "white"
                            border.width: 2
                            Label {
                                id: clusterCount
                                objectName: "overlayClusterCount"
                                anchors.centerIn: parent
                                text: childCount
                                color: "white"
                                font.bold: true
                            }
                        }
                    }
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

                // Measuring: the clicked points, joined by a line in their order.
                GeoMapPolyline {
                    objectName: "measureLine"
                    visible: mapArea.measuring
                    z: 10
                    path: mapArea.measurePoints
                    lineWidth: 3
                    lineColor: "#d81b60"
                }

                GeoMapItemView {
                    objectName: "measureMarks"
                    model: mapArea.measurePoints
                    delegate: GeoMapQuickItem {
                        coordinate: modelData
                        z: 10
                        anchorPoint: Qt.point(6, 6)
                        sourceItem: Rectangle {
                            width: 12
                            height: 12
                            radius: 6
                            color: "white"
                            border.color: "#d81b60"
                            border.width: 3
                        }
                    }
                }

                // A click that does not move the map (a drag still pans it) adds a measuring
                // point or shows the hidden controls again.
                TapHandler {
                    objectName: "mapTapHandler"
                    enabled: mapArea.measuring || mapArea.controlsHidden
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

                // New markers are placed at the centre of the map.
                Binding {
                    target: mapArea.routeSearch
                    property: "referencePosition"
                    value: mainMap.center
                    when: mapArea.routeSearch !== null
                }
            }

            // Hidden with the other controls.
            Item {
                anchors.fill: parent
                visible: !mapArea.controlsHidden

                ScaleBar {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: 10
                    map: mainMap
                    mapManager: mainMap.mapManager
                }
            }

            // The real centre of the map (Set map center here) when it is not the middle of the view.
            Item {
                objectName: "realCenterMark"
                readonly property point offset: GlobalSettings.mapCenterOffset
                visible: offset.x !== 0 || offset.y !== 0
                x: mainMap.width / 2 - offset.x
                y: mainMap.height / 2 - offset.y

                Repeater {
                    model: 2
                    Rectangle {
                        x: index === 0 ? -9 : -1
                        y: index === 0 ? -1 : -9
                        width: index === 0 ? 18 : 2
                        height: index === 0 ? 2 : 18
                        color: "#d81b60"
                    }
                }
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
    Item {
        objectName: "mapPanels"
        anchors.fill: parent
        visible: !mapArea.controlsHidden

        // The live figures of the recorded track, over both maps.
        TripComputerPanel {
            objectName: "tripComputerPanel"
            trackManager: mapArea.trackManager
        }

        // The altitude profile of the current route along the bottom of the map, while the
        // track manager shows it (the top menu's Route altitude profile toggles it).
        Loader {
            id: altitudeProfileLoader
            objectName: "altitudeProfileLoader"
            readonly property var trackManager: mapArea.trackManager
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
                "appManager": Qt.binding(function() { return mapArea.appManager }),
                "track": Qt.binding(function() { return altitudeProfileLoader.currentRoute() }),
                "referenceObject": Qt.binding(function() { return mapArea.appManager.mapManager }),
                "referencePoint": Qt.binding(function() { return mapArea.appManager.mapManager.mapCenter })
            })
        }

        MapCompass {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            mapManager: mapArea.appManager ? mapArea.appManager.mapManager : null
            sensorManager: mapArea.trackManager ? mapArea.trackManager.sensorManager : null
        }

        MapCoordinateInfo {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            mapManager: mapArea.appManager ? mapArea.appManager.mapManager : null
        }

        // How the map turns (compass, direction of travel, by hand, north up): the track
        // manager's compass menu at the map's right edge; the chosen mode is shown checked.
        Rectangle {
            objectName: "compassMenuPanel"
            visible: mapArea.trackManager !== null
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
                menuModel: mapArea.trackManager ? mapArea.trackManager.compassMenus : null
            }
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
