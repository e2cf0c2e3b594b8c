import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// The map area of the map page. Its map items (the main map and, above it, the overlay map,
// which follows the main map's view and takes no input) live in a holder that Reload map tears
// down and makes again; this area, the page and its application manager stay. The main map
// writes its view into the map manager and follows the manager's changes of centre and zoom,
// except those made while the manager derives its real centre (ignoreMapCenterUpdate). Over
// the maps: the trip computer and the altitude profile of the current route.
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

            GeoMap {
                id: mainMap
                objectName: "mainMap"
                anchors.fill: parent
                plugin: mainMapPlugin

                readonly property var mapManager: mapArea.appManager ? mapArea.appManager.mapManager : null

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
                // ordered by its preferred z; moveable ones can be dragged. The icon is asked
                // again whenever the manager's notifier signals.
                GeoMapItemView {
                    objectName: "overlayItemViews"
                    model: mapArea.overlayManager ? mapArea.overlayManager.overlaysSource : null
                    delegate: GeoMapItemView {
                        id: overlayItemView
                        readonly property var overlay: qtObject
                        objectName: "overlayItems"
                        model: overlay && overlay.loadedInMapType === AbstractOverlay.LT_Loaded
                               ? overlay.visibleItemsSource : null
                        delegate: GeoMapQuickItem {
                            id: overlayItem
                            readonly property var item: qtObject
                            readonly property string iconFile: mapArea.overlayManager
                                ? mapArea.overlayManager.iconChangeNotifier
                                  + mapArea.overlayManager.getIconForOverlayItem(item, overlayItemView.overlay)
                                : ""
                            objectName: "overlayItem"
                            coordinate: position
                            z: preferredZIndex
                            anchorPoint: Qt.point(iconWidth / 2, iconAlign === AbstractWaypoint.IA_Center
                                                                 ? iconHeight / 2 : iconHeight)
                            sourceItem: Image {
                                width: overlayItem.item ? overlayItem.item.iconWidth : 0
                                height: overlayItem.item ? overlayItem.item.iconHeight : 0
                                sourceSize.width: width
                                sourceSize.height: height
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                source: overlayItem.iconFile !== "" ? GlobalQmlHandler.iconUrl(overlayItem.iconFile) : ""

                                MouseArea {
                                    anchors.fill: parent
                                    enabled: overlayItem.item !== null && overlayItem.item.moveable
                                    preventStealing: true
                                    property bool dragged: false
                                    onPressed: dragged = false
                                    onPositionChanged: function(mouse) {
                                        if (!pressed)
                                            return
                                        dragged = true
                                        var point = mapToItem(mainMap, mouse.x, mouse.y)
                                        overlayItem.coordinate = mainMap.toCoordinate(point)
                                    }
                                    onReleased: {
                                        if (dragged)
                                            mapArea.overlayManager.updateOverlayItemPosition(
                                                overlayItem.item, overlayItemView.overlay, overlayItem.coordinate)
                                        overlayItem.coordinate = Qt.binding(function() { return position })
                                    }
                                }
                            }
                        }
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

                // New markers are placed at the centre of the map.
                Binding {
                    target: mapArea.routeSearch
                    property: "referencePosition"
                    value: mainMap.center
                    when: mapArea.routeSearch !== null
                }
            }

            GeoMap {
                id: overlayMap
                objectName: "overlayMap"
                anchors.fill: parent
                plugin: overlayMapPlugin
                overlayLayer: true
                interactive: false
                backgroundColor: "transparent"
                center: mainMap.center
                zoomLevel: mainMap.zoomLevel
                bearing: mainMap.bearing
            }

            ScaleBar {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 10
                map: mainMap
                mapManager: mainMap.mapManager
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

        sourceComponent: AltitudeProfileOverlayControl {
            objectName: "altitudeProfileOverlay"
            appManager: mapArea.appManager
            track: altitudeProfileLoader.currentRoute()
            referenceObject: appManager.mapManager
            referencePoint: appManager.mapManager.mapCenter
        }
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
