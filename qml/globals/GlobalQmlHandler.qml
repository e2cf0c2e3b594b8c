pragma Singleton
import QtQuick 2.15
import vordanthis.ui 1.0

// Theme colours of the user interface, the one application manager, the URL of an icon and
// what Escape does on a page.
QtObject {
    readonly property bool lightTheme: GlobalSettings.globalStyle === AppConstants.ST_Light
    readonly property color backgroundColor: lightTheme ? "#f2f2f2" : "#1f1f1f"
    readonly property color foregroundColor: lightTheme ? "#1f1f1f" : "#f2f2f2"
    readonly property color accentColor: "#2e7d32"
    readonly property color secondaryColor: lightTheme ? "#606060" : "#a0a0a0"
    // The glyphs and titles of the menus' buttons (the setting "Front button color").
    readonly property color buttonColor: GlobalSettings.globalButtonColor.valid ? GlobalSettings.globalButtonColor
                                                                                : foregroundColor

    property AppManager appManager: null

    // The dialogs that are open, in every window, oldest first: each dialog frame enters itself
    // while it is open (one destroyed while open turns into null). A toast keeps clear of those
    // of its window.
    property var openDialogs: []
    function dialogOpened(dialog) {
        openDialogs = openDialogs.filter(function(open) { return open && open !== dialog }).concat([dialog])
    }
    function dialogClosed(dialog) {
        openDialogs = openDialogs.filter(function(open) { return open && open !== dialog })
    }

    // Escape on a page of a stack view does what the page's own close button does: a form
    // page triggers its Close entry (closeByKeyboard), any other page asks to be closed
    // (closeRequested). False for a page that cannot be closed so.
    function closePageByKeyboard(page) {
        if (!page)
            return false
        if (typeof page.closeByKeyboard === "function") {
            page.closeByKeyboard()
            return true
        }
        if (typeof page.closeRequested === "function") {
            page.closeRequested()
            return true
        }
        return false
    }

    // Icons are resource URLs ("qrc:/..."), resource paths (":/...") or absolute file paths.
    function iconUrl(icon) {
        if (icon.startsWith(":/"))
            return "qrc" + icon
        // A file name may hold "#", "?" or "%", which a text joined to "file://" would
        // misread; the settings build the URL with QUrl::fromLocalFile.
        if (icon.startsWith("/"))
            return String(GlobalSettings.convertToUrl(icon))
        return icon
    }
}
