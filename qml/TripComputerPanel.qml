import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The trip computer over the map: one row per figure, its label beside its value, with a
// button that opens the trip computer's options. The panel sits at the left edge of the map,
// at the top, the centre or the bottom as the trip computer's align says, and is scaled by its
// scaleFactor (never below the smallest size the options offer, so the panel and its button
// stay within reach).
Rectangle {
    id: panel

    property alias tripComputer: tripComputer
    property alias trackManager: tripComputer.trackManager

    readonly property int rowHeight: 24
    readonly property int align: tripComputer.align

    TripComputer {
        id: tripComputer
        sensorManager: trackManager ? trackManager.sensorManager : null
    }

    anchors.left: parent ? parent.left : undefined
    anchors.leftMargin: 8
    anchors.top: align === TripComputer.A_Top && parent ? parent.top : undefined
    anchors.bottom: align === TripComputer.A_Bottom && parent ? parent.bottom : undefined
    anchors.verticalCenter: align === TripComputer.A_Center && parent ? parent.verticalCenter : undefined
    anchors.topMargin: 8
    anchors.bottomMargin: 8

    scale: Math.max(0.1, tripComputer.scaleFactor)
    transformOrigin: align === TripComputer.A_Bottom ? Item.BottomLeft
                                                     : (align === TripComputer.A_Center ? Item.Left : Item.TopLeft)

    width: content.implicitWidth + 16
    height: content.implicitHeight + 12
    radius: 6
    color: Qt.rgba(GlobalQmlHandler.backgroundColor.r, GlobalQmlHandler.backgroundColor.g,
                   GlobalQmlHandler.backgroundColor.b, 0.85)
    border.color: GlobalQmlHandler.secondaryColor
    border.width: 1

    Row {
        id: content
        x: 8
        y: 6
        spacing: 12

        // Labels and values in two columns over the same rows, so the values line up.
        Column {
            Repeater {
                model: tripComputer.items
                delegate: Label {
                    objectName: "tripComputerLabel"
                    height: panel.rowHeight
                    verticalAlignment: Text.AlignVCenter
                    text: qtObject ? qtObject.label : ""
                    color: GlobalQmlHandler.secondaryColor
                }
            }
        }

        Column {
            Repeater {
                model: tripComputer.items
                delegate: Label {
                    objectName: "tripComputerValue"
                    height: panel.rowHeight
                    width: Math.max(implicitWidth, valueMetrics.width)
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    text: qtObject ? String(qtObject.value) : ""
                    font.bold: true
                    font.pixelSize: 18
                    color: GlobalQmlHandler.foregroundColor
                }
            }
        }

        ToolButton {
            objectName: "tripComputerOptions"
            width: 32
            height: 32
            text: FontAwesome.symbols.fa_cog
            font.family: FontAwesome.fontFamily
            ToolTip.visible: hovered
            ToolTip.text: Translator.strOptions
            onClicked: tripComputer.showOptions()
        }
    }

    // The values keep this width while they change, so the panel does not jump every second.
    TextMetrics {
        id: valueMetrics
        font.bold: true
        font.pixelSize: 18
        text: "00:00:00"
    }
}
