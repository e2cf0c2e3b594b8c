#pragma once

#include <QObject>

#include "app/desktopfiledialogs.h"

class FilePickerObject;

/// The one root manager of the process, created by the main QML page. File-picker requests
/// that reach its requestFilePicker signal are served with the desktop file dialogs.
class AppManager : public QObject
{
    Q_OBJECT

public:
    explicit AppManager(QObject *parent = nullptr);
    ~AppManager() override;

    /// Shows the desktop dialog that the picker's selection mode asks for and answers with
    /// pickingFinished(paths), once, after the dialog closed (empty when cancelled; at once
    /// and empty for an unknown mode). Writes nothing into the picker and keeps no
    /// reference to it. Uses nothing of an application manager.
    static void showDesktopFilePicker(FilePickerObject *info);

    /// The dialogs that showDesktopFilePicker runs; the platform's until replaced.
    /// Replacing them is for tests.
    static DesktopFileDialogs &desktopFileDialogs();

signals:
    void requestFilePicker(FilePickerObject *info);

private slots:
    void createFilePicker(FilePickerObject *info);
};
