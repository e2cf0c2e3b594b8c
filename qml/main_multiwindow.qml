// The main window of the multi-window mode: pages open in their own desktop windows.
MainWindow {
    multiWindow: true
}
