import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0

// The pop-up menu of one kind of item on the map (a route-search marker, a waypoint of a
// track, an overlay item, a place search result): the entries its manager made
// (mapPopupMenuEntries), opened at a point and kept whole inside the window (EntryPopup).
// Closing it tells the manager (mapPopupMenuClosed).
EntryPopup {
    id: itemMenu

    // The manager whose entries the menu shows.
    property var manager: null

    // Opens at position, in the coordinates of from.
    function openAt(from, position) {
        openAtPoint(from, position)
    }

    GenericMenu {
        objectName: itemMenu.objectName + "Entries"
        vertical: true
        menuModel: itemMenu.manager ? itemMenu.manager.mapPopupMenuEntries : null
        onEntryTriggered: itemMenu.close()
    }

    onClosed: {
        if (manager)
            manager.mapPopupMenuClosed()
    }
}
