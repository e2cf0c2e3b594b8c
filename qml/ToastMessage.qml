import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "globals"

// A short message near the bottom of its window for `duration` milliseconds (showToast),
// destroys itself afterwards. open() lifts it into the window's overlay, above every page,
// pop-up and dialog; it takes no input. It keeps clear of the dialogs open in its window, so
// that it never lies over their buttons: it moves below or above them where there is room, and
// waits (hidden, its time not running) while there is none. Made like the dialogs: created on
// an item of the window, then opened. When its window closes while its time runs, it moves on
// to the window that nextHost names, or closes without one.
Item {
    id: toast

    property string messageText
    property bool useAlternativeColor: false
    property int duration: 3000
    property bool started: false
    readonly property bool opened: visible

    // The distance to the window's bottom edge and to a dialog.
    readonly property real bottomMargin: 40
    readonly property real gap: 8

    // The item to show in once the window it shows in (the argument) closes: a function that
    // returns an item of another window (the map page's toastHost), or null.
    property var nextHost: null

    signal closed()

    function open() {
        const overlay = toast.Overlay.overlay
        if (overlay)
            parent = overlay
        started = true
        place()
    }

    // Its window closed: on into the next host's window, where it shows for its whole time,
    // else closed.
    function moveOn(leaving) {
        const next = nextHost ? nextHost(leaving) : null
        if (!next || next.Window.window === leaving) {
            close()
            return
        }
        visible = false
        hideTimer.stop()
        forgetFrames()
        parent = next
        open()
    }

    function close() {
        if (!started)
            return
        started = false
        visible = false
        forgetFrames()
        closed()
        destroy()
    }

    // The dialog frames whose moves and size changes place the toast again.
    property var watchedFrames: []
    function watchFrame(frame) {
        if (watchedFrames.indexOf(frame) >= 0)
            return
        watchedFrames.push(frame)
        frame.yChanged.connect(place)
        frame.heightChanged.connect(place)
    }
    function forgetFrames() {
        for (let i = 0; i < watchedFrames.length; ++i) {
            // A frame that went with its dialog has no connections left.
            const frame = watchedFrames[i]
            if (frame && frame.yChanged && frame.heightChanged) {
                frame.yChanged.disconnect(place)
                frame.heightChanged.disconnect(place)
            }
        }
        watchedFrames = []
    }
    Component.onDestruction: forgetFrames()

    // The frames of the open dialogs of this toast's window, in its parent's coordinates.
    function dialogFrames() {
        const frames = []
        const dialogs = GlobalQmlHandler.openDialogs
        for (let i = 0; i < dialogs.length; ++i) {
            const dialog = dialogs[i]
            const frame = dialog && dialog.opened && dialog.contentItem ? dialog.contentItem.parent : null
            if (!frame || frame.Window.window !== toast.Window.window)
                continue
            watchFrame(frame)
            const corner = frame.mapToItem(toast.parent, 0, 0)
            frames.push(Qt.rect(corner.x, corner.y, frame.width, frame.height))
        }
        return frames
    }

    // Its own place when no dialog is in the way, else below or above the dialogs; hidden
    // while neither has room.
    function place() {
        if (!started || !parent)
            return
        const own = parent.height - height - bottomMargin
        const frames = dialogFrames()
        let top = -1
        let bottom = -1
        for (let i = 0; i < frames.length; ++i) {
            top = top < 0 ? frames[i].y : Math.min(top, frames[i].y)
            bottom = Math.max(bottom, frames[i].y + frames[i].height)
        }
        let wanted = own
        if (frames.length > 0 && own < bottom + gap) {
            if (bottom + gap + height <= parent.height - gap)
                wanted = bottom + gap
            else if (top - gap - height >= gap)
                wanted = top - gap - height
            else
                wanted = -1
        }
        if (wanted < 0) {
            visible = false
            hideTimer.stop()
            return
        }
        y = wanted
        if (!visible) {
            visible = true
            hideTimer.restart()
        }
    }

    visible: false
    z: 1000
    width: Math.min(label.implicitWidth + 20, parent ? parent.width - 40 : label.implicitWidth + 20)
    height: label.implicitHeight + 20
    x: parent ? (parent.width - width) / 2 : 0

    onHeightChanged: place()

    // A dialog that opens, closes or changes its size moves the toast (or lets it show).
    Connections {
        target: GlobalQmlHandler
        function onOpenDialogsChanged() { toast.place() }
    }
    Connections {
        target: toast.parent
        function onHeightChanged() { toast.place() }
    }
    Connections {
        target: toast.Window.window
        function onVisibleChanged(visible) {
            if (toast.started && !visible)
                toast.moveOn(toast.Window.window)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: toast.useAlternativeColor ? GlobalQmlHandler.accentColor : GlobalQmlHandler.secondaryColor
        opacity: 0.9
    }

    Label {
        id: label
        x: 10
        y: 10
        width: toast.width - 20
        text: toast.messageText
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
    }

    Timer {
        id: hideTimer
        interval: toast.duration
        onTriggered: toast.close()
    }
}
