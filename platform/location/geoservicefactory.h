#pragma once

#include <QString>
#include <QVariantMap>

class GeoTiledMappingEngine;

/// What a tiled-map plugin offers the registry: its name, its version and the creation
/// of mapping engines. Create operations report an error code and text; they return
/// null on failure. The plugin registers one instance with GeoServiceRegistry.
class GeoServiceFactory
{
public:
    enum Error {
        SE_NoError = 0,
        SE_NotSupportedError,
        SE_UnknownParameterError,
        SE_MissingRequiredParameterError,
        SE_ConnectionError,
        SE_LoaderError
    };

    virtual ~GeoServiceFactory() = default;

    virtual QString name() const = 0;
    virtual int version() const = 0;

    /// A new engine without a parent for the parameters (for example {"mapId": "main"}),
    /// or null. *error and *errorString are always written.
    virtual GeoTiledMappingEngine *createMappingEngine(const QVariantMap &parameters, Error *error,
                                                       QString *errorString) const = 0;
};
