import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The media dialog (showMediaManager): the media files of one list as a grid, audio notes
// shown as a note glyph image; a click on a file opens its pop-up menu (view or play, select,
// delete). The page answers its MediaManagerObject exactly once: when the user selects or
// deselects a file (its selectedMediaFile then holds the choice), or when it closes. It asks
// its host to close it with closeRequested().
Page {
    id: page

    property MediaManagerObject request: null
    property MediaEntryList mediaList: null
    property int windowId: -1
    property AppManager appManager: GlobalQmlHandler.appManager
    property alias mediaManager: mediaManager
    property bool answered: false

    signal closeRequested()

    title: Translator.strMediaManager

    function answer() {
        if (answered)
            return
        answered = true
        if (request)
            request.finished()
    }

    function finish() {
        answer()
        closeRequested()
    }

    function entryImage(entry) {
        if (!entry)
            return ""
        if (entry.mediaType === MediaEntry.MT_Audio)
            return "qrc:/images/music_icon.png"
        return GlobalQmlHandler.iconUrl(entry.file)
    }

    MediaManager {
        id: mediaManager
        windowId: page.windowId
        appManager: page.appManager
        mediaFilesSource: page.mediaList
        selectedMediaFile: page.request ? page.request.selectedMediaFile : ""
        autoModifySourceList: page.request ? page.request.autoModifySourceList : true
    }

    Connections {
        target: mediaManager
        function onMediaMarkedAsSelected(filename) {
            if (page.request)
                page.request.selectedMediaFile = filename
            page.finish()
        }
        function onRequestCurrentSubViewClose(windowId) { page.finish() }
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
                objectName: "mediaTopMenu"
                menuModel: mediaManager.topMenus
            }
        }
    }

    footer: GenericMenu {
        objectName: "mediaBottomMenu"
        menuModel: mediaManager.bottomMenus
    }

    GridView {
        id: grid
        objectName: "mediaGrid"
        anchors.fill: parent
        anchors.margins: 4
        clip: true
        cellWidth: 132
        cellHeight: 150
        boundsBehavior: Flickable.StopAtBounds
        model: mediaManager.mediaFiles
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: cell

            readonly property var entry: model.qtObject
            readonly property bool selected: entry !== null && entry.file === mediaManager.selectedMediaFile

            objectName: "mediaCell"
            width: grid.cellWidth - 6
            height: grid.cellHeight - 6
            radius: 4
            color: selected ? GlobalQmlHandler.accentColor : "transparent"
            border.width: 1
            border.color: GlobalQmlHandler.secondaryColor

            Image {
                id: thumbnail
                objectName: "mediaImage"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: name.top
                anchors.margins: 6
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 256
                sourceSize.height: 256
                source: page.entryImage(cell.entry)
            }

            Label {
                id: name
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 4
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                text: cell.entry ? cell.entry.name : ""
                textFormat: Text.PlainText
                color: GlobalQmlHandler.foregroundColor
            }

            MouseArea {
                anchors.fill: parent
                onClicked: page.openEntryMenu(cell, index)
            }
        }
    }

    function openEntryMenu(cell, row) {
        mediaManager.createPopupMenuForListEntry(mediaManager.mediaFiles.get(row))
        entryMenu.openAt(cell, 0)
    }

    EntryPopup {
        id: entryMenu
        objectName: "mediaEntryMenu"
        padding: 4

        // Each entry as its glyph and its title; choosing one triggers it and closes the menu.
        Column {
            Repeater {
                model: mediaManager.popupMenuEntries
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "mediaPopupEntry"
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
                            objectName: "mediaPopupEntryTitle"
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

        onClosed: mediaManager.popupMenuClosed()
    }

    Component.onDestruction: answer()
}
