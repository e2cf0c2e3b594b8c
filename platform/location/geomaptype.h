#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/location/geocameracapabilities.h"

/// One kind of map an engine offers: style, name, description, flags, the map id that
/// its tile specs carry, the plugin name and its camera capabilities. A plain value.
class GeoMapType
{
public:
    enum MapStyle {
        MS_NoMap = 0,
        MS_StreetMap,
        MS_SatelliteMap,
        MS_TerrainMap,
        MS_HybridMap,
        MS_CustomMap = 100
    };

    GeoMapType() = default;
    GeoMapType(MapStyle style, const QString &name, const QString &description, bool mobile, bool night, int mapId,
               const QString &pluginName, const GeoCameraCapabilities &capabilities,
               const QVariantMap &metadata = QVariantMap());

    MapStyle style() const { return m_style; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    bool mobile() const { return m_mobile; }
    bool night() const { return m_night; }
    int mapId() const { return m_mapId; }
    QString pluginName() const { return m_pluginName; }
    GeoCameraCapabilities cameraCapabilities() const { return m_capabilities; }
    QVariantMap metadata() const { return m_metadata; }

    bool operator==(const GeoMapType &other) const;
    bool operator!=(const GeoMapType &other) const { return !(*this == other); }

private:
    MapStyle m_style = MS_NoMap;
    QString m_name;
    QString m_description;
    bool m_mobile = false;
    bool m_night = false;
    int m_mapId = 0;
    QString m_pluginName;
    GeoCameraCapabilities m_capabilities;
    QVariantMap m_metadata;
};
