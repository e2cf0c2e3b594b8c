import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The label as a heading with the footer text below it; pressing the block emits clicked().
ColumnLayout {
    property QtObject field

    Label {
        objectName: "header"
        Layout.fillWidth: true
        text: field.label
        font.bold: true
        wrapMode: Text.Wrap
    }
    Label {
        objectName: "footer"
        Layout.fillWidth: true
        text: field.footer
        visible: text !== ""
        wrapMode: Text.Wrap
        opacity: 0.8
    }

    TapHandler {
        enabled: field.enabled
        onTapped: field.clicked()
    }
}
