// Frame of every dialog: a modal dialog centred over the window, answering the keyboard.
DialogFrame {
    width: Math.min(parent ? parent.width * 0.9 : 400, 480)
}
