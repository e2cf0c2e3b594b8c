import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// Shows the progress of a job (ProgressObject). Cancel asks the job to stop; the dialog
// closes when the job's owner ends the request, which deletes the object. Escape cancels a
// job that can be cancelled; Return does nothing, since Cancel is the only button.
CustomDialog {
    id: progressDialog

    property ProgressObject progressObject

    title: progressObject ? progressObject.title : ""
    closePolicy: Popup.NoAutoClose
    escapeEnabled: progressObject ? progressObject.cancelable : false

    function returnPressed() {
    }

    function escapePressed() {
        if (progressObject && progressObject.cancelable)
            progressObject.cancel()
    }

    Column {
        width: progressDialog.availableWidth
        spacing: 8

        Label {
            width: parent.width
            text: progressDialog.progressObject ? progressDialog.progressObject.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: GlobalQmlHandler.foregroundColor
        }

        ProgressBar {
            width: parent.width
            indeterminate: progressDialog.progressObject ? progressDialog.progressObject.indeterminant : true
            value: progressDialog.progressObject ? progressDialog.progressObject.progress : 0
        }

        Button {
            anchors.right: parent.right
            visible: progressDialog.progressObject ? progressDialog.progressObject.cancelable : false
            text: Translator.strCancel
            onClicked: progressDialog.escapePressed()
        }
    }

    onProgressObjectChanged: {
        if (!progressObject)
            close()
    }
    onClosed: {
        if (progressObject)
            progressObject.readyForDelete()
        destroy()
    }
}
