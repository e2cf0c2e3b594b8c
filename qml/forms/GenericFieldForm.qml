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
    section.delegate: Label {
        width: ListView.view.width
        text: section
        visible: section !== ""
        height: visible ? implicitHeight + 12 : 0
        verticalAlignment: Text.AlignBottom
        font.bold: true
        elide: Text.ElideRight
    }

    delegate: FieldDelegateLoader {
        width: ListView.view.width
        field: model.qtObject
    }

    ScrollBar.vertical: ScrollBar {}

    Connections {
        target: form.fields
        ignoreUnknownSignals: true
        function onUnloadFields() { sortedFields.sourceModel = null }
        function onLoadFields() { sortedFields.sourceModel = form.fields }
    }
}
