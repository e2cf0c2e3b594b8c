import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import vordanthis.ui 1.0

// The folder selector of a list page: the folder manager's sorted folders with its selected
// row, followed also when the manager selects another row (a new folder); choosing a folder
// selects it there (the manager then filters the list) and is reported with folderChosen().
// "New folder" asks for a name and selects the new folder; "Remove folder" asks how and
// whether to remove the selected folder, and is offered only for a folder that may go (not
// the root " - ", which stands for no folder). The object names start with namePrefix.
RowLayout {
    id: row

    property GenericFolderManager folders: null
    property string namePrefix: ""

    // A folder that the user chose in the selector.
    signal folderChosen(var folder)

    function selectedFolder() {
        return folders && folders.selectedIndex >= 0 ? folders.folders.get(folders.selectedIndex) : null
    }

    Label {
        text: Translator.strFolder
        leftPadding: 4
    }
    ComboBox {
        id: selector
        objectName: row.namePrefix + "FolderSelector"
        Layout.fillWidth: true
        model: row.folders ? row.folders.folders : null
        textRole: "label"
        currentIndex: row.folders ? row.folders.selectedIndex : -1
        onActivated: {
            if (!row.folders)
                return
            row.folders.selectedIndex = index
            const folder = row.folders.folders.get(index)
            if (folder)
                row.folderChosen(folder)
        }
    }
    Button {
        objectName: row.namePrefix + "NewFolderButton"
        text: Translator.strNewFolder
        enabled: row.folders !== null
        onClicked: row.folders.addFolderUI()
    }
    Button {
        id: removeButton
        objectName: row.namePrefix + "RemoveFolderButton"
        text: Translator.strRemoveFolder
        // Read again whenever the selection or the folders change.
        property GenericFolder folder: null
        enabled: folder !== null && folder.deletable
        onClicked: row.folders.removeFolderUI(folder)
    }

    function followSelection() {
        selector.currentIndex = folders ? folders.selectedIndex : -1
        removeButton.folder = selectedFolder()
    }

    onFoldersChanged: followSelection()
    Component.onCompleted: followSelection()

    Connections {
        target: row.folders
        function onSelectedIndexChanged(selectedIndex) { row.followSelection() }
    }

    Connections {
        target: row.folders ? row.folders.folders : null
        function onRowsInserted() { row.followSelection() }
        function onRowsRemoved() { row.followSelection() }
        function onModelReset() { row.followSelection() }
        function onLayoutChanged() { row.followSelection() }
    }
}
