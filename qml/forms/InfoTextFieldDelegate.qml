import QtQuick 2.15
import QtQuick.Controls 2.15

// An information text: the label, wrapped. Its height follows the wrapped text at the width
// it is given, so a long text in a narrow form takes several lines without a layout loop.
Item {
    property QtObject field

    implicitHeight: infoText.implicitHeight

    Label {
        id: infoText
        objectName: "infoText"
        width: parent.width
        text: field.label
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        opacity: field.enabled ? 1.0 : 0.5
    }
}
