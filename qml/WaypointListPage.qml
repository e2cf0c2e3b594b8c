import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The page of one waypoint list manager (the waypoints of a track): its sorted and filtered
// waypoints with icon, name, date, altitude and distance to the map centre, the manager's top
// menu (search, sort) with the page's own Add entry, and, on a click, the pop-up of a row:
// the manager's entries followed by Copy and Delete. Forms and questions arrive as the
// manager's dialog requests. With ownsManager the page destroys the manager when it goes.
// Closing goes through the manager (handleClose), which releases what the list loaded and
// asks for the page to be closed; the page then emits closeRequested().
Page {
    id: page

    property AbstractComplexWaypointManager manager: null
    property bool ownsManager: false
    property string subtitle: ""
    property string heading: Translator.strWaypoints
    property bool pageEntries: true

    signal closeRequested()

    readonly property bool searchVisible: manager !== null && manager.managerSearchFieldVisible

    title: subtitle.length > 0 ? heading + ": " + subtitle : heading

    function applySearch() {
        if (manager && manager.sortedWaypoints)
            manager.sortedWaypoints.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    // A page pushed over this one (the editor) never shows this page's pop-up.
    StackView.onDeactivating: entryMenu.close()

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                // Where the manager offers no Close entry (the main window of the desktop), the
                // page closes itself, through the manager all the same.
                ToolButton {
                    objectName: "waypointBackButton"
                    visible: page.manager !== null && page.manager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.manager.handleClose(page.manager.windowId)
                }
                Label {
                    objectName: "waypointPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "waypointAddButton"
                    visible: page.pageEntries
                    text: FontAwesome.symbols.fa_plus
                    font.family: FontAwesome.fontFamily
                    ToolTip.visible: hovered
                    ToolTip.text: Translator.strAddWaypoint
                    onClicked: page.manager.addNewWaypoint(page.manager.referencePosition)
                }
                GenericMenu {
                    objectName: "waypointTopMenu"
                    menuModel: page.manager ? page.manager.topMenus : null
                }
            }
            TextField {
                id: searchField
                objectName: "waypointSearch"
                visible: page.searchVisible
                Layout.fillWidth: true
                Layout.margins: 4
                placeholderText: Translator.strSearch
                onTextChanged: {
                    if (page.manager)
                        page.manager.managerLastSearchTerm = text
                    page.applySearch()
                }
            }
        }
    }

    footer: GenericMenu {
        objectName: "waypointBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: waypointView
        objectName: "waypointView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.sortedWaypoints : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var waypoint: model.qtObject

            objectName: "waypointRow"
            width: waypointView.width
            height: 56

            contentItem: RowLayout {
                spacing: 10
                Image {
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    sourceSize.width: 32
                    sourceSize.height: 32
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: row.waypoint && row.waypoint.icon.length > 0 ? GlobalQmlHandler.iconUrl(row.waypoint.icon) : ""
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "waypointName"
                        text: row.waypoint ? row.waypoint.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: true
                        opacity: row.waypoint && row.waypoint.visible ? 1.0 : 0.5
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "waypointDate"
                        text: row.waypoint && !isNaN(row.waypoint.time) ? Qt.formatDateTime(row.waypoint.time, Qt.DefaultLocaleShortDate) : ""
                        opacity: 0.7
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Label {
                        objectName: "waypointDistance"
                        text: row.waypoint ? UnitHandler.getStringForDistance(row.waypoint.distanceToLocation) : ""
                        Layout.alignment: Qt.AlignRight
                    }
                    Label {
                        objectName: "waypointAltitude"
                        text: row.waypoint ? UnitHandler.convertAltitudeToString(row.waypoint.position.altitude, -10000) : ""
                        opacity: 0.7
                        Layout.alignment: Qt.AlignRight
                    }
                }
            }

            onClicked: {
                entryMenu.waypoint = row.waypoint
                page.manager.createPopupMenuForListEntry(row.waypoint)
                entryMenu.openAt(row, 40)
            }
        }
    }

    component PopupEntry: ItemDelegate {
        property string glyph: ""
        property string title: ""
        width: 220
        contentItem: Row {
            spacing: 10
            Label {
                width: 20
                text: glyph
                font.family: FontAwesome.fontFamily
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                objectName: "waypointPopupEntryTitle"
                text: title
                textFormat: Text.PlainText
            }
        }
    }

    EntryPopup {
        id: entryMenu
        objectName: "waypointEntryMenu"
        padding: 4

        property var waypoint: null

        // The manager's entries, then the page's own; choosing one closes the menu first.
        Column {
            Repeater {
                model: page.manager ? page.manager.popupMenuEntries : null
                delegate: PopupEntry {
                    readonly property var menuEntry: model.qtObject
                    objectName: "waypointPopupEntry"
                    visible: menuEntry ? menuEntry.visible : false
                    glyph: menuEntry ? menuEntry.icon : ""
                    title: menuEntry ? menuEntry.title : ""
                    onClicked: {
                        const chosen = menuEntry
                        entryMenu.close()
                        if (chosen)
                            chosen.trigger()
                    }
                }
            }
            PopupEntry {
                objectName: "waypointCopyEntry"
                visible: page.pageEntries
                glyph: FontAwesome.symbols.fa_copy
                title: Translator.strCopy
                onClicked: {
                    const chosen = entryMenu.waypoint
                    entryMenu.close()
                    if (chosen)
                        page.manager.cloneWaypoint(chosen)
                }
            }
            PopupEntry {
                objectName: "waypointDeleteEntry"
                visible: page.pageEntries
                glyph: FontAwesome.symbols.fa_trash
                title: Translator.strDelete
                onClicked: {
                    const chosen = entryMenu.waypoint
                    entryMenu.close()
                    if (chosen)
                        page.manager.askDeleteWaypoint(chosen)
                }
            }
        }

        onClosed: {
            waypoint = null
            if (page.manager)
                page.manager.popupMenuClosed()
        }
    }

    Connections {
        target: page.manager
        function onToggleSearchField() {
            page.manager.managerSearchFieldVisible = !page.manager.managerSearchFieldVisible
            if (page.manager.managerSearchFieldVisible)
                searchField.forceActiveFocus()
        }
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
    }

    Component.onCompleted: {
        if (manager)
            searchField.text = manager.managerLastSearchTerm
        applySearch()
    }

    Component.onDestruction: {
        if (manager && manager.sortedWaypoints)
            manager.sortedWaypoints.searchPattern = ""
        if (ownsManager && manager)
            manager.destroy()
    }
}
