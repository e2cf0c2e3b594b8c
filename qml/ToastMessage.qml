import QtQuick 2.15
import QtQuick.Controls 2.15
import "globals"

// A short message near the bottom of its window for `duration` milliseconds (showToast),
// destroys itself afterwards. open() lifts it into the window's overlay, above every page,
// pop-up and dialog; it takes no input, so whatever lies under it (a dialog's button, say)
// still answers clicks. Made like the dialogs: created on an item of the window, then opened.
Item {
    id: toast

    property string messageText
    property bool useAlternativeColor: false
    property int duration: 3000
    readonly property bool opened: visible

    signal closed()

    function open() {
        const overlay = toast.Overlay.overlay
        if (overlay)
            parent = overlay
        visible = true
        hideTimer.restart()
    }

    function close() {
        if (!visible)
            return
        visible = false
        closed()
        destroy()
    }

    visible: false
    z: 1000
    width: Math.min(label.implicitWidth + 20, parent ? parent.width - 40 : label.implicitWidth + 20)
    height: label.implicitHeight + 20
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 40 : 0

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: toast.useAlternativeColor ? GlobalQmlHandler.accentColor : GlobalQmlHandler.secondaryColor
        opacity: 0.9
    }

    Label {
        id: label
        x: 10
        y: 10
        width: toast.width - 20
        text: toast.messageText
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
    }

    Timer {
        id: hideTimer
        interval: toast.duration
        onTriggered: toast.close()
    }
}
