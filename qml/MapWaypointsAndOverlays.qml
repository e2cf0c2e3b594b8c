import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0

// The points on the map they sit in: the items of every overlay on the map, the results of
// the place search, the waypoints of every track on the map and the clusters of overlay items.
// An item's icon is its own, else that of its overlay or category (the default category when
// it has none); a moveable item can be dragged and is stored where it is dropped; a long press
// or a right click on an item makes its manager's menu entries and asks for the menu at the
// press, in the map's coordinates.
Item {
    id: pointsLayer

    property var appManager: null
    property var overlayManager: null
    property var map: null

    readonly property var trackManager: appManager ? appManager.trackManager : null

    signal overlayItemMenuRequested(point position)
    signal searchResultMenuRequested(point position)
    signal trackWaypointMenuRequested(point position)

    objectName: "mapWaypointsAndOverlays"

    // The category icon of a waypoint without an icon of its own.
    function categoryIcon(item, categoryId) {
        if (!appManager || !item)
            return ""
        var category = appManager.waypointCategoryManager.getCategoryForId(categoryId, true)
        return category ? category.iconFile : ""
    }

    // Ordered by the items' preferred z; the icon is asked again whenever the overlay
    // manager's notifier signals.
    GeoMapItemView {
        objectName: "overlayItemViews"
        model: pointsLayer.overlayManager ? pointsLayer.overlayManager.overlaysSource : null
        delegate: GeoMapItemView {
            id: overlayItemView
            readonly property var overlay: qtObject
            objectName: "overlayItems"
            model: overlay && overlay.loadedInMapType === AbstractOverlay.LT_Loaded ? overlay.visibleItemsSource : null
            delegate: MapWaypointItem {
                readonly property var item: qtObject
                objectName: "overlayItem"
                waypoint: item
                map: pointsLayer.map
                iconFile: pointsLayer.overlayManager
                    ? pointsLayer.overlayManager.iconChangeNotifier
                      + pointsLayer.overlayManager.getIconForOverlayItem(item, overlayItemView.overlay)
                    : ""
                hasMenu: true
                onDropped: function(coordinate) {
                    pointsLayer.overlayManager.updateOverlayItemPosition(item, overlayItemView.overlay, coordinate)
                }
                onMenuRequested: function(position) {
                    pointsLayer.overlayManager.createMapPopupMenuForListEntry(item, overlayItemView.overlay)
                    pointsLayer.overlayItemMenuRequested(position)
                }
            }
        }
    }

    // They stay until the next search or Clear search results.
    GeoMapItemView {
        objectName: "searchResults"
        readonly property var searchManager: pointsLayer.appManager ? pointsLayer.appManager.poiSearchManager : null
        model: searchManager ? searchManager.waypointsSource : null
        delegate: MapWaypointItem {
            readonly property var item: qtObject
            objectName: "searchResult"
            waypoint: item
            map: pointsLayer.map
            iconFile: item && item.icon !== ""
                      ? item.icon
                      : pointsLayer.categoryIcon(item, item && item.wp_cat_id !== undefined ? item.wp_cat_id : 0)
            hasMenu: true
            onMenuRequested: function(position) {
                pointsLayer.appManager.poiSearchManager.createMapPopupMenuForListEntry(item)
                pointsLayer.searchResultMenuRequested(position)
            }
        }
    }

    GeoMapItemView {
        objectName: "trackWaypointViews"
        model: pointsLayer.trackManager ? pointsLayer.trackManager.loadedTracks : null
        delegate: GeoMapItemView {
            id: trackWaypointView
            readonly property var waypointTrack: qtObject
            objectName: "trackWaypoints"
            model: waypointTrack ? waypointTrack.waypointsSource : null
            delegate: MapWaypointItem {
                readonly property var item: qtObject
                objectName: "trackWaypoint"
                waypoint: item
                map: pointsLayer.map
                iconFile: item && item.icon !== "" ? item.icon : pointsLayer.categoryIcon(item, item ? item.wp_cat_id : 0)
                onDropped: function(coordinate) {
                    pointsLayer.trackManager.updateTrackWaypointPosition(item, trackWaypointView.waypointTrack,
                                                                         coordinate)
                }
                hasMenu: true
                onMenuRequested: function(position) {
                    pointsLayer.trackManager.createMapPopupMenuForListEntry(item, trackWaypointView.waypointTrack,
                                                                            pointsLayer.appManager)
                    pointsLayer.trackWaypointMenuRequested(position)
                }
            }
        }
    }

    // The clusters of overlay items, as numbered markers.
    GeoMapItemView {
        objectName: "overlayClusters"
        model: pointsLayer.overlayManager ? pointsLayer.overlayManager.overlayClusters : null
        delegate: GeoMapQuickItem {
            objectName: "overlayCluster"
            coordinate: position
            z: 5
            anchorPoint: Qt.point(clusterShape.width / 2, clusterShape.height / 2)
            sourceItem: Rectangle {
                id: clusterShape
                width: Math.max(30, clusterCount.implicitWidth + 14)
                height: width
                radius: width / 2
                color: "#e0d35400"
                border.color: "white"
                border.width: 2
                Label {
                    id: clusterCount
                    objectName: "overlayClusterCount"
                    anchors.centerIn: parent
                    text: childCount
                    color: "white"
                    font.bold: true
                }
            }
        }
    }
}
