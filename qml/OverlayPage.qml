import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The overlay page (the application manager's showManageOverlays): the overlay manager's
// sorted and searchable overlays with their kind and whether they are on the map, its top
// menu (search, remove all from map) and, on a click, the pop-up menu of an overlay (load or
// remove from map, delete); each row's pencil asks for the overlay's properties form (name,
// default category, zoom range) as a page, and an overlay with options (a POI file) has a
// button that opens its category page. The manager outlives the page: the page clears the
// search pattern it set when it goes, and asks its host to close it with closeRequested().
Page {
    id: page

    property OverlayManager manager: null

    signal closeRequested()

    readonly property bool searchVisible: manager !== null && manager.managerSearchFieldVisible

    title: Translator.strOverlays

    function applySearch() {
        if (manager && manager.overlays)
            manager.overlays.searchPattern = searchVisible ? searchField.text : ""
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
                    objectName: "overlayBackButton"
                    visible: page.manager !== null && page.manager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeRequested()
                }
                Label {
                    objectName: "overlayPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "overlayTopMenu"
                    menuModel: page.manager ? page.manager.topMenus : null
                }
            }
            TextField {
                id: searchField
                objectName: "overlaySearch"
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
        objectName: "overlayBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: overlayView
        objectName: "overlayView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.overlays : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var overlay: model.qtObject
            readonly property bool shown: overlay !== null && overlay.loadedInMapType === AbstractOverlay.LT_Loaded

            objectName: "overlayRow"
            width: overlayView.width
            height: 48

            contentItem: RowLayout {
                spacing: 10
                Label {
                    objectName: "overlayShownMark"
                    Layout.preferredWidth: 24
                    text: row.shown ? FontAwesome.symbols.fa_eye : ""
                    font.family: FontAwesome.fontFamily
                    color: GlobalQmlHandler.accentColor
                    horizontalAlignment: Text.AlignHCenter
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "overlayName"
                        text: row.overlay ? row.overlay.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: row.shown
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "overlayKind"
                        text: row.overlay ? row.overlay.overlayTypeString : ""
                        opacity: 0.7
                    }
                }
                ToolButton {
                    objectName: "overlayPropertiesButton"
                    text: FontAwesome.symbols.fa_pencil
                    font.family: FontAwesome.fontFamily
                    ToolTip.visible: hovered
                    ToolTip.text: Translator.strEditMetadata
                    onClicked: page.manager.editOverlayProperties(row.overlay)
                }
                // The category page of an overlay with options (a POI file), in display mode.
                ToolButton {
                    objectName: "overlayCategoriesButton"
                    visible: row.overlay !== null && row.overlay.hasOptions()
                    text: FontAwesome.symbols.fa_tags
                    font.family: FontAwesome.fontFamily
                    ToolTip.visible: hovered
                    ToolTip.text: Translator.strCategory
                    onClicked: page.manager.showMapsforgeCategoryEditor(row.overlay, false, QtPositioning.coordinate())
                }
            }

            onClicked: {
                page.manager.createPopupMenuForListEntry(row.overlay)
                entryMenu.openAt(row, 40)
            }
        }
    }

    EntryPopup {
        id: entryMenu
        objectName: "overlayEntryMenu"
        padding: 4

        // Each entry as its glyph and its title; choosing one closes the menu, then triggers it.
        Column {
            Repeater {
                model: page.manager ? page.manager.popupMenuEntries : null
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "overlayPopupEntry"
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
                            objectName: "overlayPopupEntryTitle"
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
        if (manager && manager.overlays)
            manager.overlays.searchPattern = ""
    }
}
