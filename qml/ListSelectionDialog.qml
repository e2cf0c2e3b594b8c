import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// Lets the user choose rows of a ListSelectionObject and answers exactly once: in single
// mode the chosen row (null on Cancel), in multiple mode the rows' ticks with OK (Cancel
// answers finished(true)). The arrow keys move through the rows; Return chooses the current
// row in single mode and answers OK in multiple mode, where Space ticks the current row.
// Destroys itself when closed.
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

    function returnPressed() {
        if (multiSelection)
            accept()
        else if (rowList.currentItem)
            rowList.currentItem.clicked()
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
        focus: true
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: true
        model: selectionDialog.selectionObject ? selectionDialog.selectionObject.sortedRows : null

        delegate: ItemDelegate {
            width: rowList.width
            text: qtObject ? qtObject.label : ""
            highlighted: selectionDialog.multiSelection && qtObject ? qtObject.checked : ListView.isCurrentItem
            // The current row holds the focus, so Space ticks it.
            focus: ListView.isCurrentItem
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

    onOpened: {
        if (rowList.count > 0 && rowList.currentIndex < 0)
            rowList.currentIndex = 0
        rowList.forceActiveFocus()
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
