import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The icon picker (showIconPicker): the icon library as a grid with the request's selectedIcon
// marked; a click on an icon opens its pop-up menu (select, delete a user icon). The page
// answers its IconPickerObject exactly once: with the chosen icon, or with an empty text when
// it closes without a choice. It asks its host to close it with closeRequested().
Page {
    id: page

    property IconPickerObject request: null
    property int windowId: -1
    property AppManager appManager: GlobalQmlHandler.appManager
    property alias iconManager: iconManager
    property bool answered: false

    signal closeRequested()

    title: Translator.strSelectImage

    function answer(icon) {
        if (answered)
            return
        answered = true
        if (request)
            request.finished(icon)
    }

    function finish(icon) {
        answer(icon)
        closeRequested()
    }

    readonly property string selectedUrl: request ? GlobalQmlHandler.iconUrl(request.selectedIcon) : ""

    IconManager {
        id: iconManager
        windowId: page.windowId
        appManager: page.appManager
    }

    Connections {
        target: iconManager
        function onSelectIcon(icon) { page.finish(icon) }
        function onRequestCurrentSubViewClose(windowId) { page.finish("") }
    }

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            Label {
                text: page.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
                leftPadding: 8
                Layout.fillWidth: true
            }
            GenericMenu {
                objectName: "iconTopMenu"
                menuModel: iconManager.topMenus
            }
        }
    }

    footer: GenericMenu {
        objectName: "iconBottomMenu"
        menuModel: iconManager.bottomMenus
    }

    GridView {
        id: grid
        objectName: "iconGrid"
        anchors.fill: parent
        anchors.margins: 4
        clip: true
        cellWidth: 56
        cellHeight: 56
        boundsBehavior: Flickable.StopAtBounds
        model: iconManager.icons
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: cell

            readonly property var entry: model.qtObject
            readonly property bool selected: entry !== null && GlobalQmlHandler.iconUrl(entry.file) === page.selectedUrl

            objectName: selected ? "selectedIconCell" : "iconCell"
            width: grid.cellWidth - 4
            height: grid.cellHeight - 4
            radius: 4
            color: selected ? GlobalQmlHandler.accentColor : "transparent"
            border.width: 1
            border.color: GlobalQmlHandler.secondaryColor

            Image {
                anchors.fill: parent
                anchors.margins: 6
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 64
                sourceSize.height: 64
                source: cell.entry ? GlobalQmlHandler.iconUrl(cell.entry.file) : ""
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    iconManager.createPopupMenuForListEntry(cell.entry)
                    entryMenu.openAt(cell, 0)
                }
            }
        }
    }

    EntryPopup {
        id: entryMenu
        objectName: "iconEntryMenu"
        padding: 4

        // Each entry as its glyph and its title; choosing one triggers it and closes the menu.
        Column {
            Repeater {
                model: iconManager.popupMenuEntries
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "iconPopupEntry"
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
                            objectName: "iconPopupEntryTitle"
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

        onClosed: iconManager.popupMenuClosed()
    }

    Component.onDestruction: answer("")
}
