import QtQuick 2.15
import QtQuick.Controls 2.15

// The caption of a field above its editor; takes no space for an empty label.
Label {
    property QtObject field: null

    text: field ? field.label : ""
    textFormat: Text.PlainText
    visible: text !== ""
    wrapMode: Text.Wrap
    opacity: field && field.enabled ? 1.0 : 0.5
}
