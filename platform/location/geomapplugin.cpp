#include "platform/location/geomapplugin.h"

#include "platform/location/geoserviceregistry.h"

GeoMapPlugin::GeoMapPlugin(QObject *parent)
    : QObject(parent)
{
}

void GeoMapPlugin::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(name);
}

void GeoMapPlugin::setParameters(const QVariantMap &parameters)
{
    if (parameters == m_parameters)
        return;
    m_parameters = parameters;
    emit parametersChanged(parameters);
}

bool GeoMapPlugin::isAvailable() const
{
    return GeoServiceRegistry::hasFactory(m_name);
}

#include "moc_geomapplugin.cpp"
