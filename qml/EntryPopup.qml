import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// The pop-up menu of one entry (a list row, a grid cell, a button), opened at that item with
// openAt(). It stays whole inside its window: below the item where there is room, else above
// it, else where it fits best; a menu taller than the window is as tall as the window and
// scrolls. Its placement follows its size, also once its entries are laid out, which happens
// only after it opens. What it shows is declared inside it, as in a Popup.
Popup {
    id: popup

    default property alias menuContent: holder.data

    // The item the menu belongs to, in the popup's parent: the left edge the menu starts at,
    // the item's bottom (the menu below) and top (the menu above).
    property real requestedX: 0
    property real itemTop: 0
    property real itemBottom: 0
    // Whether the menu's right edge is at requestedX instead of its left.
    property bool rightAligned: false

    // The window's edges in the parent's coordinates, taken when the menu opens.
    property rect windowArea: Qt.rect(0, 0, 0, 0)

    // Opens the menu at item: x from the item's left edge (or, rightAligned, at that point's
    // left), below the item or above it.
    function openAt(item, x, alignRight) {
        const origin = item.mapToItem(parent, 0, 0)
        const window = parent.Window.window
        const corner = parent.mapFromItem(null, 0, 0)
        windowArea = Qt.rect(corner.x, corner.y, window ? window.width : parent.width,
                             window ? window.height : parent.height)
        requestedX = origin.x + x
        itemTop = origin.y
        itemBottom = origin.y + item.height
        rightAligned = alignRight === true
        open()
    }

    // Opens the menu at a point (in the coordinates of from), such as where the map was pressed:
    // below the point where there is room, else above it.
    function openAtPoint(from, position) {
        const point = from.mapToItem(parent, position.x, position.y)
        const window = parent.Window.window
        const corner = parent.mapFromItem(null, 0, 0)
        windowArea = Qt.rect(corner.x, corner.y, window ? window.width : parent.width,
                             window ? window.height : parent.height)
        requestedX = point.x
        itemTop = point.y
        itemBottom = point.y
        rightAligned = false
        open()
    }

    padding: 4
    onAboutToShow: scroller.contentY = 0
    // Qt keeps a popup with margins inside its window; the placement below already does.
    margins: 0
    height: Math.min(implicitHeight, windowArea.height)
    x: {
        const wanted = rightAligned ? requestedX - width : requestedX
        return Math.max(windowArea.x, Math.min(wanted, windowArea.x + windowArea.width - width))
    }
    y: {
        const bottom = windowArea.y + windowArea.height
        if (itemBottom + height <= bottom)
            return itemBottom
        if (itemTop - height >= windowArea.y)
            return itemTop - height
        return Math.max(windowArea.y, bottom - height)
    }

    contentItem: Flickable {
        id: scroller
        objectName: "entryPopupScroller"
        implicitWidth: holder.implicitWidth
        implicitHeight: holder.implicitHeight
        contentWidth: holder.implicitWidth
        contentHeight: holder.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: holder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            width: implicitWidth
            height: implicitHeight
        }
    }
}
