import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import ".."

// The modal form dialog: shows a form with OK (emits save()) and, when cancelable, Cancel
// (emits cancel()). It closes when the manager reports editingFinished() or a field asks for
// closeDialog(), and never touches the form afterwards. Return and Space answer OK; Escape
// answers Cancel, or OK where there is no Cancel.
DialogFrame {
    id: dialog

    property GenericFieldList fields: null
    property bool cancelable: false

    function defaultButton() {
        return okButton
    }

    function escapePressed() {
        if (cancelable)
            reject()
        else
            accept()
    }

    closePolicy: Popup.NoAutoClose
    width: parent ? Math.min(parent.width - 32, 480) : 480
    height: parent ? Math.min(parent.height - 32, 640) : 640

    function finish() {
        dialog.fields = null
        dialog.close()
    }

    contentItem: GenericFieldForm {
        id: form
        objectName: "fieldForm"
        fields: dialog.fields
    }

    footer: DialogButtonBox {
        Button {
            id: okButton
            objectName: "okButton"
            text: Translator.strOk
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "cancelButton"
            text: Translator.strCancel
            visible: dialog.cancelable
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    // The buttons, Return and Escape all end in accept() or reject().
    onAccepted: {
        if (dialog.fields)
            dialog.fields.save()
    }
    onRejected: {
        if (dialog.fields)
            dialog.fields.cancel()
    }

    Connections {
        target: dialog.fields
        function onEditingFinished() { dialog.finish() }
        function onCloseDialog() { dialog.finish() }
    }
}
