import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtQuick.Controls.Universal 2.15
import vordanthis.ui 1.0
import "globals"

// The main window of the multi-window mode: pages open in their own desktop windows.
ApplicationWindow {
    id: mainWindow

    property bool multiWindow: true

    width: GlobalSettings.desktopMainWindowSize.width > 0 ? GlobalSettings.desktopMainWindowSize.width : 400
    height: GlobalSettings.desktopMainWindowSize.height > 0 ? GlobalSettings.desktopMainWindowSize.height : 800
    x: GlobalSettings.desktopMainWindowPos.x >= 0 ? GlobalSettings.desktopMainWindowPos.x : x
    y: GlobalSettings.desktopMainWindowPos.y >= 0 ? GlobalSettings.desktopMainWindowPos.y : y
    visible: true
    visibility: GlobalSettings.desktopMainWindowMaximized ? Window.Maximized : Window.Windowed
    title: Qt.application.name

    Universal.theme: GlobalSettings.globalStyle === AppConstants.ST_Light ? Universal.Light : Universal.Dark
    Universal.accent: GlobalSettings.globalStyleColor
    color: GlobalQmlHandler.backgroundColor

    onClosing: {
        GlobalSettings.desktopMainWindowMaximized = (mainWindow.visibility === Window.Maximized)
        if (mainWindow.visibility !== Window.Maximized) {
            GlobalSettings.desktopMainWindowSize = Qt.size(mainWindow.width, mainWindow.height)
            GlobalSettings.desktopMainWindowPos = Qt.point(mainWindow.x, mainWindow.y)
        }
    }

    DropArea {
        id: fileDropArea
        anchors.fill: parent
    }

    // Dropped files go to the application manager, which imports them by their kind.
    Connections {
        target: fileDropArea
        function onEntered(drag) {
            if (GlobalQmlHandler.appManager && GlobalQmlHandler.appManager.acceptDroppedUrls(drag.urls))
                drag.accept(Qt.CopyAction)
        }
        function onDropped(drop) {
            if (!GlobalQmlHandler.appManager)
                return
            GlobalQmlHandler.appManager.processImportUrls(drop.urls)
            drop.accept(Qt.CopyAction)
        }
    }

    StackView {
        id: stackView
        anchors.fill: parent
        initialItem: Page {
            objectName: "initialPage"
        }
    }

    Component {
        id: mainPage
        MainPage {
            objectName: "mainPage"
            multiWindow: mainWindow.multiWindow
        }
    }

    Component.onCompleted: stackView.push(mainPage)
}
