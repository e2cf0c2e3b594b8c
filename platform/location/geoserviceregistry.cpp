#include "platform/location/geoserviceregistry.h"

#include <map>

#include "platform/location/geotiledmappingengine.h"

namespace {

std::map<QString, std::unique_ptr<GeoServiceFactory>> &factories()
{
    static std::map<QString, std::unique_ptr<GeoServiceFactory>> table;
    return table;
}

} // namespace

bool GeoServiceRegistry::registerFactory(std::unique_ptr<GeoServiceFactory> factory)
{
    if (!factory || factory->name().isEmpty())
        return false;
    auto &table = factories();
    const QString name = factory->name();
    const auto existing = table.find(name);
    if (existing != table.end() && existing->second->version() >= factory->version())
        return false;
    table[name] = std::move(factory);
    return true;
}

void GeoServiceRegistry::unregisterFactory(const QString &name)
{
    factories().erase(name);
}

bool GeoServiceRegistry::hasFactory(const QString &name)
{
    return factories().count(name) > 0;
}

QStringList GeoServiceRegistry::factoryNames()
{
    QStringList names;
    for (const auto &entry : factories())
        names << entry.first;
    return names;
}

int GeoServiceRegistry::factoryVersion(const QString &name)
{
    const auto found = factories().find(name);
    return found == factories().end() ? -1 : found->second->version();
}

GeoTiledMappingEngine *GeoServiceRegistry::createMappingEngine(const QString &name, const QVariantMap &parameters,
                                                               GeoServiceFactory::Error *error, QString *errorString)
{
    GeoServiceFactory::Error localError = GeoServiceFactory::SE_NoError;
    QString localText;
    GeoTiledMappingEngine *engine = nullptr;
    const auto found = factories().find(name);
    if (found == factories().end()) {
        localError = GeoServiceFactory::SE_NotSupportedError;
        localText = QStringLiteral("No tiled-map plugin named \"%1\"").arg(name);
    } else {
        engine = found->second->createMappingEngine(parameters, &localError, &localText);
        if (engine && localError != GeoServiceFactory::SE_NoError) {
            delete engine;
            engine = nullptr;
        }
        if (engine) {
            engine->setPluginName(name);
            engine->setParameters(parameters);
        } else if (localError == GeoServiceFactory::SE_NoError) {
            localError = GeoServiceFactory::SE_LoaderError;
            localText = QStringLiteral("Plugin \"%1\" created no mapping engine").arg(name);
        }
    }
    if (error)
        *error = localError;
    if (errorString)
        *errorString = localText;
    return engine;
}
