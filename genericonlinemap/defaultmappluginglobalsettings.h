#pragma once

#include <QPointer>

#include "genericonlinemap/mappluginglobalsettings.h"

/// The plugin settings with their defaults and paths taken as they are: what the tile
/// plugin reads when the application handed it no settings object, or when that object
/// is gone (it is deleted at shut-down while engines may still exist).
class DefaultMapPluginGlobalSettings : public MapPluginGlobalSettings
{
    Q_OBJECT
public:
    explicit DefaultMapPluginGlobalSettings(QObject *parent = nullptr);

    /// The process-wide default object, created on first use and kept until exit.
    static DefaultMapPluginGlobalSettings *instance();
    /// The given settings, or the process-wide default object when they are null.
    static MapPluginGlobalSettings *orDefault(const QPointer<MapPluginGlobalSettings> &settings);

    QString convertOfflineMapsPathToFullPath(QString path, bool qmlFormat = false) override;
    QString convertDatabaseCachePathToFullPath(QString path, bool qmlFormat = false) override;
    QString convertMapStylesPathToFullPath(QString path, bool qmlFormat = false) override;
};
