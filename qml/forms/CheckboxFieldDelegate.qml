import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A check box bound to CheckboxField.checked.
ColumnLayout {
    property QtObject field

    CheckBox {
        objectName: "checkBox"
        Layout.fillWidth: true
        text: field.label
        checked: field.checked
        enabled: field.enabled && !field.readonly
        onToggled: field.set_checked(checked)
    }
}
