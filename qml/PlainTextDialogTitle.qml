import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Universal 2.15

// The title of a dialog whose title may come from a file (a map package's texts): the style's
// title label, but never read as rich text, which could load images from anywhere.
Label {
    // The dialog whose title this shows.
    property Dialog dialog

    text: dialog ? dialog.title : ""
    visible: text.length > 0
    textFormat: Text.PlainText
    elide: Label.ElideRight
    topPadding: 18
    leftPadding: 24
    rightPadding: 24
    font.pixelSize: 20
    background: Rectangle {
        x: 1
        y: 1
        color: Universal.chromeMediumLowColor
        width: parent.width - 2
        height: parent.height - 1
    }
}
