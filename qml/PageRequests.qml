import QtQuick 2.15
import vordanthis.ui 1.0

// Which page or dialog each request of the managers opens. A request is one line in the
// handler of its sender: the component it opens, how (the map page's openPage, openDialog,
// openTransientDialog or openToast) and the request's values as the page's properties; pages
// and dialogs are made from their files on first use. The map page makes every page and dialog,
// so they stay its children.
QtObject {
    id: requests

    // The map page that opens what is asked for (openPage, openDialog, openTransientDialog,
    // openToast).
    property Item page: null
    property AppManager appManager: null
    property OverlayManager overlayManager: null

    // The pages and dialogs are compiled when they are first opened, not with the map page: the
    // first frame would wait for their files, the controls they use and the modules they import
    // (charts, multimedia). Each is the file <name>.qml (in its folder, for the forms), and what
    // it opens gets the object name <name> with a lower-case first letter. A file that does not
    // compile is logged and opens nothing.
    property var lazyComponents: ({})
    function lazy(file) {
        var component = lazyComponents[file]
        if (!component) {
            component = Qt.createComponent(file + ".qml")
            lazyComponents[file] = component
        }
        if (component.status === Component.Error)
            console.warn(component.errorString())
        return component
    }
    function named(file, properties) {
        var name = file.slice(file.lastIndexOf("/") + 1)
        var all = {"objectName": name.charAt(0).toLowerCase() + name.slice(1)}
        for (var key in properties)
            all[key] = properties[key]
        return all
    }
    function openLazyPage(file, properties) {
        return page.openPage(lazy(file), named(file, properties))
    }
    function openLazyDialog(file, properties) {
        return page.openDialog(lazy(file), named(file, properties))
    }

    // The program's own file browser for one picker request, for callers that want it instead
    // of the desktop's dialogs; the page answers the picker. Returns the page, or null.
    function openFilePickerPage(info) {
        return openLazyPage("FilePickerPage", {"request": info})
    }

    // The waypoint list page over a waypoint manager made for it, which the page destroys when
    // it goes; the manager is destroyed at once when no page opens.
    function openWaypointList(managerComponent, managerProperties, pageProperties) {
        var manager = managerComponent.createObject(page, managerProperties)
        if (!manager)
            return
        var properties = {"manager": manager, "ownsManager": true}
        for (var name in pageProperties)
            properties[name] = pageProperties[name]
        if (!openLazyPage("WaypointListPage", properties))
            manager.destroy()
    }

    readonly property Connections applicationRequests: Connections {
        target: requests.appManager
        function onShowIconPicker(info) { openLazyPage("IconPickerPage", {"request": info}) }
        function onShowFieldEdit(title, fields, bottomMenus, topMenus, cancelable) {
            openLazyPage("FieldEditPage", {"title": title, "fields": fields, "bottomMenus": bottomMenus,
                                           "topMenus": topMenus, "cancelable": cancelable})
        }
        function onShowFieldEditDialog(title, fields, cancelable) {
            page.openTransientDialog(lazy("forms/FieldEditDialog"),
                                     named("forms/FieldEditDialog", {"title": title, "fields": fields,
                                                                     "cancelable": cancelable}))
        }
        function onShowManageCategories(manager) { openLazyPage("CategoryPage", {"manager": manager}) }
        function onShowManageTrackWaypoints(track, referencePosition) {
            openWaypointList(trackWaypointManager, {"appManager": appManager, "referencePosition": referencePosition,
                                                    "track": track}, {"subtitle": track ? track.name : ""})
        }
        function onShowManageOverlays() { openLazyPage("OverlayPage", {"manager": overlayManager}) }
        function onShowManageMaps() { openLazyPage("MapListPage", {"manager": appManager.mapManager}) }
        function onShowManageStyles() {
            openLazyPage("StyleListPage", {"manager": appManager.mapManager ? appManager.mapManager.styleManager : null})
        }
        function onShowPoiSearchPage() {
            openLazyPage("PoiSearchPage", {"manager": appManager.poiSearchManager, "mapManager": appManager.mapManager})
        }
        function onShowManageTracks() { openLazyPage("TrackPage", {"manager": appManager.trackManager}) }
        function onShowManageLiveTracking() {
            openLazyPage("LiveTrackingPage", {"manager": appManager.trackManager.liveTrackingManager})
        }
        function onShowColorPicker(info) { page.openTransientDialog(lazy("forms/ColorPickerDialog"), named("forms/ColorPickerDialog", {"request": info})) }
        function onShowMessageDialog(title, message) {
            openLazyDialog("MessageDialog", {"title": title, "messageText": message})
        }
        function onShowQuestionDialog(info) { openLazyDialog("QuestionDialog", {"questionObject": info}) }
        function onShowProgressDialog(info) { openLazyDialog("ProgressDialog", {"progressObject": info}) }
        function onShowTextInputDialog(info) { openLazyDialog("TextInputDialog", {"textInputObject": info}) }
        function onShowListSelectionDialog(info) { openLazyDialog("ListSelectionDialog", {"selectionObject": info}) }
        function onShowTrackPointListDialog(info) { openLazyDialog("TrackPointListDialog", {"listObject": info}) }
        function onShowToast(message, useAlternativeColor, duration) {
            page.openToast(lazy("ToastMessage"), named("ToastMessage", {"messageText": message,
                                                                        "useAlternativeColor": useAlternativeColor,
                                                                        "duration": duration}))
        }
        function onShowMediaManager(info, mediaList) {
            openLazyPage("MediaManagerPage", {"request": info, "mediaList": mediaList})
        }
        function onShowPhotoViewer(file) { openLazyPage("PhotoViewerPage", {"file": file}) }
        function onShowAudioPlayer(file) {
            openLazyDialog("AudioPlayerDialog", {"file": file})
        }
        function onShowAudioRecorder(info) {
            openLazyDialog("AudioRecorderDialog", {"request": info})
        }
        // The desktop answers every picker with its own file dialogs.
        function onShowFilePicker(info) { appManager.requestFilePicker(info) }
        // More > Files: the program's own file browser.
        function onShowFileBrowser(info) { openFilePickerPage(info) }
    }

    // A handler binds to the last overload of a signal only: the track manager repeats the
    // statistics request with a helper object as the plain one, and the plain chart request as
    // the one with a helper.
    readonly property Connections trackRequests: Connections {
        target: requests.appManager ? requests.appManager.trackManager : null
        function onShowStatisticsForTrack(track) { openLazyPage("StatsPage", {"track": track}) }
        function onShowChartForTrack(track, info) {
            openLazyPage("ChartManagePage", {"track": track, "helperObject": info})
        }
    }

    readonly property Connections mapRequests: Connections {
        target: requests.appManager ? requests.appManager.mapManager : null
        function onShowInternalMapDownloaderPage() {
            openLazyPage("MapDownloadCataloguePage", {"appManager": appManager, "mapManager": appManager.mapManager})
        }
    }

    readonly property Connections overlayRequests: Connections {
        target: requests.overlayManager
        function onShowManageBookmarks(overlay, referencePosition, showVisibleOnly) {
            openWaypointList(bookmarkManager, {"appManager": appManager, "referencePosition": referencePosition,
                                               "showVisibleOnly": showVisibleOnly, "overlay": overlay},
                             {"pageEntries": false, "heading": Translator.strBookmarks,
                              "subtitle": overlay ? overlay.name : ""})
        }
        function onShowMapsforgeCategoryEditor(overlay, forSearching, referencePosition) {
            openLazyPage("MapsforgePoiCategoryPage", {"appManager": appManager, "overlay": overlay,
                                                      "forSearching": forSearching,
                                                      "referencePosition": referencePosition})
        }
    }

    // The style manager's own request: the choice in the style menu of a render theme.
    readonly property Connections styleRequests: Connections {
        target: requests.appManager && requests.appManager.mapManager ? requests.appManager.mapManager.styleManager
                                                                      : null
        function onShowStyleLayerDialog(info) { openLazyDialog("StyleLayerDialog", {"selectionObject": info}) }
    }

    // Managers made for a page.
    readonly property Component trackWaypointManager: TrackWaypointManager {}
    readonly property Component bookmarkManager: BookmarkManager {}
}
