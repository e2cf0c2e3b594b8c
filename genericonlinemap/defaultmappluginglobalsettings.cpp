#include "genericonlinemap/defaultmappluginglobalsettings.h"

DefaultMapPluginGlobalSettings::DefaultMapPluginGlobalSettings(QObject *parent)
    : MapPluginGlobalSettings(parent)
{
}

DefaultMapPluginGlobalSettings *DefaultMapPluginGlobalSettings::instance()
{
    // Never deleted: plugin objects may read it until the very end of the process.
    static DefaultMapPluginGlobalSettings *const defaults = new DefaultMapPluginGlobalSettings;
    return defaults;
}

MapPluginGlobalSettings *DefaultMapPluginGlobalSettings::orDefault(const QPointer<MapPluginGlobalSettings> &settings)
{
    MapPluginGlobalSettings *current = settings.data();
    return current ? current : instance();
}

QString DefaultMapPluginGlobalSettings::convertOfflineMapsPathToFullPath(QString path, bool qmlFormat)
{
    Q_UNUSED(qmlFormat)
    return path;
}

QString DefaultMapPluginGlobalSettings::convertDatabaseCachePathToFullPath(QString path, bool qmlFormat)
{
    Q_UNUSED(qmlFormat)
    return path;
}

QString DefaultMapPluginGlobalSettings::convertMapStylesPathToFullPath(QString path, bool qmlFormat)
{
    Q_UNUSED(qmlFormat)
    return path;
}

#include "moc_defaultmappluginglobalsettings.cpp"
