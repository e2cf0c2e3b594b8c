#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

#include "platform/location/geoservicefactory.h"

class GeoTiledMappingEngine;

/// The process-wide table of tiled-map plugins, by name.
///
/// A plugin registers its factory once, from its start-up hook (a static library's
/// unreferenced initialiser is dropped by the linker, so the program calls the plugin's
/// registration function). A map item asks for an engine by plugin name and parameters.
/// GUI thread only.
class GeoServiceRegistry
{
public:
    /// Registers the factory under its name(); a second factory of the same name replaces
    /// the first only when its version() is higher. Returns whether it was taken.
    static bool registerFactory(std::unique_ptr<GeoServiceFactory> factory);
    /// Removes the factory of that name (tests).
    static void unregisterFactory(const QString &name);
    static bool hasFactory(const QString &name);
    static QStringList factoryNames();
    /// The factory's version, -1 when there is none.
    static int factoryVersion(const QString &name);

    /// A new engine of the named plugin without a parent; its pluginName() and parameters()
    /// are set. Null with SE_NotSupportedError when no such plugin is registered.
    static GeoTiledMappingEngine *createMappingEngine(const QString &name, const QVariantMap &parameters,
                                                      GeoServiceFactory::Error *error = nullptr,
                                                      QString *errorString = nullptr);
};
