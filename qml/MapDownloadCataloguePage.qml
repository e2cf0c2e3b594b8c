import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The map download catalogue (the map manager's showInternalMapDownloaderPage, from the
// download page): the maps of the catalogue file whose address the settings hold, in the
// catalogue's order, each with its name, its size and its region; the manager's tool bar
// (search, refresh) and the search field that narrows the list to the names holding its text.
// A click on a row downloads the map into the offline-maps folder, from where it is imported.
// The page creates its own InternalMapDownloadManager, which fetches the catalogue as soon as
// it has the application manager, and goes with it.
Page {
    id: page

    property AppManager appManager: GlobalQmlHandler.appManager
    property MapManager mapManager: appManager ? appManager.mapManager : null
    property alias manager: downloadManager

    signal closeRequested()

    readonly property bool searchVisible: downloadManager.managerSearchFieldVisible

    title: Translator.strInternalMaps

    function applySearch() {
        downloadManager.maps.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    InternalMapDownloadManager {
        id: downloadManager
        mapManager: page.mapManager
        appManager: page.appManager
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
                // Where the manager offers no Close entry (the main window of the desktop), the
                // page closes itself.
                ToolButton {
                    objectName: "catalogueBackButton"
                    visible: downloadManager.bottomMenus.count === 0
                    text: "\u2039"
                    font.pixelSize: 22
                    onClicked: page.closeRequested()
                }
                Label {
                    objectName: "cataloguePageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "catalogueTopMenu"
                    menuModel: downloadManager.topMenus
                }
            }
            TextField {
                id: searchField
                objectName: "catalogueSearch"
                visible: page.searchVisible
                Layout.fillWidth: true
                Layout.margins: 4
                placeholderText: Translator.strSearch
                onTextChanged: {
                    downloadManager.managerLastSearchTerm = text
                    page.applySearch()
                }
            }
        }
    }

    footer: GenericMenu {
        objectName: "catalogueBottomMenu"
        menuModel: downloadManager.bottomMenus
    }

    ListView {
        id: catalogueView
        objectName: "catalogueView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: downloadManager.maps
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var entry: model.qtObject

            objectName: "catalogueRow"
            width: catalogueView.width
            height: 52

            contentItem: RowLayout {
                spacing: 10
                Label {
                    Layout.preferredWidth: 24
                    text: FontAwesome.symbols.fa_download
                    font.family: FontAwesome.fontFamily
                    color: GlobalQmlHandler.accentColor
                    horizontalAlignment: Text.AlignHCenter
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "catalogueName"
                        text: row.entry ? row.entry.label : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: true
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "catalogueRegion"
                        text: row.entry ? row.entry.region : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        opacity: 0.7
                        Layout.fillWidth: true
                    }
                }
                Label {
                    objectName: "catalogueSize"
                    text: row.entry ? UnitHandler.getFilesizeStringFromBytes(row.entry.fileSize) : ""
                    opacity: 0.7
                }
            }

            onClicked: downloadManager.downloadMap(row.entry)
        }
    }

    Connections {
        target: downloadManager
        function onToggleSearchField() {
            downloadManager.managerSearchFieldVisible = !downloadManager.managerSearchFieldVisible
            if (downloadManager.managerSearchFieldVisible)
                searchField.forceActiveFocus()
        }
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
    }
}
