#include "platform/location/geomaptype.h"

GeoMapType::GeoMapType(MapStyle style, const QString &name, const QString &description, bool mobile, bool night,
                       int mapId, const QString &pluginName, const GeoCameraCapabilities &capabilities,
                       const QVariantMap &metadata)
    : m_style(style)
    , m_name(name)
    , m_description(description)
    , m_mobile(mobile)
    , m_night(night)
    , m_mapId(mapId)
    , m_pluginName(pluginName)
    , m_capabilities(capabilities)
    , m_metadata(metadata)
{
}

bool GeoMapType::operator==(const GeoMapType &other) const
{
    return m_style == other.m_style && m_name == other.m_name && m_description == other.m_description
           && m_mobile == other.m_mobile && m_night == other.m_night && m_mapId == other.m_mapId
           && m_pluginName == other.m_pluginName && m_capabilities == other.m_capabilities
           && m_metadata == other.m_metadata;
}
