import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0

// Shows one form (a GenericFieldList) as a list of editors, one per field in creation order,
// grouped under their section headings; searchPattern filters the fields. Every edit is written
// into its field at once. The form is detached while its manager refills it.
ListView {
    id: form

    property GenericFieldList fields: null
    property alias searchPattern: sortedFields.searchPattern

    // The width of a field: the list's width less the scroll bar's while it can scroll, so the
    // bar never covers a field's right edge.
    readonly property real fieldWidth: width - (verticalBar.size < 1.0 ? verticalBar.width : 0)

    clip: true
    spacing: 4
    boundsBehavior: Flickable.StopAtBounds
    model: sortedFields

    SortedGenericFieldList {
        id: sortedFields
        sourceModel: form.fields
    }

    section.property: "section"
    section.criteria: ViewSection.FullString
    // The heading's height follows its text and never feeds back into it: an elided label
    // sized by its own implicit height loops.
    section.delegate: Item {
        width: form.fieldWidth
        height: section !== "" ? sectionLabel.implicitHeight + 12 : 0

        Label {
            id: sectionLabel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: section
            visible: section !== ""
            font.bold: true
            elide: Text.ElideRight
        }
    }

    delegate: FieldDelegateLoader {
        width: form.fieldWidth
        field: model.qtObject
    }

    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        objectName: "fieldFormScrollBar"
    }

    Connections {
        target: form.fields
        ignoreUnknownSignals: true
        function onUnloadFields() { sortedFields.sourceModel = null }
        function onLoadFields() { sortedFields.sourceModel = form.fields }
    }
}
