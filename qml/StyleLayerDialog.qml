import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "globals"

// The choice in the style menu of one render theme (StyleLayerSelectionObject): the base
// layers by name, one of them selected, and the overlays of the selected layer with their
// ticks. Every choice goes into the settings' layer entries at once; closing the dialog, in
// whatever way, emits finish exactly once, and the style manager stores the choice. Destroys
// itself when closed.
CustomDialog {
    id: styleLayerDialog

    property StyleLayerSelectionObject selectionObject
    property bool answered: false
    readonly property SortedMapsforgeStyleSettingsLayerEntryList sortedLayers:
        selectionObject && selectionObject.layerSettings ? selectionObject.layerSettings.sortedLayers : null
    readonly property MapsforgeStyleSettingsLayerEntry selectedLayer: sortedLayers ? sortedLayers.selectedLayer : null

    function answer() {
        if (answered)
            return
        answered = true
        if (selectionObject)
            selectionObject.finish()
    }

    function selectLayer(entry) {
        if (sortedLayers && entry)
            sortedLayers.selectedLayer = entry
    }

    title: Translator.strLayers
    closePolicy: Popup.NoAutoClose
    standardButtons: Dialog.Ok

    Column {
        width: styleLayerDialog.availableWidth
        spacing: 4

        ListView {
            id: layerList
            objectName: "layerList"
            width: parent.width
            implicitHeight: Math.min(contentHeight, 260)
            clip: true
            focus: true
            keyNavigationEnabled: true
            model: styleLayerDialog.sortedLayers
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: RadioDelegate {
                width: layerList.width
                text: qtObject ? qtObject.name : ""
                checked: qtObject !== null && qtObject === styleLayerDialog.selectedLayer
                focus: ListView.isCurrentItem
                onClicked: styleLayerDialog.selectLayer(qtObject)
            }
        }

        Label {
            width: parent.width
            visible: overlayList.count > 0
            topPadding: 8
            text: Translator.strOverlays
            font.bold: true
            color: GlobalQmlHandler.foregroundColor
        }

        ListView {
            id: overlayList
            objectName: "overlayList"
            width: parent.width
            implicitHeight: Math.min(contentHeight, 260)
            clip: true
            model: styleLayerDialog.selectedLayer ? styleLayerDialog.selectedLayer.overlays : null
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: CheckDelegate {
                width: overlayList.width
                text: qtObject ? qtObject.name : ""
                checked: qtObject ? qtObject.checked : false
                onToggled: {
                    if (qtObject)
                        qtObject.checked = checked
                }
            }
        }
    }

    onOpened: {
        const row = sortedLayers ? sortedLayers.indexOf(selectedLayer) : -1
        layerList.currentIndex = row
        if (row >= 0)
            layerList.positionViewAtIndex(row, ListView.Contain)
        layerList.forceActiveFocus()
    }
    onAccepted: answer()
    onRejected: answer()
    // Closing comes before accepted or rejected: the answer of a dialog closed any other
    // way is given once those had their turn.
    onClosed: Qt.callLater(function() {
        answer()
        destroy()
    })
}
