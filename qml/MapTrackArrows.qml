import QtQuick 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// The direction arrows along every track on the map. Each track's delegate asks the track
// manager for the track's arrow model when it is made and destroys the model when it goes, so
// tracks that leave the map leave no model behind; the manager keeps the model current with
// the track's direction and the setting "Show route direction markers". An arrow stands on
// its track point, turned along the track against the map's bearing (the image points east).
GeoMapItemView {
    id: arrowViews

    property var trackManager: null
    property var map: null

    objectName: "trackDirectionArrowViews"
    model: trackManager ? trackManager.loadedTracks : null
    delegate: GeoMapItemView {
        readonly property var arrowTrack: qtObject
        property var indicatorModel: null

        objectName: "trackDirectionArrows"
        model: indicatorModel
        Component.onCompleted: {
            if (arrowViews.trackManager && arrowTrack)
                indicatorModel = arrowViews.trackManager.createDirectionIndicatorModel(arrowTrack)
        }
        Component.onDestruction: {
            if (indicatorModel)
                indicatorModel.destroy()
        }

        delegate: GeoMapQuickItem {
            readonly property var arrow: qtObject
            objectName: "trackDirectionArrow"
            coordinate: arrow ? arrow.position : QtPositioning.coordinate()
            z: 2
            anchorPoint: Qt.point(arrowDisc.width / 2, arrowDisc.height / 2)
            // The white chevron on a small dark disc, so that it shows on any line colour; the
            // disc turns with it.
            sourceItem: Rectangle {
                id: arrowDisc
                width: 18
                height: 18
                radius: 9
                color: "#cc263238"
                rotation: (arrow ? arrow.rotation : 0) - (arrowViews.map ? arrowViews.map.bearing : 0) - 90

                Image {
                    objectName: "trackDirectionArrowImage"
                    anchors.centerIn: parent
                    source: "qrc:/images/route_direction_pattern.png"
                }
            }
        }
    }
}
