// The main window of the single-window mode: pages open on its own stack view.
MainWindow {
    multiWindow: false
}
