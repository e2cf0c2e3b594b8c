import QtQuick 2.15
import QtQuick.Controls 2.15

// Frame of every dialog in multi-window mode: a modal dialog centred over the
// window it belongs to, wider since desktop windows are larger.
Dialog {
    id: customDialog
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width * 0.9 : 600, 640)
}
