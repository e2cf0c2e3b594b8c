import QtQuick 2.15
import QtQuick.Controls 2.15

// The baseline of the start-up benchmark: a window (placed as the program places its first
// window) with a stack view holding one page with a tool bar, and a dialog, opened at once
// when the program is started with --open-dialog (as the program opens its settings dialog
// on a first start).
ApplicationWindow {
    x: initialGeometry.x
    y: initialGeometry.y
    width: initialGeometry.width
    height: initialGeometry.height
    visible: true
    title: "bare window"

    StackView {
        anchors.fill: parent
        initialItem: Page {
            header: ToolBar {
                Label {
                    anchors.centerIn: parent
                    text: "Page"
                }
            }
            Label {
                anchors.centerIn: parent
                text: "A bare Qt Quick window"
            }
        }
    }

    Dialog {
        id: dialog
        anchors.centerIn: parent
        title: "Dialog"
        standardButtons: Dialog.Ok | Dialog.Cancel
        Label {
            text: "A dialog"
        }
    }

    Component.onCompleted: {
        if (Qt.application.arguments.indexOf("--open-dialog") >= 0)
            dialog.open()
    }
}
