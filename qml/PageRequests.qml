import QtQuick 2.15
import vordanthis.ui 1.0
import "forms"

// Which page or dialog each request of the managers opens. A request is one line in the
// handler of its sender: the component it opens, how (the map page's openPage, openDialog or
// openTransientDialog) and the request's values as the page's properties; the components
// follow, one line each. The map page makes every page and dialog, so they stay its children.
QtObject {
    id: requests

    // The map page that opens what is asked for (openPage, openDialog, openTransientDialog).
    property Item page: null
    property AppManager appManager: null
    property OverlayManager overlayManager: null

    // The program's own file browser for one picker request, for callers that want it instead
    // of the desktop's dialogs; the page answers the picker. Returns the page, or null.
    function openFilePickerPage(info) {
        return page.openPage(filePickerPage, {"request": info})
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
        if (!page.openPage(waypointListPage, properties))
            manager.destroy()
    }

    readonly property Connections applicationRequests: Connections {
        target: requests.appManager
        function onShowIconPicker(info) { page.openPage(iconPickerPage, {"request": info}) }
        function onShowFieldEdit(title, fields, bottomMenus, topMenus, cancelable) {
            page.openPage(fieldEditPage, {"title": title, "fields": fields, "bottomMenus": bottomMenus,
                                          "topMenus": topMenus, "cancelable": cancelable})
        }
        function onShowFieldEditDialog(title, fields, cancelable) {
            page.openTransientDialog(fieldEditDialog, {"title": title, "fields": fields, "cancelable": cancelable})
        }
        function onShowManageCategories(manager) { page.openPage(categoryPage, {"manager": manager}) }
        function onShowManageTrackWaypoints(track, referencePosition) {
            openWaypointList(trackWaypointManager, {"appManager": appManager, "referencePosition": referencePosition,
                                                    "track": track}, {"subtitle": track ? track.name : ""})
        }
        function onShowManageOverlays() { page.openPage(overlayPage, {"manager": overlayManager}) }
        function onShowManageMaps() { page.openPage(mapListPage, {"manager": appManager.mapManager}) }
        function onShowPoiSearchPage() {
            page.openPage(poiSearchPage, {"manager": appManager.poiSearchManager, "mapManager": appManager.mapManager})
        }
        function onShowManageTracks() { page.openPage(trackPage, {"manager": appManager.trackManager}) }
        function onShowManageLiveTracking() {
            page.openPage(liveTrackingPage, {"manager": appManager.trackManager.liveTrackingManager})
        }
        function onShowColorPicker(info) { page.openTransientDialog(colorPickerDialog, {"request": info}) }
        function onShowMessageDialog(title, message) {
            page.openDialog(messageDialog, {"title": title, "messageText": message})
        }
        function onShowQuestionDialog(info) { page.openDialog(questionDialog, {"questionObject": info}) }
        function onShowProgressDialog(info) { page.openDialog(progressDialog, {"progressObject": info}) }
        function onShowTextInputDialog(info) { page.openDialog(textInputDialog, {"textInputObject": info}) }
        function onShowListSelectionDialog(info) { page.openDialog(listSelectionDialog, {"selectionObject": info}) }
        function onShowTrackPointListDialog(info) { page.openDialog(trackPointListDialog, {"listObject": info}) }
        function onShowToast(message, useAlternativeColor, duration) {
            page.openDialog(toastMessage, {"messageText": message, "useAlternativeColor": useAlternativeColor,
                                           "duration": duration})
        }
        function onShowMediaManager(info, mediaList) {
            page.openPage(mediaManagerPage, {"request": info, "mediaList": mediaList})
        }
        function onShowPhotoViewer(file) { page.openPage(photoViewerPage, {"file": file}) }
        function onShowAudioPlayer(file) { page.openDialog(audioPlayerDialog, {"file": file}) }
        function onShowAudioRecorder(info) { page.openDialog(audioRecorderDialog, {"request": info}) }
        // The desktop answers every picker with its own file dialogs.
        function onShowFilePicker(info) { appManager.requestFilePicker(info) }
    }

    // A handler binds to the last overload of a signal only: the track manager repeats the
    // statistics request with a helper object as the plain one, and the plain chart request as
    // the one with a helper.
    readonly property Connections trackRequests: Connections {
        target: requests.appManager ? requests.appManager.trackManager : null
        function onShowStatisticsForTrack(track) { page.openPage(statsPage, {"track": track}) }
        function onShowChartForTrack(track, info) {
            page.openPage(chartManagePage, {"track": track, "helperObject": info})
        }
    }

    readonly property Connections mapRequests: Connections {
        target: requests.appManager ? requests.appManager.mapManager : null
        function onShowInternalMapDownloaderPage() {
            page.openPage(mapDownloadCataloguePage, {"appManager": appManager, "mapManager": appManager.mapManager})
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
            page.openPage(mapsforgePoiCategoryPage, {"appManager": appManager, "overlay": overlay,
                                                     "forSearching": forSearching,
                                                     "referencePosition": referencePosition})
        }
    }

    // Pages.
    readonly property Component iconPickerPage: IconPickerPage { objectName: "iconPickerPage" }
    readonly property Component fieldEditPage: FieldEditPage { objectName: "fieldEditPage" }
    readonly property Component categoryPage: CategoryPage { objectName: "categoryPage" }
    readonly property Component trackPage: TrackPage { objectName: "trackPage" }
    readonly property Component liveTrackingPage: LiveTrackingPage { objectName: "liveTrackingPage" }
    readonly property Component waypointListPage: WaypointListPage { objectName: "waypointListPage" }
    readonly property Component overlayPage: OverlayPage { objectName: "overlayPage" }
    readonly property Component mapListPage: MapListPage { objectName: "mapListPage" }
    readonly property Component mapDownloadCataloguePage: MapDownloadCataloguePage {
        objectName: "mapDownloadCataloguePage"
    }
    readonly property Component poiSearchPage: PoiSearchPage { objectName: "poiSearchPage" }
    readonly property Component mapsforgePoiCategoryPage: MapsforgePoiCategoryPage {
        objectName: "mapsforgePoiCategoryPage"
    }
    readonly property Component statsPage: StatsPage { objectName: "statsPage" }
    readonly property Component chartManagePage: ChartManagePage { objectName: "chartManagePage" }
    readonly property Component mediaManagerPage: MediaManagerPage { objectName: "mediaManagerPage" }
    readonly property Component filePickerPage: FilePickerPage { objectName: "filePickerPage" }
    readonly property Component photoViewerPage: PhotoViewerPage { objectName: "photoViewerPage" }

    // Dialogs.
    readonly property Component messageDialog: MessageDialog { objectName: "messageDialog" }
    readonly property Component questionDialog: QuestionDialog { objectName: "questionDialog" }
    readonly property Component progressDialog: ProgressDialog { objectName: "progressDialog" }
    readonly property Component textInputDialog: TextInputDialog { objectName: "textInputDialog" }
    readonly property Component listSelectionDialog: ListSelectionDialog { objectName: "listSelectionDialog" }
    readonly property Component trackPointListDialog: TrackPointListDialog { objectName: "trackPointListDialog" }
    readonly property Component toastMessage: ToastMessage { objectName: "toastMessage" }
    readonly property Component fieldEditDialog: FieldEditDialog { objectName: "fieldEditDialog" }
    readonly property Component colorPickerDialog: ColorPickerDialog { objectName: "colorPickerDialog" }
    readonly property Component audioPlayerDialog: AudioPlayerDialog { objectName: "audioPlayerDialog" }
    readonly property Component audioRecorderDialog: AudioRecorderDialog { objectName: "audioRecorderDialog" }

    // Managers made for a page.
    readonly property Component trackWaypointManager: TrackWaypointManager {}
    readonly property Component bookmarkManager: BookmarkManager {}
}
