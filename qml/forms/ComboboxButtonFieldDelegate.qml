import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A combo box over the field's ptrModel with a button beside it.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        ComboBox {
            objectName: "comboBox"
            Layout.fillWidth: true
            model: field.ptrModel
            textRole: field.textRole
            currentIndex: field.currentIndex
            enabled: field.enabled && !field.readonly
            onActivated: field.set_currentIndex(index)
        }
        Button {
            objectName: "comboBoxButton"
            text: field.buttonText
            enabled: field.enabled && !field.readonly
            onClicked: field.buttonClicked()
        }
    }
}
