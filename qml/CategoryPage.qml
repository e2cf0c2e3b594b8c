import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The page of one category manager (showManageCategories): its sorted and filtered categories
// (with their marker icons for waypoint categories and the default one marked), the manager's
// top menu (search, sort, add) and, on a click, the pop-up menu of a category. The forms and
// questions of the entries arrive as the manager's dialog requests. The manager outlives the
// page: the page clears the search pattern it set when it goes, and asks its host to close it
// with closeRequested().
Page {
    id: page

    property CategoryManager manager: null

    signal closeRequested()

    readonly property bool waypointCategories: manager !== null && manager.categoryType === GenericCategory.CT_Waypoint
    readonly property bool searchVisible: manager !== null && manager.managerSearchFieldVisible

    title: waypointCategories ? Translator.strManageWaypointCategories : Translator.strManageTrackCategories

    function applySearch() {
        if (manager && manager.categoryList)
            manager.categoryList.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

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
                    objectName: "categoryBackButton"
                    visible: page.manager !== null && page.manager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeRequested()
                }
                Label {
                    objectName: "categoryPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "categoryTopMenu"
                    menuModel: page.manager ? page.manager.topMenus : null
                }
            }
            TextField {
                id: searchField
                objectName: "categorySearch"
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
        objectName: "categoryBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: categoryView
        objectName: "categoryView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.categoryList : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var category: model.qtObject
            readonly property bool isDefault: page.manager !== null && category === page.manager.defaultCategory
            readonly property string markerIcon: category && category.iconFile !== undefined ? category.iconFile : ""

            objectName: "categoryRow"
            width: categoryView.width
            height: 48

            contentItem: RowLayout {
                spacing: 10
                Image {
                    visible: page.waypointCategories
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    sourceSize.width: 32
                    sourceSize.height: 32
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: row.markerIcon !== "" ? GlobalQmlHandler.iconUrl(row.markerIcon) : ""
                }
                Label {
                    objectName: "categoryName"
                    text: row.category ? row.category.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: row.isDefault
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "categoryDefaultMark"
                    visible: row.isDefault
                    text: Translator.strDefault
                    color: GlobalQmlHandler.accentColor
                }
            }

            onClicked: {
                page.manager.createPopupMenuForListEntry(row.category)
                entryMenu.openAt(row, 40)
            }
        }
    }

    EntryPopup {
        id: entryMenu
        objectName: "categoryEntryMenu"
        padding: 4

        // Each entry as its glyph and its title; choosing one closes the menu, then triggers it.
        Column {
            Repeater {
                model: page.manager ? page.manager.popupMenuEntries : null
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "categoryPopupEntry"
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
                            objectName: "categoryPopupEntryTitle"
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
        if (manager && manager.categoryList)
            manager.categoryList.searchPattern = ""
    }
}
