import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"

// The photo viewer (showPhotoViewer): one image file, fitted into the page. Escape or the
// Close button asks the host to close it with closeRequested().
Page {
    id: page

    property string file
    property int windowId: -1

    signal closeRequested()

    title: Translator.strPhotoViewer
    focus: true
    Keys.onEscapePressed: closeRequested()

    background: Rectangle {
        color: "black"
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            Label {
                text: page.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
                leftPadding: 8
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "photoViewerClose"
                text: Translator.strClose
                onClicked: page.closeRequested()
            }
        }
    }

    Image {
        objectName: "photoViewerImage"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        autoTransform: true
        source: page.file.length > 0 ? GlobalQmlHandler.iconUrl(page.file) : ""
    }
}
