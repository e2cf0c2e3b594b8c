import QtQuick 2.15
import QtQuick.Controls 2.15

// What every dialog frame does, in both window modes: a modal dialog centred over its
// window that answers the keyboard. Return runs returnPressed (accept, the default button,
// unless the dialog says otherwise), Escape runs escapePressed (reject) when
// escapeEnabled, Tab moves the focus between the dialog's controls. The dialog takes the
// focus when it opens; a dialog with a field gives it the focus in onOpened. The keys act
// only on the dialog that holds the focus, so of two open dialogs only the upper answers.
Dialog {
    id: dialogFrame

    // Whether Escape may end the dialog (false where cancelling is not allowed).
    property bool escapeEnabled: true

    function returnPressed() {
        accept()
    }

    function escapePressed() {
        reject()
    }

    modal: true
    focus: true
    // Escape is the shortcut's; the popup's own handling of it would only close the dialog.
    closePolicy: Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialogFrame.opened && dialogFrame.activeFocus
        onActivated: dialogFrame.returnPressed()
    }

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: dialogFrame.opened && dialogFrame.activeFocus && dialogFrame.escapeEnabled
        onActivated: dialogFrame.escapePressed()
    }
}
