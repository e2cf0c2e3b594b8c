import QtQuick 2.15
import QtQuick.Controls 2.15

// Frame of every dialog: a modal dialog centred over the window.
Dialog {
    id: customDialog
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width * 0.9 : 400, 480)
}
