import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A button filled with the field's colour; it asks for the colour dialog.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    Button {
        objectName: "colorButton"
        Layout.preferredWidth: 96
        enabled: field.enabled && !field.readonly
        onClicked: field.requestColorPicker()
        contentItem: Rectangle {
            implicitHeight: 24
            color: field.color
            border.width: 1
            border.color: "#808080"
        }
    }
}
