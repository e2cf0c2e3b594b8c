import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// A separate desktop window of the multi-window mode with its own stack view,
// placed according to its window mode.
ApplicationWindow {
    id: desktopWindow

    property int windowMode: AppConstants.WM_Center
    property alias stackView: windowStackView

    width: 480
    height: 640
    modality: windowMode === AppConstants.WM_ModalCenter ? Qt.ApplicationModal : Qt.NonModal
    color: GlobalQmlHandler.backgroundColor

    StackView {
        id: windowStackView
        anchors.fill: parent
    }
}
