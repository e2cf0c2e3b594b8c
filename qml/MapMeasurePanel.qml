import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The label of the distance measured on the map, in the user's distance unit, with the button
// that ends measuring (closeRequested).
Rectangle {
    id: panel
    objectName: "mapMeasurePanel"

    // The measured distance in metres.
    property real distance: 0

    signal closeRequested()

    width: row.implicitWidth + 16
    height: row.implicitHeight + 8
    radius: 4
    color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                   GlobalQmlHandler.backgroundColor.b, 0.9)
    border.color: GlobalQmlHandler.secondaryColor

    Row {
        id: row
        x: 8
        y: 4
        spacing: 8

        Label {
            objectName: "mapMeasureText"
            anchors.verticalCenter: parent.verticalCenter
            // Read so that a change of the unit system writes the text anew.
            text: (GlobalSettings.distanceMetric, Translator.strDistance + ": "
                   + UnitHandler.getStringForDistance(Math.round(panel.distance)))
            color: GlobalQmlHandler.foregroundColor
        }

        ToolButton {
            objectName: "mapMeasureCloseButton"
            anchors.verticalCenter: parent.verticalCenter
            text: FontAwesome.symbols.fa_times
            font.family: FontAwesome.fontFamily
            ToolTip.visible: hovered
            ToolTip.text: Translator.strClose
            onClicked: panel.closeRequested()
        }
    }
}
