import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A spin box over minimum..maximum in steps of stepSize, with the unit appendix.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        SpinBox {
            objectName: "spinBox"
            Layout.fillWidth: true
            from: field.minimum
            to: field.maximum
            stepSize: field.stepSize
            value: field.value
            editable: field.editable && !field.readonly
            enabled: field.enabled && !field.readonly
            onValueModified: field.set_value(value)
        }
        Label {
            text: field.appendix
            visible: text !== ""
        }
    }
}
