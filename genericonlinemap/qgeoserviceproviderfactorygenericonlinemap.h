#pragma once

#include <QJsonObject>

#include "platform/location/geoservicefactory.h"

/// The factory of the "genericonlinemap" plugin (version 100): makes one
/// QGeoTiledMappingManagerEngineGenericOnlineMap per map item. It offers mapping only and
/// holds no state.
class QGeoServiceProviderFactoryGenericOnlineMap : public GeoServiceFactory
{
public:
    static const char *const PLUGIN_NAME;
    static constexpr int PLUGIN_VERSION = 100;

    QString name() const override;
    int version() const override;
    GeoTiledMappingEngine *createMappingEngine(const QVariantMap &parameters, Error *error,
                                               QString *errorString) const override;

    /// The plugin's description: provider, version, features.
    static QJsonObject metaData();
};

/// Registers the plugin with GeoServiceRegistry; start-up calls it once (static libraries
/// drop unreferenced initialisers, so nothing registers by itself). Returns whether it was taken.
bool registerGenericOnlineMapPlugin();
