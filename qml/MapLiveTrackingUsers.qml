import QtQuick 2.15
import QtQuick.Controls 2.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// The users that the live-tracking services poll, on the map they sit in: per service that polls
// with polling on, a marker with the user's name beside it at the user's last position and,
// while the service keeps paths ("Visualize users' paths"), the line of the positions it was
// seen at. The names come from the polling address: plain text, never markup.
Item {
    id: usersLayer

    property var liveTrackingManager: null

    objectName: "liveTrackingUsers"

    // The paths first, so that the markers lie above them.
    GeoMapItemView {
        objectName: "liveTrackingPathViews"
        model: usersLayer.liveTrackingManager ? usersLayer.liveTrackingManager.services : null
        delegate: GeoMapItemView {
            readonly property var service: qtObject
            objectName: "liveTrackingPaths"
            model: service && service.supportsPolling && service.pollingEnabled && service.visualizeUserPath
                   && service.users ? service.users : null
            delegate: GeoMapPolyline {
                readonly property var user: qtObject
                objectName: "liveTrackingUserPath"
                path: user ? user.path.path : []
                lineWidth: 3
                lineColor: "#cc7b1fa2"
                z: 4
            }
        }
    }

    GeoMapItemView {
        objectName: "liveTrackingUserViews"
        model: usersLayer.liveTrackingManager ? usersLayer.liveTrackingManager.services : null
        delegate: GeoMapItemView {
            readonly property var service: qtObject
            objectName: "liveTrackingUserMarkers"
            model: service && service.supportsPolling && service.pollingEnabled && service.users
                   ? service.users : null
            delegate: GeoMapQuickItem {
                readonly property var user: qtObject
                objectName: "liveTrackingUser"
                coordinate: user ? user.coordinate : QtPositioning.coordinate()
                z: 6
                anchorPoint: Qt.point(dot.width / 2, dot.height / 2)
                sourceItem: Item {
                    width: dot.width
                    height: dot.height

                    Rectangle {
                        id: dot
                        width: 16
                        height: 16
                        radius: 8
                        color: "#7b1fa2"
                        border.color: "white"
                        border.width: 2
                    }

                    Label {
                        objectName: "liveTrackingUserName"
                        anchors.left: dot.right
                        anchors.leftMargin: 4
                        anchors.verticalCenter: dot.verticalCenter
                        text: user ? user.name : ""
                        textFormat: Text.PlainText
                        color: "#4a148c"
                        font.bold: true
                        style: Text.Outline
                        styleColor: "white"
                    }
                }
            }
        }
    }
}
