#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// The four modal desktop file dialogs, as replaceable function objects. The application
/// manager's file-picker service runs whatever is installed; tests install functions that
/// answer at once, so no test ever waits on a modal dialog. Each function returns an empty
/// result when the user cancels.
struct DesktopFileDialogs {
    /// caption, folder, name filter -> one path
    std::function<QString(const QString &, const QString &, const QString &)> openFile;
    /// caption, folder, name filter -> paths
    std::function<QStringList(const QString &, const QString &, const QString &)> openFiles;
    /// caption, proposed path, name filter -> one path
    std::function<QString(const QString &, const QString &, const QString &)> saveFile;
    /// caption, folder -> one folder (folders only)
    std::function<QString(const QString &, const QString &)> existingDirectory;

    /// The platform's dialogs (QFileDialog, no parent window).
    static DesktopFileDialogs platform();
};
