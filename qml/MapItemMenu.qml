import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0

// The pop-up menu of one kind of item on the map (a route-search marker, a waypoint of a
// track, an overlay item, a place search result): the entries its manager made
// (mapPopupMenuEntries), opened at a point and kept inside the item the menu is a child of.
// Closing it tells the manager (mapPopupMenuClosed).
Popup {
    id: itemMenu

    // The manager whose entries the menu shows.
    property var manager: null

    padding: 4
    margins: 0

    // Opens at position, in the coordinates of from.
    function openAt(from, position) {
        var area = parent
        var point = from.mapToItem(area, position.x, position.y)
        x = Math.max(0, Math.min(point.x, area.width - width))
        y = Math.max(0, Math.min(point.y, area.height - height))
        open()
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
