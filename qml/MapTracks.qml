import QtQuick 2.15
import vordanthis.ui 1.0

// The tracks on the map they sit in: one line each, with the direction arrows and distance
// labels along them. A track with its own style (customStyling) keeps its colour and width;
// any other takes the width of its role from the settings (the route "Default route width",
// the track being edited or recorded "Selected track width", every other one "Default track
// width") and the colour of its role when it has none of its own. Every line is drawn at the
// track's opacity times the setting "Track opacity"; the route is coloured by the heights of
// its points while "Visualize route elevation" is on. The track moved to the top
// (preferredZIndex) lies above the others.
Item {
    id: tracksLayer

    property var trackManager: null
    property var map: null

    objectName: "mapTracks"

    CustomMapItemView {
        objectName: "loadedTrackLines"
        model: tracksLayer.trackManager ? tracksLayer.trackManager.loadedTracks : null
        delegate: CustomMapPolyline {
            readonly property var shownTrack: qtObject
            readonly property int role: shownTrack ? shownTrack.loadedInMapType : Track.LT_Unloaded
            readonly property bool selected: role === Track.LT_TrackEditing || role === Track.LT_TrackRecording
            readonly property bool ownStyle: shownTrack !== null && shownTrack.customStyling
            track: shownTrack
            lineWidth: {
                if (!shownTrack)
                    return 0
                if (ownStyle)
                    return shownTrack.line_width
                if (role === Track.LT_Route)
                    return GlobalSettings.defaultRouteWidth
                return selected ? GlobalSettings.selectedTrackWidth : GlobalSettings.defaultTrackWidth
            }
            lineColor: {
                if (shownTrack && shownTrack.color.valid)
                    return shownTrack.color
                if (role === Track.LT_Route)
                    return GlobalSettings.defaultRouteColor
                return selected ? GlobalSettings.selectedTrackColor : GlobalSettings.defaultTrackColor
            }
            elevationColored: role === Track.LT_Route && GlobalSettings.visualizeElevationInRoutes
            opacity: (shownTrack ? shownTrack.opacity : 1) * GlobalSettings.trackOpacity
            z: shownTrack ? shownTrack.preferredZIndex : 0
        }
    }

    MapTrackArrows {
        trackManager: tracksLayer.trackManager
        map: tracksLayer.map
    }

    MapTrackDistanceLabels {
        trackManager: tracksLayer.trackManager
    }
}
