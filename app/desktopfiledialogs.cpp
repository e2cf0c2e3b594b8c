#include "app/desktopfiledialogs.h"

#include <QFileDialog>

DesktopFileDialogs DesktopFileDialogs::platform()
{
    DesktopFileDialogs dialogs;
    dialogs.openFile = [](const QString &caption, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
    };
    dialogs.openFiles = [](const QString &caption, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileNames(nullptr, caption, folder, filter);
    };
    dialogs.saveFile = [](const QString &caption, const QString &path, const QString &filter) {
        return QFileDialog::getSaveFileName(nullptr, caption, path, filter);
    };
    dialogs.existingDirectory = [](const QString &caption, const QString &folder) {
        return QFileDialog::getExistingDirectory(nullptr, caption, folder, QFileDialog::ShowDirsOnly);
    };
    return dialogs;
}
