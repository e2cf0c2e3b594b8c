import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "globals"

// What every dialog frame does, in both window modes: a modal dialog centred over its
// window that answers the keyboard. Return runs returnPressed (accept, the default button,
// unless the dialog says otherwise), Escape runs escapePressed (reject) when
// escapeEnabled, Tab and Shift+Tab move the focus among the dialog's own controls and never
// to the window behind it. The dialog takes the focus when it opens and gives it to its
// default button (defaultButton()), so Space presses that button too; a dialog with a field
// gives the field the focus in its own onOpened. The keys act only on the dialog that holds
// the focus, so of two open dialogs only the upper answers.
Dialog {
    id: dialogFrame

    // Whether Escape may end the dialog (false where cancelling is not allowed).
    property bool escapeEnabled: true

    // Titles may name a file or server's things: never read as rich text.
    header: PlainTextDialogTitle {
        dialog: dialogFrame
    }

    function returnPressed() {
        accept()
    }

    function escapePressed() {
        reject()
    }

    // The button that Return stands for: the dialog's accepting standard button.
    function defaultButton() {
        const roles = [Dialog.Ok, Dialog.Yes, Dialog.Save, Dialog.Open, Dialog.Apply, Dialog.Close]
        for (let i = 0; i < roles.length; ++i) {
            const button = standardButton(roles[i])
            if (button)
                return button
        }
        return null
    }

    // Whether item lies inside this dialog (its content, header, footer or background).
    function holds(item) {
        const frame = contentItem ? contentItem.parent : null
        for (let it = item; it; it = it.parent) {
            if (it === frame)
                return true
        }
        return false
    }

    // The next control of the dialog in the window's focus chain, going round at its end.
    function moveFocus(forward) {
        const window = contentItem ? contentItem.Window.window : null
        const current = window ? window.activeFocusItem : null
        if (!current)
            return
        let next = current
        // The chain holds every item of the window; its length bounds the walk.
        for (let step = 0; step < 10000; ++step) {
            next = next.nextItemInFocusChain(forward)
            if (!next || next === current)
                return
            if (holds(next) && next.visible && next.enabled) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
    }

    modal: true
    focus: true
    // Escape is the shortcut's; the popup's own handling of it would only close the dialog.
    closePolicy: Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay

    onOpened: {
        GlobalQmlHandler.dialogOpened(dialogFrame)
        const button = defaultButton()
        if (button)
            button.forceActiveFocus(Qt.OtherFocusReason)
    }
    onClosed: GlobalQmlHandler.dialogClosed(dialogFrame)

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

    Shortcut {
        sequence: "Tab"
        enabled: dialogFrame.opened && dialogFrame.activeFocus
        onActivated: dialogFrame.moveFocus(true)
    }

    Shortcut {
        sequence: "Backtab"
        enabled: dialogFrame.opened && dialogFrame.activeFocus
        onActivated: dialogFrame.moveFocus(false)
    }
}
