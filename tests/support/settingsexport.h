#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "settings/globalsettings.h"
#include "settings/settingsexportfile.h"

// Header-only, for tests that link the settings library.

/// Writes the settings export of settings to path and returns the bytes of the written file;
/// empty, with the reason in *error, when it could not be written or read back.
inline QByteArray writtenSettingsExport(GlobalSettings *settings, const QString &path, QString *error)
{
    if (!SettingsExportFile::write(settings, path, error))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return QByteArray();
    }
    return file.readAll();
}
