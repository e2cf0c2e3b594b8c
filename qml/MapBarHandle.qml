import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// A small tab at the edge of the map that shows or folds a bar of the map page: a click
// toggles it (toggled). Its chevron points the way the bar moves at the next click.
Rectangle {
    id: handle

    property bool pointsDown: true

    signal toggled()

    width: 56
    height: 18
    radius: 4
    color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                   GlobalQmlHandler.backgroundColor.b, 0.85)
    border.color: GlobalQmlHandler.secondaryColor

    Label {
        anchors.centerIn: parent
        text: handle.pointsDown ? FontAwesome.symbols.fa_chevron_down : FontAwesome.symbols.fa_chevron_up
        font.family: FontAwesome.fontFamily
        font.pixelSize: 12
        color: GlobalQmlHandler.buttonColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: handle.toggled()
    }
}
