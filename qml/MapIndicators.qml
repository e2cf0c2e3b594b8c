import QtQuick 2.15
import vordanthis.ui 1.0

// The marks of the measuring tool on the map they sit in: the clicked points, joined by a line
// in their order, shown while measuring.
Item {
    id: indicators

    property bool measuring: false
    property var measurePoints: []

    objectName: "mapIndicators"

    GeoMapPolyline {
        objectName: "measureLine"
        visible: indicators.measuring
        z: 10
        path: indicators.measurePoints
        lineWidth: 3
        lineColor: "#d81b60"
    }

    GeoMapItemView {
        objectName: "measureMarks"
        model: indicators.measurePoints
        delegate: GeoMapQuickItem {
            coordinate: modelData
            z: 10
            anchorPoint: Qt.point(6, 6)
            sourceItem: Rectangle {
                width: 12
                height: 12
                radius: 6
                color: "white"
                border.color: "#d81b60"
                border.width: 3
            }
        }
    }
}
