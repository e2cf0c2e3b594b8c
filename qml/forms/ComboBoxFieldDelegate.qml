import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A combo box over the field's rows, showing each row's textRole property.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    ComboBox {
        objectName: "comboBox"
        Layout.fillWidth: true
        model: field.rows
        textRole: field.textRole
        currentIndex: field.currentIndex
        enabled: field.enabled && !field.readonly
        onActivated: field.set_currentIndex(index)
    }
}
