import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The program's own file picker: answers one FilePickerObject with a FileManager of its own.
// The page lists one folder (folders first, then files, with size and date), walks into a
// folder on a click and up through the manager's parentPath, filters by the search field and
// sorts through the manager's top menu. A click on a file picks it; in a multiple pick it
// checks it instead, and Ok answers with every checked entry; in a folder pick the check
// button of a folder picks that folder. Every entry but ".." has a pop-up with Delete, Rename
// and Export. The manager ends the pick by asking the page to close, then answers the picker;
// a page that goes without an answer (closed by its window) answers with an empty list. It asks
// its host to close it with closeRequested().
Page {
    id: page

    property FilePickerObject request: null
    property int windowId: -1
    property AppManager appManager: GlobalQmlHandler.appManager
    property alias fileManager: fileManager
    property bool answered: false

    readonly property int selectionMode: request ? request.selectionMode : FilePickerObject.FSM_Single
    readonly property bool multiplePick: selectionMode === FilePickerObject.FSM_Multi
    readonly property bool folderPick: selectionMode === FilePickerObject.FSM_Dir
    readonly property bool searchVisible: fileManager.managerSearchFieldVisible

    signal closeRequested()

    title: request ? request.title : ""

    FileManager {
        id: fileManager
        appManager: page.appManager
        windowId: page.windowId
    }

    function enterFolder(entry) {
        if (!entry || !entry.isDirectory)
            return
        fileManager.path = entry.readableFilename === ".." ? fileManager.parentPath : entry.filename
    }

    function goUp() {
        fileManager.path = fileManager.parentPath
    }

    function activate(entry) {
        if (!entry)
            return
        if (entry.isDirectory)
            enterFolder(entry)
        else if (multiplePick)
            entry.checked = !entry.checked
        else
            fileManager.singlePickingFinished(entry.filename)
    }

    function pick(entry) {
        if (entry)
            fileManager.singlePickingFinished(entry.filename)
    }

    function shortDate(date) {
        if (!date || isNaN(date.getTime()))
            return ""
        return date.toLocaleDateString(Qt.locale(), Locale.ShortFormat) + " "
                + date.toLocaleTimeString(Qt.locale(), Locale.ShortFormat)
    }

    function applySearch() {
        fileManager.fileList.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    Connections {
        target: fileManager
        function onToggleSearchField() {
            fileManager.managerSearchFieldVisible = !fileManager.managerSearchFieldVisible
            if (fileManager.managerSearchFieldVisible)
                searchField.forceActiveFocus()
        }
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
    }

    Connections {
        target: page.request
        function onPickingFinished(result) { page.answered = true }
    }

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "filePickerTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "filePickerTopMenu"
                    menuModel: fileManager.topMenus
                }
            }
            RowLayout {
                Layout.fillWidth: true
                ToolButton {
                    objectName: "filePickerUpButton"
                    text: FontAwesome.symbols.fa_level_up
                    font.family: FontAwesome.fontFamily
                    enabled: fileManager.parentPath !== "" && fileManager.parentPath !== fileManager.path
                    onClicked: page.goUp()
                }
                Label {
                    objectName: "filePickerPath"
                    text: fileManager.path
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                }
            }
            TextField {
                id: searchField
                objectName: "filePickerSearch"
                visible: page.searchVisible
                Layout.fillWidth: true
                Layout.margins: 4
                placeholderText: Translator.strSearch
                onTextChanged: page.applySearch()
            }
        }
    }

    footer: GenericMenu {
        objectName: "filePickerBottomMenu"
        menuModel: fileManager.bottomMenus
    }

    ListView {
        id: fileView
        objectName: "filePickerView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: fileManager.fileList
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var entry: model.qtObject
            readonly property bool wayUp: entry !== null && entry.readableFilename === ".."

            objectName: "filePickerRow"
            width: fileView.width
            height: 52

            contentItem: RowLayout {
                spacing: 10
                CheckBox {
                    objectName: "filePickerCheck"
                    visible: page.multiplePick && !row.wayUp
                    checked: row.entry ? row.entry.checked : false
                    // The user's toggle breaks the binding; it is made again, so a click on
                    // the row shows here too.
                    onToggled: {
                        if (row.entry)
                            row.entry.checked = checked
                        checked = Qt.binding(function() { return row.entry ? row.entry.checked : false })
                    }
                }
                Label {
                    Layout.preferredWidth: 24
                    horizontalAlignment: Text.AlignHCenter
                    font.family: FontAwesome.fontFamily
                    font.pixelSize: 18
                    color: row.entry && row.entry.isDirectory ? GlobalQmlHandler.accentColor : GlobalQmlHandler.secondaryColor
                    text: row.wayUp ? FontAwesome.symbols.fa_level_up
                                    : (row.entry && row.entry.isDirectory ? FontAwesome.symbols.fa_folder
                                                                          : FontAwesome.symbols.fa_file_o)
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "filePickerName"
                        text: row.entry ? row.entry.readableFilename : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "filePickerDetails"
                        visible: !row.wayUp
                        text: row.entry ? (row.entry.isDirectory ? "" : fileManager.getFileSizeAsString(row.entry.fileSize) + "  ")
                                          + page.shortDate(row.entry.fileDate) : ""
                        color: GlobalQmlHandler.secondaryColor
                        font.pixelSize: 11
                        Layout.fillWidth: true
                    }
                }
                ToolButton {
                    objectName: "filePickerPickFolder"
                    visible: page.folderPick && !row.wayUp
                    text: FontAwesome.symbols.fa_check
                    font.family: FontAwesome.fontFamily
                    ToolTip.visible: hovered
                    ToolTip.text: Translator.strSelect
                    onClicked: page.pick(row.entry)
                }
                ToolButton {
                    objectName: "filePickerEntryMenuButton"
                    visible: !row.wayUp
                    text: FontAwesome.symbols.fa_ellipsis_v
                    font.family: FontAwesome.fontFamily
                    onClicked: page.openEntryMenu(row, row.entry)
                }
            }

            onClicked: page.activate(row.entry)
        }
    }

    function openEntryMenu(item, entry) {
        fileManager.createPopupMenuForListEntry(entry)
        entryMenu.openAt(item, item.width, true)
    }

    EntryPopup {
        id: entryMenu
        objectName: "filePickerEntryMenu"
        padding: 4

        // Each entry as its glyph and its title; choosing one closes the menu, then triggers it.
        Column {
            Repeater {
                model: fileManager.popupMenuEntries
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "filePickerPopupEntry"
                    visible: menuEntry ? menuEntry.visible : false
                    width: 200
                    contentItem: Row {
                        spacing: 10
                        Label {
                            width: 20
                            text: menuEntry ? menuEntry.icon : ""
                            font.family: FontAwesome.fontFamily
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Label {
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

        onClosed: fileManager.popupMenuClosed()
    }

    // The picker first, so the menus fit its selection mode and the first listing its kind.
    // A picker without a start path opens in the data folder.
    Component.onCompleted: {
        fileManager.pickerObject = request
        var start = request ? request.startPath : ""
        fileManager.path = fileManager.getAppSystemDependentPath(start !== "" ? start : GlobalSettings.appRootPath)
    }

    Component.onDestruction: {
        if (!answered && request)
            request.pickingFinished([])
    }
}
