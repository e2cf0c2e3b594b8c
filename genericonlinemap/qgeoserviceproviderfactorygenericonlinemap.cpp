#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"

#include <QJsonArray>

#include <memory>

#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "platform/location/geoserviceregistry.h"

const char *const QGeoServiceProviderFactoryGenericOnlineMap::PLUGIN_NAME = "genericonlinemap";

QString QGeoServiceProviderFactoryGenericOnlineMap::name() const
{
    return QString::fromLatin1(PLUGIN_NAME);
}

int QGeoServiceProviderFactoryGenericOnlineMap::version() const
{
    return PLUGIN_VERSION;
}

GeoTiledMappingEngine *QGeoServiceProviderFactoryGenericOnlineMap::createMappingEngine(const QVariantMap &parameters,
                                                                                       Error *error,
                                                                                       QString *errorString) const
{
    return new QGeoTiledMappingManagerEngineGenericOnlineMap(parameters, error, errorString);
}

QJsonObject QGeoServiceProviderFactoryGenericOnlineMap::metaData()
{
    return QJsonObject{
        {QStringLiteral("Keys"), QJsonArray{QString::fromLatin1(PLUGIN_NAME)}},
        {QStringLiteral("Provider"), QString::fromLatin1(PLUGIN_NAME)},
        {QStringLiteral("Version"), PLUGIN_VERSION},
        {QStringLiteral("Experimental"), false},
        {QStringLiteral("Features"), QJsonArray{QStringLiteral("OnlineMappingFeature")}},
    };
}

bool registerGenericOnlineMapPlugin()
{
    return GeoServiceRegistry::registerFactory(std::make_unique<QGeoServiceProviderFactoryGenericOnlineMap>());
}
