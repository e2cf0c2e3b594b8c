import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// Asks a QuestionObject's question with OK/Cancel or Yes/No and answers it exactly once;
// closing the dialog any other way answers Cancel. Destroys itself when closed.
CustomDialog {
    id: questionDialog

    property QuestionObject questionObject
    property bool answered: false

    function answer(result) {
        if (answered)
            return
        answered = true
        if (questionObject)
            questionObject.finished(result)
    }

    title: questionObject ? questionObject.title : ""
    closePolicy: Popup.NoAutoClose
    standardButtons: !questionObject ? Dialog.Ok
                     : questionObject.questionType === QuestionObject.QT_YesNo ? (Dialog.Yes | Dialog.No)
                     : questionObject.questionType === QuestionObject.QT_Ok ? Dialog.Ok
                     : (Dialog.Ok | Dialog.Cancel)

    header: PlainTextDialogTitle {
        dialog: questionDialog
    }

    Label {
        width: questionDialog.availableWidth
        text: questionDialog.questionObject ? questionDialog.questionObject.message : ""
        // Texts may come from files (a map package's messages): never read as rich text,
        // which could load images from anywhere.
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: GlobalQmlHandler.foregroundColor
    }

    onAccepted: answer(QuestionObject.R_Ok)
    onRejected: answer(QuestionObject.R_Cancel)
    // Closing comes before accepted or rejected: the answer of a dialog closed any other
    // way is given once those had their turn.
    onClosed: Qt.callLater(function() {
        answer(QuestionObject.R_Cancel)
        destroy()
    })
}
