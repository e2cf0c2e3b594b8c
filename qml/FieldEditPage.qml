import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0
import "globals"
import "forms"

// The page variant of a form (showFieldEdit): the form under its title and the manager's top
// menu, with a search field the manager can show (toggleSearchField), and the bottom menu the
// manager built for it (Close emits save(), Cancel emits cancel()). The page detaches from the
// form and asks its host to close it with closeRequested() once the manager reports
// editingFinished(); it never touches the form afterwards.
Page {
    id: page

    property GenericFieldList fields: null
    property MenuInfoItemList bottomMenus: null
    property MenuInfoItemList topMenus: null
    property bool cancelable: false
    property bool finished: false

    signal closeRequested()

    readonly property bool searchVisible: fields !== null && fields.managerSearchFieldVisible

    // Escape does what the Close button does: the first entry of the bottom menu. A new
    // record whose required fields are still empty is dropped instead, never stored.
    function closeByKeyboard() {
        if (fields && fields.missingRequiredField().length > 0) {
            fields.cancel()
            return
        }
        const close = bottomMenus && bottomMenus.count > 0 ? bottomMenus.getFirst() : null
        if (close)
            close.trigger()
        else
            closeRequested()
    }

    function finish() {
        if (finished)
            return
        finished = true
        page.fields = null
        closeRequested()
    }

    background: Rectangle {
        color: GlobalQmlHandler.backgroundColor
    }

    header: ToolBar {
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "fieldEditTitle"
                    text: page.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    leftPadding: 8
                    Layout.fillWidth: true
                }
                GenericMenu {
                    objectName: "fieldEditTopMenu"
                    menuModel: page.topMenus
                    visible: page.topMenus !== null
                }
            }
            TextField {
                id: searchField
                objectName: "fieldEditSearch"
                visible: page.searchVisible
                Layout.fillWidth: true
                Layout.margins: 4
                placeholderText: Translator.strSearch
                onTextEdited: {
                    if (page.fields)
                        page.fields.managerLastSearchTerm = text
                }
            }
        }
    }

    footer: GenericMenu {
        objectName: "fieldEditBottomMenu"
        menuModel: page.bottomMenus
    }

    GenericFieldForm {
        id: form
        objectName: "fieldEditForm"
        anchors.fill: parent
        anchors.margins: 8
        fields: page.fields
        searchPattern: page.searchVisible ? searchField.text : ""
    }

    Connections {
        target: page.fields
        function onEditingFinished() { page.finish() }
        function onToggleSearchField() {
            page.fields.managerSearchFieldVisible = !page.fields.managerSearchFieldVisible
            if (page.fields.managerSearchFieldVisible)
                searchField.forceActiveFocus()
        }
    }

    Component.onCompleted: {
        if (fields)
            searchField.text = fields.managerLastSearchTerm
    }
}
