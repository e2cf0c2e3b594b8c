import QtQuick 2.15
import vordanthis.ui 1.0

// The cross on the map's working centre (the real centre: the middle of the view shifted by
// Set map center here), placed in the map's coordinates by its parent. Shown while the setting
// "Map center cross" is on, and always while the working centre is not the middle of the view.
Item {
    objectName: "realCenterMark"

    property size mapSize: Qt.size(0, 0)
    readonly property point offset: GlobalSettings.mapCenterOffset
    readonly property bool shifted: offset.x !== 0 || offset.y !== 0

    visible: GlobalSettings.mapCenterCrossVisible || shifted
    x: mapSize.width / 2 - offset.x
    y: mapSize.height / 2 - offset.y

    Repeater {
        model: 2
        Rectangle {
            x: index === 0 ? -9 : -1
            y: index === 0 ? -1 : -9
            width: index === 0 ? 18 : 2
            height: index === 0 ? 2 : 18
            color: "#d81b60"
        }
    }
}
