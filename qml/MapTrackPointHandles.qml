import QtQuick 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"

// The handles of the points of the track being edited (role LT_TrackEditing), the marked
// point highlighted. Dragging a handle moves its point: each move goes to the track manager,
// which stores it, and the track's line follows. Handles are made only for the points in the
// map's visible region, at most maxHandles of them (the track manager picks those nearest the
// marked point, and the marked point always); they are picked again shortly after the view
// changes and whenever points are added, removed or reloaded or another point is marked.
GeoMapItemView {
    id: handleViews

    property var trackManager: null
    property var map: null
    property int maxHandles: 500

    objectName: "trackPointHandleViews"
    model: trackManager ? trackManager.loadedTracks : null
    delegate: GeoMapItemView {
        id: trackHandles
        readonly property var editedTrack: qtObject
        readonly property bool editing: editedTrack !== null && editedTrack.loadedInMapType === Track.LT_TrackEditing
        readonly property int markedIndex: editedTrack && editedTrack.drawingIndicatorInfo
                                           ? editedTrack.drawingIndicatorInfo.index : -1
        // The handles as the track manager lists them: {index, coordinate}.
        property var handles: []
        // While a handle is dragged the handles stay as they are.
        property bool dragging: false

        objectName: "trackPointHandles"
        model: handles

        function refresh() {
            if (dragging)
                return
            if (!editing || !handleViews.trackManager || !handleViews.map) {
                handles = []
                return
            }
            handles = handleViews.trackManager.getTrackPointHandles(editedTrack, handleViews.map.visibleRegion,
                                                                    handleViews.maxHandles)
        }

        onEditingChanged: refresh()
        onMarkedIndexChanged: refreshTimer.restart()
        Component.onCompleted: refresh()

        property Timer refreshTimer: Timer {
            interval: 150
            onTriggered: trackHandles.refresh()
        }

        property Connections viewChanges: Connections {
            target: handleViews.map
            function onVisibleRegionChanged() { if (trackHandles.editing) trackHandles.refreshTimer.restart() }
        }

        property Connections pointChanges: Connections {
            target: trackHandles.editedTrack
            function onTrackPointAdded() { trackHandles.refreshTimer.restart() }
            function onTrackPointRemoved() { trackHandles.refreshTimer.restart() }
            function onTrackReloadPath() { trackHandles.refreshTimer.restart() }
            function onTrackPointsLoadedChanged() { trackHandles.refreshTimer.restart() }
        }

        delegate: GeoMapQuickItem {
            id: handle
            readonly property int pointIndex: modelData.index
            readonly property bool marked: pointIndex === trackHandles.markedIndex
            objectName: "trackPointHandle"
            coordinate: modelData.coordinate
            z: marked ? 4 : 3
            anchorPoint: Qt.point(handleShape.width / 2, handleShape.height / 2)
            sourceItem: Rectangle {
                id: handleShape
                objectName: "trackPointHandleShape"
                width: handle.marked ? 20 : 14
                height: width
                radius: width / 2
                color: handle.marked ? "#d81b60" : "white"
                border.color: handle.marked ? "white" : GlobalSettings.selectedTrackColor
                border.width: 3

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    preventStealing: true
                    onPressed: trackHandles.dragging = true
                    onPositionChanged: function(mouse) {
                        if (!pressed)
                            return
                        var point = mapToItem(handleViews.map, mouse.x, mouse.y)
                        var position = handleViews.map.toCoordinate(point)
                        if (!position.isValid)
                            return
                        handle.coordinate = position
                        handleViews.trackManager.updateTrackPoint(trackHandles.editedTrack, position, handle.pointIndex)
                    }
                    onReleased: {
                        trackHandles.dragging = false
                        trackHandles.refreshTimer.restart()
                    }
                    onCanceled: {
                        trackHandles.dragging = false
                        trackHandles.refreshTimer.restart()
                    }
                }
            }
        }
    }
}
