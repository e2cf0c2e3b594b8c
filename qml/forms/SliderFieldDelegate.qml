import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A slider over minimum..maximum; a stepSize of 0 is continuous.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    Slider {
        objectName: "slider"
        Layout.fillWidth: true
        from: field.minimum
        to: field.maximum
        stepSize: field.stepSize
        value: field.value
        enabled: field.enabled && !field.readonly
        onMoved: field.set_value(value)
    }
}
