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

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    MapStack {
        id: mapArea
        anchors.fill: parent
        appManager: mainPageRoot.appManager
        overlayManager: mainPageRoot.overlayManager
        routeSearch: mainPageRoot.routeSearch
        routeSearchActive: mainPageRoot.routeSearchActive

        onRouteMarkerMenuRequested: function(position) {
            var point = mapArea.mapToItem(mainPageRoot, position.x, position.y)
            routeMarkerMenu.x = point.x
            routeMarkerMenu.y = point.y
            routeMarkerMenu.open()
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

    // The menu of a route-search marker, opened by a long press on the marker.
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

    header: MainTopBar {
        appManager: mainPageRoot.appManager
        routeSearch: mainPageRoot.routeSearch
        routeSearchActive: mainPageRoot.routeSearchActive
    }

    footer: MainBottomBar {
        appManager: mainPageRoot.appManager
    }

    Component.onCompleted: {
        GlobalQmlHandler.appManager = appManager
        appManager.appState = AppManager.AS_Initialized
    }
}
