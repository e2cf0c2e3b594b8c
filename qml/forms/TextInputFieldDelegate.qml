import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A one-line text input with placeholder and unit appendix; every keystroke reaches the field.
// A field with passwordEcho (a PIN, a token) shows its text masked.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        TextField {
            objectName: "textInput"
            Layout.fillWidth: true
            text: field.text
            placeholderText: field.placeholder
            echoMode: field.passwordEcho ? TextInput.Password : TextInput.Normal
            enabled: field.enabled
            readOnly: field.readonly
            selectByMouse: true
            onTextEdited: field.set_text(text)
        }
        Label {
            text: field.appendix
            visible: text !== ""
        }
    }
}
