import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The styles page (the application manager's showManageStyles): the style manager's sorted
// render-theme styles, each with its name, its theme file and a mark when a layer draws with
// it (a filled brush for the main layer, the brush dimmed for the overlay), the manager's tool
// bar (search, sort, more) and the search field that narrows the list to the names holding
// its text. A click on a row opens the style's pop-up menu, which the manager builds for that
// style; closing it lets the manager drop it. The manager outlives the page: the page clears
// the search pattern it set when it goes, and asks its host to close it with closeRequested().
Page {
    id: page

    property StyleManager manager: null

    signal closeRequested()

    readonly property bool searchVisible: manager !== null && manager.managerSearchFieldVisible

    function applySearch() {
        if (manager && manager.mapStyleList)
            manager.mapStyleList.searchPattern = searchVisible ? searchField.text : ""
    }

    // The file name of a theme without its folder.
    function fileName(path) {
        const slash = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"))
        return slash >= 0 ? path.slice(slash + 1) : path
    }

    onSearchVisibleChanged: applySearch()

    title: Translator.strManageStyles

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
                    objectName: "styleBackButton"
                    visible: page.manager !== null && page.manager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeRequested()
                }
                Label {
                    objectName: "stylePageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "styleTopMenu"
                    menuModel: page.manager ? page.manager.topMenus : null
                }
            }
            TextField {
                id: searchField
                objectName: "styleSearch"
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
        objectName: "styleBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: styleView
        objectName: "styleView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.mapStyleList : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var style: model.qtObject
            readonly property int shownIn: style ? style.loadedAsStyle : -1

            objectName: "styleRow"
            width: styleView.width
            height: 52

            contentItem: RowLayout {
                spacing: 10
                Label {
                    objectName: "styleShownMark"
                    Layout.preferredWidth: 24
                    text: row.shownIn === MapManager.L_Main || row.shownIn === MapManager.L_Overlay
                          ? FontAwesome.symbols.fa_paint_brush : ""
                    opacity: row.shownIn === MapManager.L_Overlay ? 0.5 : 1
                    font.family: FontAwesome.fontFamily
                    color: GlobalQmlHandler.accentColor
                    horizontalAlignment: Text.AlignHCenter
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "styleName"
                        text: row.style ? row.style.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: row.shownIn !== -1
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "styleFile"
                        text: row.style ? page.fileName(row.style.filename) : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        opacity: 0.7
                        Layout.fillWidth: true
                    }
                }
            }

            onClicked: {
                page.manager.createPopupMenuForListEntry(row.style)
                entryMenu.openAt(row, 40)
            }
        }
    }

    // The pop-up menu of one style; choosing an entry closes it, then triggers the entry.
    EntryPopup {
        id: entryMenu
        objectName: "styleEntryMenu"
        padding: 4
        GenericMenu {
            objectName: "styleEntryMenuEntries"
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

    Component.onCompleted: {
        if (manager)
            searchField.text = manager.managerLastSearchTerm
        applySearch()
    }

    Component.onDestruction: {
        if (manager && manager.mapStyleList)
            manager.mapStyleList.searchPattern = ""
    }
}
