import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// Covers the map while the screen is locked: every press, drag, touch and wheel turn over the
// map ends here, so the map stays where it is. The lock symbol, dragged sideways over most of
// its track, unlocks it (unlockRequested).
Item {
    id: screenLock
    objectName: "mapScreenLock"

    signal unlockRequested()

    MouseArea {
        objectName: "mapScreenLockArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Rectangle {
        id: track
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        width: Math.min(parent.width - 40, 260)
        height: 56
        radius: height / 2
        color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                       GlobalQmlHandler.backgroundColor.b, 0.85)
        border.color: GlobalQmlHandler.secondaryColor

        Label {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: handle.width / 2
            text: Translator.strDragToUnlock
            color: GlobalQmlHandler.foregroundColor
        }

        Rectangle {
            id: handle
            objectName: "mapScreenLockHandle"
            x: 4
            y: 4
            width: track.height - 8
            height: width
            radius: width / 2
            color: GlobalQmlHandler.accentColor

            readonly property real travel: track.width - width - 8

            Label {
                anchors.centerIn: parent
                text: FontAwesome.symbols.fa_lock
                font.family: FontAwesome.fontFamily
                font.pixelSize: 22
                color: "white"
            }

            MouseArea {
                anchors.fill: parent
                preventStealing: true
                drag.target: handle
                drag.axis: Drag.XAxis
                drag.minimumX: 4
                drag.maximumX: 4 + handle.travel
                onReleased: {
                    if (handle.x - 4 >= handle.travel * 0.8)
                        screenLock.unlockRequested()
                    handle.x = 4
                }
            }
        }
    }
}
