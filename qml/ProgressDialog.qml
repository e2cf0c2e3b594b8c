import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// Shows the progress of a job (ProgressObject). Cancel asks the job to stop; the dialog
// closes when the job's owner ends the request, which deletes the object.
CustomDialog {
    id: progressDialog

    property ProgressObject progressObject

    title: progressObject ? progressObject.title : ""
    closePolicy: Popup.NoAutoClose

    Column {
        width: progressDialog.availableWidth
        spacing: 8

        Label {
            width: parent.width
            text: progressDialog.progressObject ? progressDialog.progressObject.message : ""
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
            onClicked: {
                if (progressDialog.progressObject)
                    progressDialog.progressObject.cancel()
            }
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
