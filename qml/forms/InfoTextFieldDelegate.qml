import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// An information text: the label, wrapped.
ColumnLayout {
    property QtObject field

    Label {
        objectName: "infoText"
        Layout.fillWidth: true
        text: field.label
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        opacity: field.enabled ? 1.0 : 0.5
    }
}
