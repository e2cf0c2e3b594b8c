import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The live-tracking page (showManageLiveTracking): the services of the live-tracking manager in
// the order in which it made them, each with its name and whether it sends the own position
// and polls other devices, the manager's top menu (Submit pending now) and, on a click, the
// pop-up menu of a service (Settings, Start/Stop tracking, Start/Stop polling). The settings
// form arrives as the manager's form dialog request. The manager outlives the page, which asks
// its host to close it with closeRequested().
Page {
    id: page

    property LiveTrackingManager manager: null

    signal closeRequested()

    title: Translator.strLiveTracking

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            // Where the manager offers no Close entry (the main window of the desktop), the
            // page closes itself.
            ToolButton {
                objectName: "liveTrackingBackButton"
                visible: page.manager !== null && page.manager.bottomMenus.count === 0
                text: "\u2039"
                font.pixelSize: 22
                onClicked: page.closeRequested()
            }
            Label {
                objectName: "liveTrackingPageTitle"
                text: page.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
                leftPadding: 8
                Layout.fillWidth: true
            }
            GenericMenu {
                objectName: "liveTrackingTopMenu"
                menuModel: page.manager ? page.manager.topMenus : null
            }
        }
    }

    footer: GenericMenu {
        objectName: "liveTrackingBottomMenu"
        menuModel: page.manager ? page.manager.bottomMenus : null
    }

    ListView {
        id: serviceView
        objectName: "liveTrackingView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.manager ? page.manager.services : null
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            readonly property var service: model.qtObject

            objectName: "liveTrackingRow"
            width: serviceView.width
            height: 56

            contentItem: RowLayout {
                spacing: 10
                Label {
                    id: nameLabel
                    objectName: "liveTrackingServiceName"
                    text: row.service ? row.service.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    Layout.fillWidth: true
                }
                // The glyph is drawn in the accent colour while the service sends or polls, dimmed otherwise.
                Label {
                    objectName: "liveTrackingSendingState"
                    visible: row.service ? row.service.supportsSending : false
                    readonly property bool active: row.service ? row.service.sendingEnabled : false
                    text: FontAwesome.symbols.fa_send
                    font.family: FontAwesome.fontFamily
                    color: active ? GlobalQmlHandler.accentColor : nameLabel.color
                    opacity: active ? 1.0 : 0.35
                    ToolTip.visible: sendingArea.containsMouse
                    ToolTip.text: Translator.strSendOwnPosition
                    MouseArea {
                        id: sendingArea
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                    }
                }
                Label {
                    objectName: "liveTrackingPollingState"
                    visible: row.service ? row.service.supportsPolling : false
                    readonly property bool active: row.service ? row.service.pollingEnabled : false
                    text: FontAwesome.symbols.fa_users
                    font.family: FontAwesome.fontFamily
                    color: active ? GlobalQmlHandler.accentColor : nameLabel.color
                    opacity: active ? 1.0 : 0.35
                    ToolTip.visible: pollingArea.containsMouse
                    ToolTip.text: Translator.strTrackOtherDevices
                    MouseArea {
                        id: pollingArea
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                    }
                }
            }

            onClicked: {
                page.manager.createPopupMenuForListEntry(row.service)
                entryMenu.openAt(row, 40)
            }
        }
    }

    // The pop-up entries of one service, drawn as a vertical menu; a chosen entry closes it.
    EntryPopup {
        id: entryMenu
        objectName: "liveTrackingEntryMenu"
        padding: 4

        GenericMenu {
            objectName: "liveTrackingPopupMenu"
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
        function onRequestCurrentSubViewClose(windowId) { page.closeRequested() }
    }
}
