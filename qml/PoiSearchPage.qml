import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The place search page (the application manager's showPoiSearchPage): the provider choice
// (the manager's providers sorted by name, with the chosen provider's options), the search
// text with the texts searched before, whether to search only the map's visible region, and
// the results sorted by their distance from the map centre; a click on a result moves the map
// there. The manager outlives the page and keeps the results, which stay on the map. The
// manager's Close entry and, without it, the page's own back button ask the host to close
// the page with closeRequested().
Page {
    id: page

    property PoiSearchManager manager: null
    // The map's centre and visible region, from the map manager.
    property MapManager mapManager: null

    signal closeRequested()

    readonly property AbstractSearchProvider selectedProvider: {
        if (!manager || !manager.providers)
            return null
        // Read so that a rebuild of the list is seen.
        var count = manager.providersSource ? manager.providersSource.count : 0
        return count > 0 ? manager.providers.get(manager.sortedProviderIndex) : null
    }

    title: Translator.strSearchPOI

    function search() {
        if (!manager)
            return
        if (mapManager)
            manager.referencePosition = mapManager.mapRealCenter.isValid ? mapManager.mapRealCenter : mapManager.mapCenter
        if (visibleRegionOnly.checked && mapManager)
            manager.searchAsync(searchField.text, selectedProvider, mapManager.visibleRegion)
        else
            manager.searchAsync(searchField.text, selectedProvider)
    }

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            // Where the manager offers no Close entry (the main window of the desktop), the
            // page closes itself.
            ToolButton {
                objectName: "poiSearchBackButton"
                visible: page.manager !== null && page.manager.bottomMenus.count === 0
                text: "\u2039"
                font.pixelSize: 22
                onClicked: page.closeRequested()
            }
            Label {
                objectName: "poiSearchPageTitle"
                text: page.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
                leftPadding: 8
                Layout.fillWidth: true
            }
            GenericMenu {
                objectName: "poiSearchTopMenu"
                menuModel: page.manager ? page.manager.topMenus : null
            }
        }
    }

    footer: GenericMenu {
        objectName: "poiSearchBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: Translator.strProvider
            }
            ComboBox {
                id: providerChoice
                objectName: "poiSearchProvider"
                Layout.fillWidth: true
                model: page.manager ? page.manager.providers : null
                textRole: "name"
                currentIndex: page.manager ? page.manager.sortedProviderIndex : -1
                onActivated: function(index) { page.manager.sortedProviderIndex = index }
            }
            ToolButton {
                objectName: "poiSearchProviderOptions"
                visible: page.selectedProvider !== null && page.selectedProvider.hasOptions()
                text: FontAwesome.symbols.fa_cogs
                font.family: FontAwesome.fontFamily
                ToolTip.visible: hovered
                ToolTip.text: Translator.strOptions
                onClicked: page.selectedProvider.showOptions()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: searchField
                objectName: "poiSearchText"
                Layout.fillWidth: true
                placeholderText: Translator.strSearch
                selectByMouse: true
                text: GlobalSettings.lastSearchTerm
                onAccepted: page.search()
            }
            // The texts searched before, newest first.
            ToolButton {
                objectName: "poiSearchHistoryButton"
                enabled: GlobalSettings.searchHistory.length > 0
                text: FontAwesome.symbols.fa_history
                font.family: FontAwesome.fontFamily
                onClicked: historyMenu.open()

                Popup {
                    id: historyMenu
                    objectName: "poiSearchHistory"
                    y: parent.height
                    x: parent.width - width
                    width: Math.min(360, page.width - 12)
                    padding: 2
                    ListView {
                        implicitHeight: Math.min(contentHeight, 300)
                        width: parent.width
                        clip: true
                        model: GlobalSettings.searchHistory
                        delegate: ItemDelegate {
                            objectName: "poiSearchHistoryEntry"
                            width: historyMenu.availableWidth
                            text: modelData
                            onClicked: {
                                searchField.text = modelData
                                historyMenu.close()
                                page.search()
                            }
                        }
                    }
                }
            }
            Button {
                objectName: "poiSearchButton"
                text: Translator.strSearch
                enabled: page.selectedProvider !== null
                onClicked: page.search()
            }
        }

        CheckBox {
            id: visibleRegionOnly
            objectName: "poiSearchVisibleRegion"
            text: Translator.strLimitToVisibleRegion
            checked: false
        }

        ListView {
            id: resultView
            objectName: "poiSearchResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: page.manager ? page.manager.waypoints : null
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row
                readonly property var waypoint: model.qtObject
                objectName: "poiSearchResult"
                width: resultView.width
                contentItem: RowLayout {
                    spacing: 10
                    Label {
                        objectName: "poiSearchResultName"
                        text: row.waypoint ? row.waypoint.name : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "poiSearchResultDistance"
                        text: row.waypoint && page.manager.referencePosition.isValid
                              ? UnitHandler.getStringForDistance(row.waypoint.distanceToLocation) : ""
                        opacity: 0.7
                    }
                }
                onClicked: page.manager.gotoWaypoint(row.waypoint)
            }
        }
    }

    Connections {
        target: page.manager
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
    }

    Component.onCompleted: searchField.forceActiveFocus()
}
