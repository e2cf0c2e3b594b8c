import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../globals"

// The icon image of width x height (aspect ratio kept); a changeable icon opens the icon picker.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
    Image {
        objectName: "icon"
        Layout.preferredWidth: field.width
        Layout.preferredHeight: field.height
        sourceSize.width: field.width
        sourceSize.height: field.height
        fillMode: Image.PreserveAspectFit
        source: field.icon !== "" ? GlobalQmlHandler.iconUrl(field.icon) : ""
        opacity: field.enabled ? 1.0 : 0.5

        MouseArea {
            anchors.fill: parent
            enabled: field.changeable && field.enabled && !field.readonly
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: field.requestIconPicker()
        }
    }
}
