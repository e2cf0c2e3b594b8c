import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import vordanthis.ui 1.0
import "globals"

// A page of the multi-window mode in its own desktop window, with its own stack view.
// The window is made hidden, holds one page, is placed over the window that opened it
// according to its window mode and is then shown (showPage). It closes when its page asks
// to close and destroys itself, and its page with it, once closed: a page gives its answer
// when it is destroyed, as it does when it leaves the stack view of the main window.
ApplicationWindow {
    id: desktopWindow

    property int windowMode: AppConstants.WM_Center
    property alias stackView: windowStackView
    readonly property Item page: windowStackView.currentItem

    // Pushes the page, places the window over the opener and shows it; the page, or null.
    function showPage(component, properties, opener) {
        var shown = windowStackView.push(component, properties, StackView.Immediate)
        if (!shown)
            return null
        if (shown.closeRequested)
            shown.closeRequested.connect(function() { desktopWindow.close() })
        place(opener)
        if (windowMode === AppConstants.WM_ModalCenter)
            modality = Qt.ApplicationModal
        show()
        requestActivate()
        return shown
    }

    function place(opener) {
        var area = Qt.rect(Screen.virtualX, Screen.virtualY, Screen.desktopAvailableWidth, Screen.desktopAvailableHeight)
        if (!opener)
            opener = area
        width = Math.min(width, area.width)
        height = Math.min(height, opener.height, area.height)
        var left = opener.x + (opener.width - width) / 2
        var top = opener.y + (opener.height - height) / 2
        if (windowMode === AppConstants.WM_Left)
            left = opener.x
        else if (windowMode === AppConstants.WM_Right)
            left = opener.x + opener.width - width
        else if (windowMode === AppConstants.WM_Top)
            top = opener.y
        else if (windowMode === AppConstants.WM_Bottom)
            top = opener.y + opener.height - height
        x = Math.max(area.x, Math.min(left, area.x + area.width - width))
        y = Math.max(area.y, Math.min(top, area.y + area.height - height))
    }

    width: windowMode === AppConstants.WM_Viewer ? 960 : 480
    height: windowMode === AppConstants.WM_Viewer ? 720 : 640
    visible: false
    title: page && page.title ? page.title : Qt.application.name
    color: GlobalQmlHandler.backgroundColor

    onClosing: desktopWindow.destroy()

    // Escape closes the window as the page's close button does.
    StackView {
        id: windowStackView
        objectName: "desktopWindowStackView"
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: function(event) { event.accepted = GlobalQmlHandler.closePageByKeyboard(currentItem) }
    }
}
