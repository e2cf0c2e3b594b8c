#pragma once

#include <QDebug>
#include <QHash>
#include <QMetaType>
#include <QString>

/// The value key of one map tile: plugin name, map id, zoom, x, y and tile version.
///
/// Copied into every request and queued signal; it never refers to a live object.
/// Default: every field -1 (plugin empty) except the map id, which is 0.
class GeoTileSpec
{
public:
    GeoTileSpec() = default;
    GeoTileSpec(const QString &plugin, int mapId, int zoom, int x, int y, int version = -1);

    QString plugin() const { return m_plugin; }
    void setPlugin(const QString &plugin) { m_plugin = plugin; }
    int mapId() const { return m_mapId; }
    void setMapId(int mapId) { m_mapId = mapId; }
    int zoom() const { return m_zoom; }
    void setZoom(int zoom) { m_zoom = zoom; }
    int x() const { return m_x; }
    void setX(int x) { m_x = x; }
    int y() const { return m_y; }
    void setY(int y) { m_y = y; }
    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }

    /// The same tile with another version.
    GeoTileSpec withVersion(int version) const;
    /// The tile of zoom() - levels that covers this one (levels >= 0, at most zoom()).
    GeoTileSpec ancestor(int levels) const;

    /// "plugin mapId zoom x y version", the fields separated by single spaces.
    QString toString() const;

    bool operator==(const GeoTileSpec &other) const;
    bool operator!=(const GeoTileSpec &other) const { return !(*this == other); }
    /// Orders by plugin, map id, zoom, x, y, then version.
    bool operator<(const GeoTileSpec &other) const;

    /// Registers the meta type once; call before using the spec in queued connections.
    static void registerMetaType();

private:
    QString m_plugin;
    int m_mapId = 0;
    int m_zoom = -1;
    int m_x = -1;
    int m_y = -1;
    int m_version = -1;
};

uint qHash(const GeoTileSpec &spec, uint seed = 0);
QDebug operator<<(QDebug debug, const GeoTileSpec &spec);

Q_DECLARE_METATYPE(GeoTileSpec)
