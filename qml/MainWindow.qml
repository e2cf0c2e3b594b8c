import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtQuick.Controls.Universal 2.15
import vordanthis.ui 1.0
import "globals"

// The main window of both window modes: the drop area, the stack view with the map page,
// and the window state kept in the settings. The program places the window inside the
// screens before this file is loaded, so the geometry is taken from the settings as it
// stands when the window is created; the window writes it back when it closes and when the
// application quits (also on SIGTERM and SIGINT, which quit the event loop).
ApplicationWindow {
    id: mainWindow

    // Pages open in their own desktop windows instead of on this window's stack view.
    property bool multiWindow: false

    function storeWindowState() {
        GlobalSettings.desktopMainWindowMaximized = (mainWindow.visibility === Window.Maximized)
        if (mainWindow.visibility === Window.Windowed) {
            GlobalSettings.desktopMainWindowSize = Qt.size(mainWindow.width, mainWindow.height)
            GlobalSettings.desktopMainWindowPos = Qt.point(mainWindow.x, mainWindow.y)
        }
    }

    // Read from the settings when the window is created, before it is shown; frozen once
    // the window is complete, so that storing the state never moves the window.
    width: GlobalSettings.desktopMainWindowSize.width > 0 ? GlobalSettings.desktopMainWindowSize.width : 400
    height: GlobalSettings.desktopMainWindowSize.height > 0 ? GlobalSettings.desktopMainWindowSize.height : 800
    x: GlobalSettings.desktopMainWindowPos.x
    y: GlobalSettings.desktopMainWindowPos.y
    visibility: GlobalSettings.desktopMainWindowMaximized ? Window.Maximized : Window.Windowed
    visible: true
    title: Qt.application.name

    Universal.theme: GlobalSettings.globalStyle === AppConstants.ST_Light ? Universal.Light : Universal.Dark
    Universal.accent: GlobalSettings.globalStyleColor
    color: GlobalQmlHandler.backgroundColor

    onClosing: storeWindowState()

    Connections {
        target: Qt.application
        function onAboutToQuit() {
            mainWindow.storeWindowState()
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

    // Escape closes a page shown over the map page as the page's close button does.
    StackView {
        id: stackView
        objectName: "stackView"
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: function(event) {
            event.accepted = depth > 1 && GlobalQmlHandler.closePageByKeyboard(currentItem)
        }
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

    Component.onCompleted: {
        // Assigning a property its own value ends its binding.
        x = x
        y = y
        width = width
        height = height
        visibility = visibility
        stackView.push(mainPage)
    }
}
