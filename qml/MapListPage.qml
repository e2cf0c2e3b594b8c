import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The map page (the application manager's showManageMaps): the map manager's sorted and
// filtered maps, each with its name, its kind, a mark when a layer shows it (a filled map for
// the main layer, an outlined one for the overlay) and a note when its file is missing, the
// manager's tool bar (search, sort, filter, more), the search field that narrows the list to
// the names holding its text, and the folder selector that narrows it to one folder. A click
// on a row opens the map's pop-up menu, which the manager builds for that map; closing it lets
// the manager drop it.
// The manager outlives the page: the page clears the search pattern it set when it goes, and
// asks its host to close it with closeRequested().
Page {
    id: page

    property MapManager manager: null
    property AppManager appManager: GlobalQmlHandler.appManager

    signal closeRequested()

    readonly property GenericFolderManager folders: manager ? manager.mapFolders : null
    readonly property bool searchVisible: manager !== null && manager.managerSearchFieldVisible

    function applySearch() {
        if (manager && manager.mapFileList)
            manager.mapFileList.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    title: Translator.strManageMaps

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
                    objectName: "mapBackButton"
                    visible: page.manager !== null && page.manager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeRequested()
                }
                Label {
                    objectName: "mapPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                // The Wi-Fi uploader serves the offline-maps folder, so the maps page offers its
                // dialog; uploaded files land in that folder and are imported from there.
                ToolButton {
                    objectName: "mapWifiUploadButton"
                    visible: page.appManager !== null
                    text: Translator.strFP_WifiUpload
                    onClicked: page.appManager.showWifiUploaderDialog()
                }
                GenericMenu {
                    objectName: "mapTopMenu"
                    menuModel: page.manager ? page.manager.topMenus : null
                }
            }
            TextField {
                id: searchField
                objectName: "mapSearch"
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
                namePrefix: "map"
                onFolderChosen: function(folder) { GlobalSettings.lastSelectedMapFolderId = folder.dbRowId }
            }
        }
    }

    footer: GenericMenu {
        objectName: "mapBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: mapView
        objectName: "mapView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.mapFileList : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var map: model.qtObject
            readonly property int shownIn: map ? map.loadedAsLayer : -1

            objectName: "mapRow"
            width: mapView.width
            height: Math.max(52, implicitHeight)

            contentItem: RowLayout {
                spacing: 10
                Label {
                    objectName: "mapShownMark"
                    Layout.preferredWidth: 24
                    text: row.shownIn === MapManager.L_Main ? FontAwesome.symbols.fa_map
                        : (row.shownIn === MapManager.L_Overlay ? FontAwesome.symbols.fa_map_o : "")
                    font.family: FontAwesome.fontFamily
                    color: GlobalQmlHandler.accentColor
                    horizontalAlignment: Text.AlignHCenter
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "mapName"
                        text: row.map ? row.map.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: row.shownIn !== -1
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "mapKind"
                        text: row.map ? row.map.mapTypeString : ""
                        opacity: 0.7
                    }
                    // A map whose own file was gone when the list was last shown draws nothing.
                    Label {
                        objectName: "mapFileMissing"
                        visible: row.map !== null && row.map.fileMissing
                        text: Translator.strMapFileMissing
                        color: "#c62828"
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
            }

            onClicked: {
                page.manager.createPopupMenuForListEntry(row.map)
                entryMenu.openAt(row, 40)
            }
        }
    }

    // The pop-up menu of one map; choosing an entry closes it, then triggers the entry.
    EntryPopup {
        id: entryMenu
        objectName: "mapEntryMenu"
        padding: 4
        GenericMenu {
            objectName: "mapEntryMenuEntries"
            vertical: true
            menuModel: page.manager ? page.manager.popupMenuEntries : null
            onEntryTriggered: entryMenu.close()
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

    // A map file removed or restored outside the program shows in the list whenever the list is
    // shown: when the page opens and when the user comes back to it from a page above it.
    Component.onCompleted: {
        if (manager) {
            searchField.text = manager.managerLastSearchTerm
            manager.checkMapFiles()
        }
        applySearch()
    }
    StackView.onActivated: {
        if (manager)
            manager.checkMapFiles()
    }

    Component.onDestruction: {
        if (manager && manager.mapFileList)
            manager.mapFileList.searchPattern = ""
    }
}
