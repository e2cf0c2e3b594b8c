import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// Lets the user choose rows of a ListSelectionObject and answers exactly once: in single
// mode the chosen row (null on Cancel), in multiple mode the rows' ticks with OK (Cancel
// answers finished(true)). Destroys itself when closed.
CustomDialog {
    id: selectionDialog

    property ListSelectionObject selectionObject
    property bool answered: false
    readonly property bool multiSelection: selectionObject
                                           && selectionObject.selectionMode === ListSelectionObject.SM_MultiSelection

    function answerSingle(item) {
        if (answered)
            return
        answered = true
        if (selectionObject)
            selectionObject.finishedSingle(item)
        close()
    }

    function answerMulti(canceled) {
        if (answered)
            return
        answered = true
        if (selectionObject)
            selectionObject.finished(canceled)
    }

    title: selectionObject ? selectionObject.title : ""
    closePolicy: Popup.NoAutoClose
    standardButtons: multiSelection ? (Dialog.Ok | Dialog.Cancel) : Dialog.Cancel

    ListView {
        id: rowList
        width: selectionDialog.availableWidth
        implicitHeight: Math.min(contentHeight, 400)
        clip: true
        model: selectionDialog.selectionObject ? selectionDialog.selectionObject.sortedRows : null

        delegate: ItemDelegate {
            width: rowList.width
            text: qtObject ? qtObject.label : ""
            highlighted: selectionDialog.multiSelection && qtObject ? qtObject.checked : false
            onClicked: {
                if (!qtObject)
                    return
                if (selectionDialog.multiSelection)
                    qtObject.checked = !qtObject.checked
                else
                    selectionDialog.answerSingle(qtObject)
            }
        }
    }

    onAccepted: answerMulti(false)
    onRejected: {
        if (multiSelection)
            answerMulti(true)
        else
            answerSingle(null)
    }
    // Closing comes before accepted or rejected: the answer of a dialog closed any other
    // way is given once those had their turn.
    onClosed: Qt.callLater(function() {
        if (multiSelection)
            answerMulti(true)
        else
            answerSingle(null)
        destroy()
    })
}
