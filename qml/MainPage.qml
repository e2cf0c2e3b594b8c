import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import vordanthis.ui 1.0
import "globals"
import "forms"

// The map page: holds the map layers and answers the managers' dialog requests.
Page {
    id: mainPageRoot

    property bool multiWindow: false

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

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    // The map area. Its map items (the main map and, above it, the overlay map, which follows
    // the main map's view and takes no input) live in a holder that Reload map tears down and
    // makes again; the page and its application manager stay. The main map writes its view
    // into the map manager and follows the manager's changes of centre and zoom, except those
    // made while the manager derives its real centre (ignoreMapCenterUpdate).
    Item {
        id: mapArea
        objectName: "mapArea"
        anchors.fill: parent

        // Whether the overlays of the last run were shown; outlives the map items.
        property bool overlaysInitialized: false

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

                    readonly property var mapManager: appManager.mapManager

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
                        model: appManager.trackManager ? appManager.trackManager.loadedTracks : null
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
                        visible: mainPageRoot.routeSearchActive
                        path: mainPageRoot.routeSearchActive ? mainPageRoot.routeSearch.routePath.path : []
                        lineWidth: 4
                        lineColor: "#cc1e64c8"
                    }

                    GeoMapItemView {
                        objectName: "routeSearchMarkers"
                        model: mainPageRoot.routeSearch ? mainPageRoot.routeSearch.waypoints : null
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
                                        mainPageRoot.routeSearch.updateWaypointPosition(markerItem.marker,
                                                                                        mainMap.toCoordinate(point))
                                    }
                                    onPressAndHold: function(mouse) {
                                        mainPageRoot.routeSearch.createMapPopupMenuForListEntry(markerItem.marker)
                                        var point = mapToItem(mainPageRoot, mouse.x, mouse.y)
                                        routeMarkerMenu.x = point.x
                                        routeMarkerMenu.y = point.y
                                        routeMarkerMenu.open()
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
                        model: mainPageRoot.overlayManager ? mainPageRoot.overlayManager.overlaysSource : null
                        delegate: GeoMapItemView {
                            id: overlayItemView
                            readonly property var overlay: qtObject
                            objectName: "overlayItems"
                            model: overlay && overlay.loadedInMapType === AbstractOverlay.LT_Loaded
                                   ? overlay.visibleItemsSource : null
                            delegate: GeoMapQuickItem {
                                id: overlayItem
                                readonly property var item: qtObject
                                readonly property string iconFile: mainPageRoot.overlayManager
                                    ? mainPageRoot.overlayManager.iconChangeNotifier
                                      + mainPageRoot.overlayManager.getIconForOverlayItem(item, overlayItemView.overlay)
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
                                                mainPageRoot.overlayManager.updateOverlayItemPosition(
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
                        model: mainPageRoot.overlayManager ? mainPageRoot.overlayManager.overlayClusters : null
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
                        if (!mainPageRoot.overlayManager)
                            return
                        mainPageRoot.overlayManager.currentZoomLevel = Math.floor(zoomLevel)
                        mainPageRoot.overlayManager.visibleRegion = visibleRegion
                        if (mapReady && !mapArea.overlaysInitialized) {
                            mapArea.overlaysInitialized = true
                            mainPageRoot.overlayManager.initialize()
                        }
                    }
                    onMapReadyChanged: writeOverlayView()

                    // New markers are placed at the centre of the map.
                    Binding {
                        target: mainPageRoot.routeSearch
                        property: "referencePosition"
                        value: mainMap.center
                        when: mainPageRoot.routeSearch !== null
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
            trackManager: appManager.trackManager
        }

        // The altitude profile of the current route along the bottom of the map, while the
        // track manager shows it (the top menu's Route altitude profile toggles it).
        Loader {
            id: altitudeProfileLoader
            objectName: "altitudeProfileLoader"
            readonly property var trackManager: appManager.trackManager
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
                appManager: mainPageRoot.appManager
                track: altitudeProfileLoader.currentRoute()
                referenceObject: appManager.mapManager
                referencePoint: appManager.mapManager.mapCenter
            }
        }
    }

    // Reload map (settings dialog): the map items are made anew with the settings just saved;
    // then the application manager takes its held events again.
    Connections {
        target: appManager
        function onRequestMapReload() {
            mapHolder.active = false
            mapHolder.active = true
            appManager.appState = AppManager.AS_Initialized
        }
    }

    // The one application manager of the process: every manager's dialog requests arrive
    // here as its signals. Initialised once the page and its dialog handlers exist.
    property alias appManager: appManager

    AppManager {
        id: appManager
    }

    function openDialog(component, properties) {
        var dialog = component.createObject(mainPageRoot, properties)
        if (dialog)
            dialog.open()
        return dialog
    }

    Component {
        id: messageDialogComponent
        MessageDialog {
            objectName: "messageDialog"
        }
    }

    Component {
        id: questionDialogComponent
        QuestionDialog {
            objectName: "questionDialog"
        }
    }

    Component {
        id: progressDialogComponent
        ProgressDialog {
            objectName: "progressDialog"
        }
    }

    Component {
        id: textInputDialogComponent
        TextInputDialog {
            objectName: "textInputDialog"
        }
    }

    Component {
        id: listSelectionDialogComponent
        ListSelectionDialog {
            objectName: "listSelectionDialog"
        }
    }

    Component {
        id: toastComponent
        ToastMessage {
            objectName: "toastMessage"
        }
    }

    Component {
        id: fieldEditDialogComponent
        FieldEditDialog {
            objectName: "fieldEditDialog"
        }
    }

    Component {
        id: colorPickerDialogComponent
        ColorPickerDialog {
            objectName: "colorPickerDialog"
        }
    }

    Component {
        id: iconPickerPageComponent
        IconPickerPage {
            objectName: "iconPickerPage"
        }
    }

    Component {
        id: fieldEditPageComponent
        FieldEditPage {
            objectName: "fieldEditPage"
        }
    }

    Component {
        id: categoryPageComponent
        CategoryPage {
            objectName: "categoryPage"
        }
    }

    Component {
        id: trackPageComponent
        TrackPage {
            objectName: "trackPage"
        }
    }

    Component {
        id: liveTrackingPageComponent
        LiveTrackingPage {
            objectName: "liveTrackingPage"
        }
    }

    Component {
        id: waypointListPageComponent
        WaypointListPage {
            objectName: "waypointListPage"
        }
    }

    Component {
        id: trackWaypointManagerComponent
        TrackWaypointManager {}
    }

    Component {
        id: bookmarkManagerComponent
        BookmarkManager {}
    }

    Component {
        id: overlayPageComponent
        OverlayPage {
            objectName: "overlayPage"
        }
    }

    readonly property OverlayManager overlayManager: appManager.overlayManager

    // The bookmarks of an overlay on the waypoint page, with a bookmark manager made for it
    // that the page destroys when it goes; the manager brings its own entries.
    Connections {
        target: mainPageRoot.overlayManager
        function onShowManageBookmarks(overlay, referencePosition, showVisibleOnly) {
            var manager = bookmarkManagerComponent.createObject(mainPageRoot,
                {"appManager": appManager, "referencePosition": referencePosition,
                 "showVisibleOnly": showVisibleOnly, "overlay": overlay})
            if (!manager)
                return
            var page = mainPageRoot.openPage(waypointListPageComponent,
                {"manager": manager, "ownsManager": true, "pageEntries": false,
                 "heading": Translator.strBookmarks, "subtitle": overlay ? overlay.name : ""})
            if (!page)
                manager.destroy()
        }
    }

    Component {
        id: statsPageComponent
        StatsPage {
            objectName: "statsPage"
        }
    }

    Component {
        id: chartManagePageComponent
        ChartManagePage {
            objectName: "chartManagePage"
        }
    }

    Component {
        id: mediaManagerPageComponent
        MediaManagerPage {
            objectName: "mediaManagerPage"
        }
    }

    Component {
        id: filePickerPageComponent
        FilePickerPage {
            objectName: "filePickerPage"
        }
    }

    Component {
        id: photoViewerPageComponent
        PhotoViewerPage {
            objectName: "photoViewerPage"
        }
    }

    Component {
        id: audioPlayerDialogComponent
        AudioPlayerDialog {
            objectName: "audioPlayerDialog"
        }
    }

    Component {
        id: audioRecorderDialogComponent
        AudioRecorderDialog {
            objectName: "audioRecorderDialog"
        }
    }

    // The track manager asks for the statistics or the chart page of a track. A handler binds
    // to the last overload of a signal only: the manager repeats the statistics request with
    // a helper object as the plain one, and the plain chart request as the one with a helper.
    Connections {
        target: appManager.trackManager
        function onShowStatisticsForTrack(track) {
            mainPageRoot.openPage(statsPageComponent, {"track": track})
        }
        function onShowChartForTrack(track, info) {
            mainPageRoot.openPage(chartManagePageComponent, {"track": track, "helperObject": info})
        }
    }

    // A dialog that stays in its component once closed is destroyed here instead. A dialog
    // still open when the program ends is closed while it is being destroyed already, and
    // has nothing left to call then.
    function openTransientDialog(component, properties) {
        var dialog = openDialog(component, properties)
        if (dialog) {
            dialog.closed.connect(function() {
                if (typeof dialog.destroy === "function")
                    dialog.destroy()
            })
        }
        return dialog
    }

    Component {
        id: desktopWindowComponent
        DesktopWindow {
            objectName: "desktopWindow"
        }
    }

    // Pages open on the stack view that holds this page and leave it when they ask to close;
    // in multi-window mode each opens in its own desktop window instead.
    function openPage(component, properties) {
        if (multiWindow)
            return openPageInWindow(component, properties, AppConstants.WM_Center)
        var view = mainPageRoot.StackView.view
        if (!view)
            return null
        var page = view.push(component, properties)
        if (page) {
            page.closeRequested.connect(function() {
                if (view.currentItem === page)
                    view.pop()
            })
        }
        return page
    }

    function openPageInWindow(component, properties, windowMode) {
        var opener = mainPageRoot.Window.window
        var window = desktopWindowComponent.createObject(mainPageRoot, {"windowMode": windowMode})
        if (!window)
            return null
        var page = window.showPage(component, properties,
                                   opener ? Qt.rect(opener.x, opener.y, opener.width, opener.height) : null)
        if (!page)
            window.destroy()
        return page
    }

    Connections {
        target: appManager
        function onShowIconPicker(info) {
            mainPageRoot.openPage(iconPickerPageComponent, {"request": info})
        }
        function onShowFieldEdit(title, fields, bottomMenus, topMenus, cancelable) {
            mainPageRoot.openPage(fieldEditPageComponent, {"title": title, "fields": fields,
                                      "bottomMenus": bottomMenus, "topMenus": topMenus, "cancelable": cancelable})
        }
        function onShowFieldEditDialog(title, fields, cancelable) {
            mainPageRoot.openTransientDialog(fieldEditDialogComponent,
                                             {"title": title, "fields": fields, "cancelable": cancelable})
        }
        function onShowManageCategories(manager) {
            mainPageRoot.openPage(categoryPageComponent, {"manager": manager})
        }
        // The waypoints of a track on a page of their own, with a manager made for it that
        // the page destroys when it goes.
        function onShowManageTrackWaypoints(track, referencePosition) {
            var manager = trackWaypointManagerComponent.createObject(mainPageRoot,
                {"appManager": appManager, "referencePosition": referencePosition, "track": track})
            if (!manager)
                return
            var page = mainPageRoot.openPage(waypointListPageComponent,
                {"manager": manager, "ownsManager": true, "subtitle": track ? track.name : ""})
            if (!page)
                manager.destroy()
        }
        // In one window: back to the map (a list entry moved it, for example).
        function onRequestAllSubViewsClose() {
            var view = mainPageRoot.StackView.view
            if (view && !mainPageRoot.multiWindow)
                view.pop(null)
        }
        function onShowManageOverlays() {
            mainPageRoot.openPage(overlayPageComponent, {"manager": mainPageRoot.overlayManager})
        }
        function onShowManageTracks() {
            mainPageRoot.openPage(trackPageComponent, {"manager": appManager.trackManager})
        }
        function onShowManageLiveTracking() {
            mainPageRoot.openPage(liveTrackingPageComponent,
                                  {"manager": appManager.trackManager.liveTrackingManager})
        }
        function onShowColorPicker(info) {
            mainPageRoot.openTransientDialog(colorPickerDialogComponent, {"request": info})
        }
        function onShowMessageDialog(title, message) {
            mainPageRoot.openDialog(messageDialogComponent, {"title": title, "messageText": message})
        }
        function onShowQuestionDialog(info) {
            mainPageRoot.openDialog(questionDialogComponent, {"questionObject": info})
        }
        function onShowProgressDialog(info) {
            mainPageRoot.openDialog(progressDialogComponent, {"progressObject": info})
        }
        function onShowTextInputDialog(info) {
            mainPageRoot.openDialog(textInputDialogComponent, {"textInputObject": info})
        }
        function onShowListSelectionDialog(info) {
            mainPageRoot.openDialog(listSelectionDialogComponent, {"selectionObject": info})
        }
        function onShowToast(message, useAlternativeColor, duration) {
            mainPageRoot.openDialog(toastComponent, {"messageText": message,
                                        "useAlternativeColor": useAlternativeColor, "duration": duration})
        }
        function onShowMediaManager(info, mediaList) {
            mainPageRoot.openPage(mediaManagerPageComponent, {"request": info, "mediaList": mediaList})
        }
        function onShowPhotoViewer(file) {
            mainPageRoot.openPage(photoViewerPageComponent, {"file": file})
        }
        function onShowAudioPlayer(file) {
            mainPageRoot.openDialog(audioPlayerDialogComponent, {"file": file})
        }
        function onShowAudioRecorder(info) {
            mainPageRoot.openDialog(audioRecorderDialogComponent, {"request": info})
        }
        // The desktop answers every picker with its own file dialogs.
        function onShowFilePicker(info) {
            appManager.requestFilePicker(info)
        }
    }

    // The program's own file browser for one picker request, for callers that want it instead
    // of the desktop's dialogs; the page answers the picker. Returns the page, or null.
    function openFilePickerPage(info) {
        return mainPageRoot.openPage(filePickerPageComponent, {"request": info})
    }

    // The route search manager of the track manager; its top menu replaces the application's
    // while the mode is on.
    readonly property RouteSearchManager routeSearch: appManager.trackManager
                                                      ? appManager.trackManager.routeSearchManager : null
    readonly property bool routeSearchActive: routeSearch !== null && routeSearch.isRouteSearchActive

    Popup {
        id: routeMarkerMenu
        objectName: "routeMarkerMenu"
        padding: 4
        GenericMenu {
            vertical: true
            menuModel: mainPageRoot.routeSearch ? mainPageRoot.routeSearch.mapPopupMenuEntries : null
            onEntryTriggered: routeMarkerMenu.close()
        }
        onClosed: {
            if (mainPageRoot.routeSearch)
                mainPageRoot.routeSearch.mapPopupMenuClosed()
        }
    }

    header: GenericMenu {
        objectName: "topMenu"
        menuModel: mainPageRoot.routeSearchActive ? mainPageRoot.routeSearch.topMenus : appManager.topMenus
    }

    footer: GenericMenu {
        objectName: "bottomMenu"
        menuModel: appManager.bottomMenus
    }

    Component.onCompleted: {
        GlobalQmlHandler.appManager = appManager
        appManager.appState = AppManager.AS_Initialized
    }
}
