import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import ".."

// The colour dialog: the palette as a grid; a click writes the colour into the request, and
// closing the dialog emits the request's finish(). Return, Space and Escape close it.
DialogFrame {
    id: dialog

    property ColorObject request: null

    function defaultButton() {
        return closeButton
    }

    function returnPressed() {
        reject()
    }

    title: request ? request.title : ""

    ColorManager {
        id: colorManager
    }

    contentItem: GridView {
        id: grid
        objectName: "colorGrid"
        implicitWidth: cellWidth * 7
        implicitHeight: cellHeight * 5
        cellWidth: 44
        cellHeight: 44
        interactive: false
        model: colorManager.colors
        delegate: Rectangle {
            objectName: "colorCell"
            width: grid.cellWidth - 4
            height: grid.cellHeight - 4
            color: model.value
            border.width: dialog.request && Qt.colorEqual(dialog.request.color, model.value) ? 3 : 1
            border.color: "#808080"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (dialog.request)
                        dialog.request.set_color(model.value)
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            id: closeButton
            objectName: "closeButton"
            text: Translator.strClose
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    onClosed: {
        if (request) {
            const finished = request
            request = null
            finished.finish()
        }
    }
}
