import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// The map page: holds the map layers and answers the managers' dialog requests.
Page {
    id: mainPageRoot

    property bool multiWindow: false

    // The two map layers' tile plugins; each map item creates its own engine from one.
    GeoMapPlugin {
        id: mainMapPlugin
        name: "genericonlinemap"
        parameters: ({"mapId": "main"})
    }

    GeoMapPlugin {
        id: overlayMapPlugin
        name: "genericonlinemap"
        parameters: ({"mapId": "overlay"})
    }

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }
}
