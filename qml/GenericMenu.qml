import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Universal 2.15
import vordanthis.ui 1.0
import "globals"
import "FontAwesome"

// Draws any menu, a MenuInfoItemList: an icon entry as its glyph (its title as tool tip), a
// button entry as a button with its title; hidden entries take no room. Activating an entry
// triggers it; an entry with sub-entries is triggered as it opens them in a pop-up drawn by this
// component, so that its manager can ready them (show or hide entries) first. Glyphs and titles
// are drawn in the setting "Front button color".
Item {
    id: genericMenu

    property MenuInfoItemList menuModel
    property bool vertical: false
    property real entrySize: 40

    // An entry of this menu or of one of its sub-menus was triggered.
    signal entryTriggered()

    implicitWidth: entryGrid.implicitWidth
    implicitHeight: entryGrid.implicitHeight

    Grid {
        id: entryGrid
        columns: genericMenu.vertical ? 1 : Math.max(1, entryRepeater.count)

        Repeater {
            id: entryRepeater
            model: genericMenu.menuModel

            delegate: ToolButton {
                id: entryButton

                readonly property var entry: qtObject
                readonly property bool iconEntry: entry ? entry.menuItemType === MenuInfoItem.MT_Icon
                                                          && entry.icon.length > 0 : false
                readonly property bool hasSubMenus: entry && entry.subMenus ? entry.subMenus.count > 0 : false

                // A sub-menu lists its icon entries with their titles beside the glyphs.
                readonly property bool titleBeside: genericMenu.vertical && iconEntry

                visible: entry ? entry.visible : false
                Universal.foreground: GlobalQmlHandler.buttonColor
                width: genericMenu.vertical && genericMenu.width > 0
                       ? genericMenu.width
                       : (titleBeside ? genericMenu.entrySize + titleLabel.implicitWidth + 16
                                      : (iconEntry ? genericMenu.entrySize * entry.widthScale : implicitWidth))
                leftPadding: titleBeside ? 0 : undefined
                rightPadding: titleBeside ? width - genericMenu.entrySize : undefined
                height: genericMenu.entrySize
                text: entry ? (iconEntry ? entry.icon : entry.title) : ""
                font.family: iconEntry ? FontAwesome.fontFamily : Qt.application.font.family
                checked: entry ? entry.checked : false
                ToolTip.visible: iconEntry && hovered && entry.title.length > 0
                ToolTip.text: entry ? entry.title : ""

                // The pop-ups that hold this menu close first: the entry's action may replace or
                // close the menu (and this button with it), so nothing of it is used afterwards.
                onClicked: {
                    if (hasSubMenus) {
                        entry.trigger()
                        subMenuHolder.item.popup.open()
                        return
                    }
                    const triggered = entry
                    if (!triggered)
                        return
                    genericMenu.entryTriggered()
                    triggered.trigger()
                }

                Label {
                    id: titleLabel
                    visible: entryButton.titleBeside
                    x: genericMenu.entrySize
                    anchors.verticalCenter: parent.verticalCenter
                    // Only a title shown beside its glyph is laid out.
                    text: entryButton.titleBeside && entryButton.entry ? entryButton.entry.title : ""
                    textFormat: Text.PlainText
                }

                // Kept inside the window (margins), so a menu at the right edge opens leftwards.
                // Made for an entry once it has sub-entries, and kept from then on.
                Loader {
                    id: subMenuHolder
                    property bool made: false
                    active: entryButton.hasSubMenus || made
                    onLoaded: made = true
                    sourceComponent: Item {
                        readonly property alias popup: subMenuPopup

                        Popup {
                            id: subMenuPopup
                            objectName: "subMenuPopup"
                            parent: entryButton
                            y: entryButton.height
                            margins: 0

                            Loader {
                                id: subMenuLoader
                                active: subMenuPopup.opened
                                source: "GenericMenu.qml"
                                onLoaded: {
                                    item.vertical = true
                                    item.menuModel = Qt.binding(function() {
                                        return entryButton.entry ? entryButton.entry.subMenus : null
                                    })
                                }
                            }

                            Connections {
                                target: subMenuLoader.item
                                function onEntryTriggered() {
                                    subMenuPopup.close()
                                    genericMenu.entryTriggered()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
