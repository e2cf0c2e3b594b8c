// Frame of every dialog in multi-window mode: as in single-window mode, but wider, since
// desktop windows are larger.
import ".."

DialogFrame {
    width: Math.min(parent ? parent.width * 0.9 : 600, 640)
}
