import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A spin box of `decimals` decimals: the spin box counts whole steps of 1 / devisor.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        SpinBox {
            objectName: "spinBox"
            readonly property int devisor: field.devisor > 0 ? field.devisor : 1
            Layout.fillWidth: true
            from: Math.round(field.minimum * devisor)
            to: Math.round(field.maximum * devisor)
            stepSize: Math.max(1, Math.round(field.stepSize * devisor))
            value: Math.round(field.value * devisor)
            editable: field.editable && !field.readonly
            enabled: field.enabled && !field.readonly
            validator: DoubleValidator {
                bottom: field.minimum
                top: field.maximum
                decimals: field.decimals
                notation: DoubleValidator.StandardNotation
            }
            textFromValue: function(value, locale) {
                return Number(value / devisor).toLocaleString(locale, 'f', field.decimals)
            }
            valueFromText: function(text, locale) {
                return Math.round(Number.fromLocaleString(locale, text) * devisor)
            }
            onValueModified: field.set_value(value / devisor)
        }
        Label {
            text: field.appendix
            visible: text !== ""
        }
    }
}
