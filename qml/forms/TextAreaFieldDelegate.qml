import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A multi-line text area; every edit reaches the field.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    TextArea {
        objectName: "textArea"
        Layout.fillWidth: true
        Layout.minimumHeight: 96
        text: field.text
        placeholderText: field.placeholder
        enabled: field.enabled
        readOnly: field.readonly
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        onTextChanged: {
            if (text !== field.text)
                field.set_text(text)
        }
    }
}
