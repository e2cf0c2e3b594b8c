import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The category page of one POI overlay (the overlay manager's showMapsforgeCategoryEditor, or
// the overlay page's categories button): the category tree of the overlay's file, one check
// box per category, indented by its level, with the icon of the waypoint category chosen for
// it and a button that opens the icon form. forSearching chooses the categories a search
// covers instead of the ones the map shows. The page creates its own MapsforgePoiManager and
// goes with it. Every way of leaving it (Close, the back button, Escape, closing its window)
// hands the choice to the overlay once, through the manager's handleClose.
Page {
    id: page

    property AppManager appManager: GlobalQmlHandler.appManager
    property MapsforgePoiOverlay overlay: null
    property bool forSearching: false
    property var referencePosition: QtPositioning.coordinate()
    property int uniqueWindowId: -1
    property alias manager: poiManager
    // Set once the manager has asked to close: the choice is handed over.
    property bool answered: false
    property bool leaving: false

    signal closeRequested()

    readonly property bool searchVisible: poiManager.managerSearchFieldVisible

    title: overlay && overlay.name !== "" ? overlay.name : Translator.strCategory

    function closeByKeyboard() {
        poiManager.handleClose(poiManager.windowId)
    }

    function applySearch() {
        poiManager.categories.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    MapsforgePoiManager {
        id: poiManager
        appManager: page.appManager
        windowId: page.uniqueWindowId
        forSearching: page.forSearching
        overlay: page.overlay
        referencePosition: page.referencePosition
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
                // Where the manager offers no Close entry, the page's own way out.
                ToolButton {
                    objectName: "poiCategoryBackButton"
                    visible: poiManager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeByKeyboard()
                }
                Label {
                    objectName: "poiCategoryPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "poiCategoryTopMenu"
                    menuModel: poiManager.topMenus
                }
            }
            TextField {
                id: searchField
                objectName: "poiCategorySearch"
                visible: page.searchVisible
                Layout.fillWidth: true
                Layout.margins: 4
                placeholderText: Translator.strSearch
                onTextChanged: {
                    poiManager.managerLastSearchTerm = text
                    page.applySearch()
                }
            }
        }
    }

    footer: GenericMenu {
        objectName: "poiCategoryBottomMenu"
        menuModel: poiManager.bottomMenus
    }

    Label {
        objectName: "poiCategoryNotReadable"
        visible: !poiManager.fileReadable
        anchors.fill: parent
        anchors.margins: 16
        wrapMode: Text.Wrap
        text: Translator.strPoiFileNotReadable.arg(page.overlay ? page.overlay.filename : "")
        textFormat: Text.PlainText
    }

    ListView {
        id: categoryView
        objectName: "poiCategoryView"
        anchors.fill: parent
        visible: poiManager.fileReadable
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: poiManager.categories
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var category: model.qtObject
            // The icon of the waypoint category chosen for the row, "" for none.
            readonly property string iconFile: {
                if (!category || category.icon_cat_id <= 0 || !page.appManager
                        || !page.appManager.waypointCategoryManager)
                    return ""
                var waypointCategory = page.appManager.waypointCategoryManager.getCategoryForId(category.icon_cat_id,
                                                                                                  false)
                return waypointCategory && waypointCategory.iconFile ? waypointCategory.iconFile : ""
            }

            objectName: "poiCategoryRow"
            width: categoryView.width
            height: 44

            contentItem: RowLayout {
                spacing: 6
                Item {
                    Layout.preferredWidth: row.category ? Math.min(row.category.depth, 16) * 20 : 0
                }
                CheckBox {
                    objectName: "poiCategoryCheck"
                    checked: row.category ? row.category.checked : false
                    onToggled: {
                        if (row.category)
                            row.category.checked = checked
                    }
                }
                Label {
                    objectName: "poiCategoryName"
                    text: row.category ? row.category.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "poiCategoryIconButton"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    onClicked: poiManager.showCategoryEditFields(row.category)
                    contentItem: Item {
                        Image {
                            anchors.centerIn: parent
                            visible: row.iconFile !== ""
                            width: 28
                            height: 28
                            sourceSize.width: 28
                            sourceSize.height: 28
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            source: row.iconFile !== "" ? GlobalQmlHandler.iconUrl(row.iconFile) : ""
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: row.iconFile === ""
                            text: FontAwesome.symbols.fa_picture_o
                            font.family: FontAwesome.fontFamily
                            opacity: 0.6
                        }
                    }
                }
            }

            onClicked: {
                if (category)
                    category.checked = !category.checked
            }
        }
    }

    Connections {
        target: poiManager
        function onToggleSearchField() {
            poiManager.managerSearchFieldVisible = !poiManager.managerSearchFieldVisible
            if (poiManager.managerSearchFieldVisible)
                searchField.forceActiveFocus()
        }
        function onRequestCurrentSubViewClose(windowId) {
            page.answered = true
            if (!page.leaving)
                page.closeRequested()
        }
    }

    // A page window closed by the desktop goes without Close: the choice is handed over here.
    Component.onDestruction: {
        if (!answered) {
            leaving = true
            poiManager.handleClose(poiManager.windowId)
        }
    }
}
