import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"

// The statistics page of one track (showStatisticsForTrack): its statistics rows, a label and
// a value each, in the order the manager made them, narrowed by the search text. The page
// creates its own StatsManager and goes with it; it asks its host to close it with
// closeRequested() when the manager's Close entry asks for the sub view to close.
Page {
    id: page

    property Track track: null
    property int windowId: -1
    property AppManager appManager: GlobalQmlHandler.appManager
    property StatsHelperObject helper: null
    property alias statsManager: statsManager

    readonly property bool searchVisible: statsManager.managerSearchFieldVisible

    signal closeRequested()

    title: Translator.strStats

    function applySearch() {
        statsManager.statsList.searchPattern = searchVisible ? searchField.text : ""
    }

    onSearchVisibleChanged: applySearch()

    StatsManager {
        id: statsManager
        appManager: page.appManager
        windowId: page.windowId
        track: page.track
    }

    Connections {
        target: statsManager
        function onAboutToClose() { statsManager.statsList.searchPattern = "" }
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
        function onToggleSearchField() {
            statsManager.managerSearchFieldVisible = !statsManager.managerSearchFieldVisible
            if (statsManager.managerSearchFieldVisible)
                searchField.forceActiveFocus()
        }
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
                    objectName: "statsPageTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "statsTopMenu"
                    menuModel: statsManager.topMenus
                }
            }
            TextField {
                id: searchField
                objectName: "statsSearch"
                visible: page.searchVisible
                Layout.fillWidth: true
                Layout.margins: 4
                placeholderText: Translator.strSearch
                onTextChanged: {
                    statsManager.managerLastSearchTerm = text
                    page.applySearch()
                }
            }
        }
    }

    footer: GenericMenu {
        objectName: "statsBottomMenu"
        menuModel: statsManager.bottomMenus
    }

    ListView {
        id: statsView
        objectName: "statsView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: statsManager.statsList
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            readonly property var item: model.qtObject
            objectName: "statsRow"
            width: statsView.width
            contentItem: RowLayout {
                spacing: 12
                Label {
                    objectName: "statsRowLabel"
                    text: item ? item.label : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "statsRowValue"
                    text: item && item.value !== undefined ? String(item.value) : ""
                    font.bold: true
                    horizontalAlignment: Text.AlignRight
                }
            }
        }
    }
}
