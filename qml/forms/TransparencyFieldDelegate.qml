import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A slider over a checkerboard on which the value shows as the opacity of a colour band.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 40

        Grid {
            id: checkerboard
            anchors.fill: parent
            clip: true
            columns: Math.ceil(width / 10)
            Repeater {
                model: checkerboard.columns * 4
                Rectangle {
                    width: 10
                    height: 10
                    color: (index % checkerboard.columns + Math.floor(index / checkerboard.columns)) % 2 ? "#c0c0c0" : "#ffffff"
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "#1e50a0"
            opacity: field.value
        }
        Slider {
            objectName: "slider"
            anchors.fill: parent
            from: field.minimum
            to: field.maximum
            stepSize: field.stepSize
            value: field.value
            enabled: field.enabled && !field.readonly
            onMoved: field.set_value(value)
        }
    }
}
