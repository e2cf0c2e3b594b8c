import QtQuick 2.15
import QtQuick.Controls 2.15

// The baseline of the start-up benchmark: a window with a stack view holding one page with a
// tool bar, and a dialog that is created but not opened.
ApplicationWindow {
    width: 1280
    height: 800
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
        title: "Dialog"
        standardButtons: Dialog.Ok | Dialog.Cancel
        Label {
            text: "A dialog"
        }
    }
}
