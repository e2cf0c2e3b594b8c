import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// The points of the track being drawn (showTrackPointListDialog): one row per point with its
// coordinate in the chosen format, the marked point highlighted; a click marks a row's point,
// its menu button opens Edit and Delete. The dialog hides while a point's form is open
// (requestHideDialog) and comes back when the form closes (requestShowDialog); it closes on
// requestClose (its Close entry, Escape or a change of the editing mode), reports finished
// once and then destroys itself. It never closes on a click outside.
CustomDialog {
    id: pointDialog

    property TrackPointListObject listObject: null
    readonly property Track track: listObject ? listObject.track : null
    readonly property int markedIndex: track && track.drawingIndicatorInfo ? track.drawingIndicatorInfo.index : -1

    // Hidden for a form: closed without ending.
    property bool hiddenForForm: false
    property bool ended: false

    function escapePressed() {
        if (listObject)
            listObject.handleClose(listObject.windowId)
    }
    function returnPressed() {}

    title: Translator.strEditTrackPoints
    closePolicy: Popup.NoAutoClose

    ListView {
        id: pointRows
        objectName: "trackPointRows"
        width: pointDialog.availableWidth
        implicitHeight: Math.min(Math.max(contentHeight, 40), pointDialog.parent ? pointDialog.parent.height * 0.6 : 400)
        clip: true
        model: pointDialog.listObject ? pointDialog.listObject.trackPointListModel : null
        currentIndex: pointDialog.markedIndex
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: pointRow
            objectName: "trackPointRow"
            width: pointRows.width
            highlighted: index === pointDialog.markedIndex
            contentItem: RowLayout {
                spacing: 8
                Label {
                    Layout.preferredWidth: 40
                    text: (index + 1) + "."
                    opacity: 0.6
                }
                Label {
                    objectName: "trackPointCoordinate"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: {
                        UnitHandler.coordinateProjection
                        return UnitHandler.convertGeoCoordinateToString(QtPositioning.coordinate(latitude, longitude))
                    }
                }
                ToolButton {
                    id: pointMenuButton
                    objectName: "trackPointMenuButton"
                    text: FontAwesome.symbols.fa_ellipsis_v
                    font.family: FontAwesome.fontFamily
                    onClicked: {
                        pointDialog.listObject.createPopupMenuForListEntry(index)
                        pointMenu.openAt(pointMenuButton, 0, true)
                    }
                }
            }
            onClicked: pointDialog.listObject.selectTrackpoint(index)
        }
    }

    footer: GenericMenu {
        objectName: "trackPointListBottomMenu"
        menuModel: pointDialog.listObject ? pointDialog.listObject.bottomMenus : null
    }

    EntryPopup {
        id: pointMenu
        objectName: "trackPointMenu"
        parent: pointDialog.contentItem
        padding: 4

        // Each entry as its glyph and its title; choosing one closes the menu, then triggers it.
        Column {
            Repeater {
                model: pointDialog.listObject ? pointDialog.listObject.popupMenuEntries : null
                delegate: ItemDelegate {
                    readonly property var menuEntry: model.qtObject
                    objectName: "trackPointMenuEntry"
                    visible: menuEntry ? menuEntry.visible : false
                    width: 180
                    contentItem: Row {
                        spacing: 10
                        Label {
                            width: 20
                            text: menuEntry ? menuEntry.icon : ""
                            font.family: FontAwesome.fontFamily
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Label {
                            text: menuEntry ? menuEntry.title : ""
                            textFormat: Text.PlainText
                        }
                    }
                    onClicked: {
                        const chosen = menuEntry
                        pointMenu.close()
                        if (chosen)
                            chosen.trigger()
                    }
                }
            }
        }

        onClosed: {
            if (pointDialog.listObject)
                pointDialog.listObject.popupMenuClosed()
        }
    }

    Connections {
        target: pointDialog.listObject
        function onRequestClose() {
            pointDialog.hiddenForForm = false
            if (pointDialog.visible)
                pointDialog.close()
            else
                pointDialog.end()
        }
        function onRequestHideDialog() {
            pointDialog.hiddenForForm = true
            pointMenu.close()
            pointDialog.close()
        }
        function onRequestShowDialog() {
            pointDialog.hiddenForForm = false
            pointDialog.open()
        }
    }

    // Reports finished once, then goes; the list object is deleted by its owner after that.
    function end() {
        if (ended)
            return
        ended = true
        const list = listObject
        listObject = null
        if (list)
            list.finished()
        destroy()
    }

    onOpened: pointRows.positionViewAtIndex(Math.max(0, markedIndex), ListView.Contain)
    onClosed: {
        if (!hiddenForForm)
            end()
    }
}
