import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import vordanthis.ui 1.0
import "globals"

// The map page: the map area between the top and bottom bars, and the one application
// manager, whose requests for pages and dialogs PageRequests opens through this page.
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

        onRouteMarkerMenuRequested: function(position) { routeMarkerMenu.openAt(mapArea, position) }
        onOverlayItemMenuRequested: function(position) { overlayItemMenu.openAt(mapArea, position) }
        onTrackWaypointMenuRequested: function(position) { trackWaypointMenu.openAt(mapArea, position) }
        onSearchResultMenuRequested: function(position) { searchResultMenu.openAt(mapArea, position) }

        onMapMenuRequested: function(entries, position) {
            mapMenu.showEntries(entries, position)
        }
    }

    // Escape ends the tools of the map (measuring, hidden controls, magnifier, screen lock)
    // when one is on; the tools give the map area the focus when they start.
    Keys.onEscapePressed: function(event) { event.accepted = mapArea.endTools() }

    // The one application manager of the process: every manager's dialog requests arrive
    // here as its signals. Initialised once the page and its dialog handlers exist.
    property alias appManager: appManager

    AppManager {
        id: appManager
    }

    readonly property OverlayManager overlayManager: appManager.overlayManager

    // The route search manager of the track manager; its top menu replaces the application's
    // while the mode is on.
    readonly property RouteSearchManager routeSearch: appManager.trackManager
                                                      ? appManager.trackManager.routeSearchManager : null
    readonly property bool routeSearchActive: routeSearch !== null && routeSearch.isRouteSearchActive

    PageRequests {
        id: pageRequests
        page: mainPageRoot
        appManager: mainPageRoot.appManager
        overlayManager: mainPageRoot.overlayManager
    }

    // The page windows of the multi-window mode that are open, oldest first.
    property var pageWindows: []

    // Where a dialog or message opens: in front of the page window that has the keyboard
    // focus (the user works in it, so the request came from its page), else on this page.
    // Only the focus window has an item with the active focus; "active" would not tell, as it
    // holds for a window and its transient children alike.
    function dialogHost() {
        for (var i = pageWindows.length - 1; i >= 0; --i) {
            var window = pageWindows[i]
            if (window && window.activeFocusItem)
                return window.contentItem
        }
        return mainPageRoot
    }

    // Where a toast shows: in the window in front. That is the page window that has the
    // keyboard focus; else, while the main window has it, this page; else (the focus in a file
    // dialog of the desktop, in another program or nowhere) the newest open page window, which
    // lies in front of the main window, its transient parent; else this page. The window
    // `leaving` (one that is closing) is passed over.
    function toastHost(leaving) {
        var newest = null
        for (var i = pageWindows.length - 1; i >= 0; --i) {
            var window = pageWindows[i]
            if (!window || window === leaving || !window.visible)
                continue
            if (window.activeFocusItem)
                return window.contentItem
            if (!newest)
                newest = window
        }
        var main = mainPageRoot.Window.window
        if (newest && !(main && main.activeFocusItem))
            return newest.contentItem
        return mainPageRoot
    }

    // A toast belongs to this page, which outlives every page window, and shows in the window
    // in front (toastHost); when that window closes while the toast's time runs, the toast
    // moves on to the window in front then.
    function openToast(component, properties) {
        var toast = component.createObject(mainPageRoot, properties)
        if (!toast)
            return null
        toast.nextHost = toastHost
        toast.parent = toastHost(null)
        toast.open()
        return toast
    }

    function openDialog(component, properties) {
        var dialog = component.createObject(dialogHost(), properties)
        if (dialog)
            dialog.open()
        return dialog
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

    // The page window stays in front of the main window (its transient parent).
    function openPageInWindow(component, properties, windowMode) {
        var opener = mainPageRoot.Window.window
        // The window's file is compiled when the first page opens in one, like the pages.
        var window = pageRequests.lazy("DesktopWindow").createObject(
                    mainPageRoot, pageRequests.named("DesktopWindow", {"windowMode": windowMode,
                                                                       "transientParent": opener}))
        if (!window)
            return null
        var page = window.showPage(component, properties,
                                   opener ? Qt.rect(opener.x, opener.y, opener.width, opener.height) : null)
        if (!page) {
            window.destroy()
            return null
        }
        pageWindows = pageWindows.concat([window])
        window.closing.connect(function() {
            pageWindows = pageWindows.filter(function(open) { return open !== window })
        })
        return page
    }

    // The program's own file browser for one picker request, for callers that want it instead
    // of the desktop's dialogs; the page answers the picker. Returns the page, or null.
    function openFilePickerPage(info) {
        return pageRequests.openFilePickerPage(info)
    }

    // In one window: back to the map (a list entry moved it, for example).
    Connections {
        target: appManager
        function onRequestAllSubViewsClose() {
            var view = mainPageRoot.StackView.view
            if (view && !mainPageRoot.multiWindow)
                view.pop(null)
        }
    }

    // The menus of the items on the map: a route-search marker (long press), a waypoint of a
    // track, an overlay item and a place search result (long press or right click).
    MapItemMenu {
        id: routeMarkerMenu
        objectName: "routeMarkerMenu"
        manager: mainPageRoot.routeSearch
    }

    MapItemMenu {
        id: trackWaypointMenu
        objectName: "trackWaypointMenu"
        manager: mainPageRoot.appManager.trackManager
    }

    MapItemMenu {
        id: overlayItemMenu
        objectName: "overlayItemMenu"
        manager: mainPageRoot.overlayManager
    }

    MapItemMenu {
        id: searchResultMenu
        objectName: "searchResultMenu"
        manager: mainPageRoot.appManager.poiSearchManager
    }

    // The map's own pop-up menu at a pressed point, kept whole inside the window (EntryPopup).
    // Its list belongs to the application manager, which is asked to release it when the menu
    // closes or another list replaces it.
    EntryPopup {
        id: mapMenu
        objectName: "mapMenu"
        property MenuInfoItemList entries: null

        function releaseEntries() {
            var old = entries
            entries = null
            if (old)
                mainPageRoot.appManager.releaseMapPopupMenu(old)
        }

        function showEntries(list, position) {
            releaseEntries()
            entries = list
            openAtPoint(mapArea, position)
        }

        GenericMenu {
            objectName: "mapMenuEntries"
            vertical: true
            menuModel: mapMenu.entries
            onEntryTriggered: mapMenu.close()
        }
        onClosed: releaseEntries()
    }

    header: MainTopBar {
        visible: mapArea.topBarShown
        appManager: mainPageRoot.appManager
        routeSearch: mainPageRoot.routeSearch
        routeSearchActive: mainPageRoot.routeSearchActive
    }

    footer: MainBottomBar {
        visible: mapArea.bottomBarShown
        appManager: mainPageRoot.appManager
    }

    // While the window is minimised the program counts as in the background (the setting "Stop
    // compass and tracking when in background").
    Connections {
        target: mainPageRoot.Window.window
        function onVisibilityChanged(visibility) {
            appManager.trackManager.sensorManager.setInBackground(visibility === Window.Minimized)
        }
    }

    Component.onCompleted: {
        GlobalQmlHandler.appManager = appManager
        appManager.appState = AppManager.AS_Initialized
    }
}
