import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0

// A spin box of a line width in pixels beside a preview line of that width in the field's colour.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        SpinBox {
            id: widthBox
            objectName: "spinBox"
            from: field.minimum
            to: field.maximum
            stepSize: field.stepSize
            value: field.value
            editable: !field.readonly
            enabled: field.enabled && !field.readonly
            onValueModified: field.set_value(value)
        }
        PixelSizeRectangle {
            objectName: "linePreview"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(widthBox.implicitHeight, field.value)
            rectHeight: field.value
            color: field.color
        }
    }
}
