import QtQuick 2.15
import QtQuick.Controls 2.15

// The label as a heading with the footer text below it; pressing the block emits clicked().
// Both texts wrap at the width the block is given, which sets its height. They are shown as
// plain text: they may come from outside data (the tags of a POI), which must not bring markup.
Column {
    property QtObject field

    spacing: 4

    Label {
        objectName: "header"
        width: parent.width
        text: field.label
        textFormat: Text.PlainText
        font.bold: true
        wrapMode: Text.Wrap
    }
    Label {
        objectName: "footer"
        width: parent.width
        text: field.footer
        textFormat: Text.PlainText
        visible: text !== ""
        wrapMode: Text.Wrap
        opacity: 0.8
    }

    TapHandler {
        enabled: field.enabled
        onTapped: field.clicked()
    }
}
