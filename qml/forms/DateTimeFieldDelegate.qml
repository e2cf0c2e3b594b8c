import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A date and time input in the form "yyyy-MM-dd hh:mm:ss" (local time); a finished edit of a
// valid date sets the field's date and time.
ColumnLayout {
    property QtObject field

    readonly property string format: "yyyy-MM-dd hh:mm:ss"

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    TextField {
        objectName: "dateTimeInput"
        Layout.fillWidth: true
        text: Qt.formatDateTime(field.dateTime, format)
        inputMask: "9999-99-99 99:99:99"
        enabled: field.enabled
        readOnly: field.readonly
        selectByMouse: true
        onEditingFinished: {
            const parsed = Date.fromLocaleString(Qt.locale("C"), text, format)
            if (!isNaN(parsed.getTime()))
                field.set_dateTime(parsed)
        }
    }
}
