import QtQuick 2.15
import QtQuick.Controls 2.15
import "globals"

// A message with one button (showMessageDialog); destroys itself when closed.
CustomDialog {
    id: messageDialog

    property string messageText

    standardButtons: Dialog.Ok

    Label {
        width: messageDialog.availableWidth
        text: messageDialog.messageText
        wrapMode: Text.Wrap
        color: GlobalQmlHandler.foregroundColor
    }

    onClosed: destroy()
}
