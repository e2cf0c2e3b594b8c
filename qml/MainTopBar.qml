import QtQuick 2.15
import vordanthis.ui 1.0

// The top bar of the map page: the application's top menu, replaced by the route search
// manager's while its mode is on.
GenericMenu {
    objectName: "topMenu"

    property AppManager appManager: null
    property RouteSearchManager routeSearch: null
    property bool routeSearchActive: false

    menuModel: routeSearchActive ? routeSearch.topMenus : (appManager ? appManager.topMenus : null)
}
