import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A button titled with the label; buttonWidth -1 keeps the button's own width.
ColumnLayout {
    property QtObject field

    Button {
        objectName: "button"
        Layout.preferredWidth: field.buttonWidth > 0 ? field.buttonWidth : implicitWidth
        text: field.label
        highlighted: field.highlighted
        enabled: field.enabled && !field.readonly
        onClicked: field.clicked()
    }
}
