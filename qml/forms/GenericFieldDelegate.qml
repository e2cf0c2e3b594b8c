import QtQuick 2.15
import QtQuick.Layouts 1.15

// A field without an editor of its own: its label only.
ColumnLayout {
    property QtObject field

    FieldLabel { field: parent.field; Layout.fillWidth: true }
}
