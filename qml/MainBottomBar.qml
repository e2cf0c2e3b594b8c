import QtQuick 2.15
import vordanthis.ui 1.0

// The bottom bar of the map page: the application's bottom menu.
GenericMenu {
    objectName: "bottomMenu"

    property AppManager appManager: null

    menuModel: appManager ? appManager.bottomMenus : null
}
