pragma Singleton
import QtQuick 2.15
import vordanthis.ui 1.0

// Theme colours of the user interface, the one application manager and the URL of an icon.
QtObject {
    readonly property bool lightTheme: GlobalSettings.globalStyle === AppConstants.ST_Light
    readonly property color backgroundColor: lightTheme ? "#f2f2f2" : "#1f1f1f"
    readonly property color foregroundColor: lightTheme ? "#1f1f1f" : "#f2f2f2"
    readonly property color accentColor: "#2e7d32"
    readonly property color secondaryColor: lightTheme ? "#606060" : "#a0a0a0"

    property AppManager appManager: null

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
