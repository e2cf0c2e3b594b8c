import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The track page (showManageTracks): the stored tracks of the track manager's sorted and
// filtered view, each with its name, date, distance in the chosen units, duration and check
// mark, the manager's tool bar (search, sort, more), the search field that narrows the view to
// the names holding its text, and the folder selector that narrows it to one folder. A press on
// a row opens the track's pop-up menu, built by the manager for the track's state. The list
// may be empty and fill later: the stored tracks arrive once the manager has loaded them. The
// manager outlives the page: the page clears the search pattern it set when it goes, and asks
// its host to close it with closeRequested().
Page {
    id: page

    property TrackManager manager: null

    signal closeRequested()

    readonly property GenericFolderManager folders: manager ? manager.trackFolders : null
    readonly property bool searchVisible: manager !== null && manager.managerSearchFieldVisible

    function applySearch() {
        if (manager && manager.trackList)
            manager.trackList.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    title: Translator.strManageTracks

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
                // page closes itself.
                ToolButton {
                    objectName: "trackBackButton"
                    visible: page.manager !== null && page.manager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeRequested()
                }
                Label {
                    objectName: "trackPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "trackTopMenu"
                    menuModel: page.manager ? page.manager.topMenus : null
                }
            }
            TextField {
                id: searchField
                objectName: "trackSearch"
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
            FolderSelectorRow {
                Layout.fillWidth: true
                Layout.margins: 4
                folders: page.folders
                namePrefix: "track"
                onFolderChosen: function(folder) { GlobalSettings.lastSelectedTrackFolderId = folder.dbRowId }
            }
        }
    }

    footer: GenericMenu {
        objectName: "trackBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: trackView
        objectName: "trackView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.trackList : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var track: model.qtObject

            objectName: "trackRow"
            width: trackView.width
            height: 56

            contentItem: RowLayout {
                spacing: 10
                CheckBox {
                    objectName: "trackChecked"
                    checked: row.track ? row.track.checked : false
                    onToggled: {
                        if (row.track)
                            row.track.checked = checked
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "trackName"
                        text: row.track ? row.track.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: true
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "trackDate"
                        text: row.track ? Qt.formatDateTime(row.track.time, Qt.DefaultLocaleShortDate) : ""
                        opacity: 0.7
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Label {
                        objectName: "trackDistance"
                        text: row.track ? UnitHandler.getStringForDistance(row.track.distance) : ""
                        Layout.alignment: Qt.AlignRight
                    }
                    Label {
                        objectName: "trackDuration"
                        text: row.track && page.manager ? page.manager.getDurationAsString(row.track.duration, true, false) : ""
                        opacity: 0.7
                        Layout.alignment: Qt.AlignRight
                    }
                }
            }

            onClicked: {
                page.manager.createPopupMenuForListEntry(row.track)
                entryMenu.openAt(row, 40)
            }
        }
    }

    // The pop-up menu of a track, built for the track's state when its row is pressed.
    EntryPopup {
        id: entryMenu
        objectName: "trackEntryMenu"

        // Each entry as its glyph and its title; choosing one closes the menu, then triggers it.
        Column {
            Repeater {
                model: page.manager ? page.manager.popupMenuEntries : null
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "trackPopupEntry"
                    visible: menuEntry ? menuEntry.visible : false
                    width: 220
                    contentItem: Row {
                        spacing: 10
                        Label {
                            width: 20
                            text: menuEntry ? menuEntry.icon : ""
                            font.family: FontAwesome.fontFamily
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Label {
                            objectName: "trackPopupEntryTitle"
                            text: menuEntry ? menuEntry.title : ""
                            textFormat: Text.PlainText
                        }
                    }
                    onClicked: {
                        const chosen = menuEntry
                        entryMenu.close()
                        if (chosen)
                            chosen.trigger()
                    }
                }
            }
        }

        onClosed: {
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
        if (manager && manager.trackList)
            manager.trackList.searchPattern = ""
    }
}
