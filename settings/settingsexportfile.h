#pragma once

#include <QString>

class GlobalSettings;

/// The settings export file (".vds"): the indented UTF-8 JSON text of
/// GlobalSettings::toVariantMap(), for manual backups. Both directions remember the folder
/// of the file in lastAppDatabaseExportPath, also when they then fail; they report
/// failures by their result and an error text and show nothing themselves.
class SettingsExportFile
{
public:
    /// The suffix the export's file picker offers.
    static const char *const FILE_PATTERN;

    /// Writes the settings into the file through a FileWriter: an earlier file is replaced only
    /// when every byte was written; on failure errorText names the file and the cause.
    static bool write(GlobalSettings *settings, const QString &path, QString *errorText = nullptr);
    /// Reads the file and applies its settings. A file that is not one JSON document with an
    /// object root holding a "settings" object, a file above 4 MiB or one holding a text (value
    /// or member name, at any depth) longer than 64 Ki characters changes nothing and is an error.
    static bool read(GlobalSettings *settings, const QString &path, QString *errorText = nullptr);
};
