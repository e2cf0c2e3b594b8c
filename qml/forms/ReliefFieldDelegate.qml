import QtQuick 2.15
import QtQuick.Layouts 1.15

// The colour scheme of a relief field as a gradient bar under its label. A click opens the
// choice of schemes when the field is changeable; otherwise (a row of that choice) it reports
// the click to the field.
ColumnLayout {
    id: delegate

    property QtObject field

    FieldLabel { field: delegate.field; Layout.fillWidth: true }

    Item {
        id: bar
        objectName: "reliefBar"

        // The stops (ReliefColorEntry values: r, g, b, a, position, color), in order.
        readonly property var stops: delegate.field && delegate.field.relief ? delegate.field.relief.entries : []
        readonly property bool active: delegate.field !== null && delegate.field.enabled && !delegate.field.readonly

        Layout.fillWidth: true
        Layout.preferredHeight: 28
        opacity: delegate.field && delegate.field.enabled ? 1.0 : 0.5

        // Before the first stop and after the last one the bar keeps the colour of that stop.
        Rectangle {
            width: bar.stops.length > 0 ? Math.max(0, Math.min(1, bar.stops[0].position)) * bar.width : 0
            height: bar.height
            color: bar.stops.length > 0 ? bar.stops[0].color : "transparent"
        }
        Repeater {
            model: Math.max(0, bar.stops.length - 1)
            Rectangle {
                readonly property var from: bar.stops[index] || { position: 0, color: "transparent" }
                readonly property var to: bar.stops[index + 1] || from
                x: Math.max(0, Math.min(1, from.position)) * bar.width
                width: Math.max(0, Math.min(1, to.position) - Math.max(0, from.position)) * bar.width
                height: bar.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: from.color }
                    GradientStop { position: 1.0; color: to.color }
                }
            }
        }
        Rectangle {
            readonly property real start: bar.stops.length > 0
                                          ? Math.max(0, Math.min(1, bar.stops[bar.stops.length - 1].position)) : 1
            x: start * bar.width
            width: (1 - start) * bar.width
            height: bar.height
            color: bar.stops.length > 0 ? bar.stops[bar.stops.length - 1].color : "transparent"
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: "#808080"
        }
        MouseArea {
            objectName: "reliefArea"
            anchors.fill: parent
            enabled: bar.active
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (delegate.field.changeable)
                    delegate.field.showReliefSelection()
                else
                    delegate.field.clicked()
            }
        }
    }
}
