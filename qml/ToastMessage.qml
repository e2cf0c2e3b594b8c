import QtQuick 2.15
import QtQuick.Controls 2.15
import "globals"

// A short message near the bottom of the window for `duration` milliseconds (showToast);
// destroys itself afterwards.
Popup {
    id: toast

    property string messageText
    property bool useAlternativeColor: false
    property int duration: 3000

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 40 : 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 10

    background: Rectangle {
        radius: 6
        color: toast.useAlternativeColor ? GlobalQmlHandler.accentColor : GlobalQmlHandler.secondaryColor
        opacity: 0.9
    }

    contentItem: Label {
        text: toast.messageText
        color: "white"
        wrapMode: Text.Wrap
    }

    Timer {
        running: toast.opened
        interval: toast.duration
        onTriggered: toast.close()
    }

    onClosed: destroy()
}
