#include "app/appmanager.h"

#include <QDir>
#include <QPointer>
#include <QStringList>

#include "app/filepickerobject.h"

AppManager::AppManager(QObject *parent)
    : QObject(parent)
{
    connect(this, &AppManager::requestFilePicker, this, &AppManager::createFilePicker);
}

AppManager::~AppManager() = default;

DesktopFileDialogs &AppManager::desktopFileDialogs()
{
    static DesktopFileDialogs dialogs = DesktopFileDialogs::platform();
    return dialogs;
}

void AppManager::createFilePicker(FilePickerObject *info)
{
    showDesktopFilePicker(info);
}

void AppManager::showDesktopFilePicker(FilePickerObject *info)
{
    if (!info)
        return;
    const QPointer<FilePickerObject> guard(info);
    const DesktopFileDialogs &dialogs = desktopFileDialogs();
    const QString filter = FilePickerObject::toNameFilters(info);
    QStringList result;
    QString answer;
    switch (info->selectionMode()) {
    case FilePickerObject::FSM_Single:
        if (dialogs.openFile)
            answer = dialogs.openFile(info->title(), info->startPath(), filter);
        break;
    case FilePickerObject::FSM_Multi:
        if (dialogs.openFiles)
            result = dialogs.openFiles(info->title(), info->startPath(), filter);
        break;
    case FilePickerObject::FSM_Save:
        if (dialogs.saveFile)
            answer = dialogs.saveFile(info->title(),
                                      info->startPath() + QDir::separator() + info->suggestedFilename(), filter);
        break;
    case FilePickerObject::FSM_Dir:
        if (dialogs.existingDirectory)
            answer = dialogs.existingDirectory(info->title(), info->startPath());
        break;
    }
    if (!answer.isEmpty())
        result.append(answer);
    // The dialog ran a nested event loop; the picker may have been deleted meanwhile.
    if (guard)
        emit guard->pickingFinished(result);
}
