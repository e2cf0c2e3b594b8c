import QtQuick 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// The direction arrows along every track on the map. Each track's delegate asks the track
// manager for the track's arrow model when it is made and deletes the model when it goes, so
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
                indicatorModel.deleteLater()
        }

        delegate: GeoMapQuickItem {
            readonly property var arrow: qtObject
            objectName: "trackDirectionArrow"
            coordinate: arrow ? arrow.position : QtPositioning.coordinate()
            z: 2
            anchorPoint: Qt.point(arrowImage.width / 2, arrowImage.height / 2)
            sourceItem: Image {
                id: arrowImage
                source: "qrc:/images/route_direction_pattern.png"
                rotation: (arrow ? arrow.rotation : 0) - (arrowViews.map ? arrowViews.map.bearing : 0) - 90
            }
        }
    }
}
