import QtQuick 2.15
import QtQuick.Controls 2.15
import "globals"

// A message with one button (showMessageDialog); destroys itself when closed.
CustomDialog {
    id: messageDialog

    property string messageText

    standardButtons: Dialog.Ok

    header: PlainTextDialogTitle {
        dialog: messageDialog
    }

    Label {
        width: messageDialog.availableWidth
        text: messageDialog.messageText
        // Texts may come from files (a map package's messages): never read as rich text,
        // which could load images from anywhere.
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: GlobalQmlHandler.foregroundColor
    }

    onClosed: destroy()
}
