import QtQuick 2.15
import QtQuick.Controls 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// The distance labels along every track on the map: small red discs with the distance in
// bold. Each track's delegate asks the track manager for the track's label model when it is
// made and destroys the model when it goes; the manager keeps the model current with the
// track's direction and start position and the settings "Show route distance markers" and
// the interval between them.
GeoMapItemView {
    id: labelViews

    property var trackManager: null

    objectName: "trackDistanceLabelViews"
    model: trackManager ? trackManager.loadedTracks : null
    delegate: GeoMapItemView {
        readonly property var labelTrack: qtObject
        property var indicatorModel: null

        objectName: "trackDistanceLabels"
        model: indicatorModel
        Component.onCompleted: {
            if (labelViews.trackManager && labelTrack)
                indicatorModel = labelViews.trackManager.createDistanceIndicatorModel(labelTrack)
        }
        Component.onDestruction: {
            if (indicatorModel)
                indicatorModel.destroy()
        }

        delegate: GeoMapQuickItem {
            readonly property var distanceLabel: qtObject
            objectName: "trackDistanceLabel"
            coordinate: distanceLabel ? distanceLabel.position : QtPositioning.coordinate()
            z: 3
            anchorPoint: Qt.point(disc.width / 2, disc.height / 2)
            sourceItem: Rectangle {
                id: disc
                width: Math.max(20, labelText.implicitWidth + 8)
                height: width
                radius: width / 2
                color: "#d32f2f"
                border.color: "white"
                border.width: 1
                Label {
                    id: labelText
                    objectName: "trackDistanceLabelText"
                    anchors.centerIn: parent
                    text: distanceLabel ? distanceLabel.label : ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 11
                }
            }
        }
    }
}
