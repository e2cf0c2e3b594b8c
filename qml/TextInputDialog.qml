import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// Asks for one text (TextInputObject) and answers exactly once: OK with the text entered,
// anything else with Cancel. Destroys itself when closed.
CustomDialog {
    id: textInputDialog

    property TextInputObject textInputObject
    property bool answered: false

    function answer(result) {
        if (answered)
            return
        answered = true
        if (textInputObject)
            textInputObject.finished(result, inputField.text)
    }

    title: textInputObject ? textInputObject.title : ""
    closePolicy: Popup.NoAutoClose
    standardButtons: Dialog.Ok | Dialog.Cancel

    Column {
        width: textInputDialog.availableWidth
        spacing: 8

        Label {
            width: parent.width
            visible: text.length > 0
            text: textInputDialog.textInputObject ? textInputDialog.textInputObject.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: GlobalQmlHandler.foregroundColor
        }

        TextField {
            id: inputField
            objectName: "textInputField"
            width: parent.width
            text: textInputDialog.textInputObject ? textInputDialog.textInputObject.inputText : ""
            placeholderText: textInputDialog.textInputObject ? textInputDialog.textInputObject.placeholder : ""
            selectByMouse: true
            onAccepted: textInputDialog.accept()
        }
    }

    onOpened: inputField.forceActiveFocus()
    onAccepted: answer(QuestionObject.R_Ok)
    onRejected: answer(QuestionObject.R_Cancel)
    // Closing comes before accepted or rejected: the answer of a dialog closed any other
    // way is given once those had their turn.
    onClosed: Qt.callLater(function() {
        answer(QuestionObject.R_Cancel)
        destroy()
    })
}
