#include "platform/location/geotilespec.h"

#include <QSet>
#include <tuple>

GeoTileSpec::GeoTileSpec(const QString &plugin, int mapId, int zoom, int x, int y, int version)
    : m_plugin(plugin)
    , m_mapId(mapId)
    , m_zoom(zoom)
    , m_x(x)
    , m_y(y)
    , m_version(version)
{
}

GeoTileSpec GeoTileSpec::withVersion(int version) const
{
    GeoTileSpec spec(*this);
    spec.m_version = version;
    return spec;
}

GeoTileSpec GeoTileSpec::ancestor(int levels) const
{
    GeoTileSpec spec(*this);
    spec.m_zoom = m_zoom - levels;
    spec.m_x = m_x >> levels;
    spec.m_y = m_y >> levels;
    return spec;
}

QString GeoTileSpec::toString() const
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(m_plugin).arg(m_mapId).arg(m_zoom).arg(m_x).arg(m_y).arg(m_version);
}

bool GeoTileSpec::operator==(const GeoTileSpec &other) const
{
    return m_mapId == other.m_mapId && m_zoom == other.m_zoom && m_x == other.m_x && m_y == other.m_y
           && m_version == other.m_version && m_plugin == other.m_plugin;
}

bool GeoTileSpec::operator<(const GeoTileSpec &other) const
{
    const int byPlugin = m_plugin.compare(other.m_plugin);
    if (byPlugin != 0)
        return byPlugin < 0;
    return std::tie(m_mapId, m_zoom, m_x, m_y, m_version)
           < std::tie(other.m_mapId, other.m_zoom, other.m_x, other.m_y, other.m_version);
}

void GeoTileSpec::registerMetaType()
{
    static const int ids[] = {qRegisterMetaType<GeoTileSpec>("GeoTileSpec"),
                              qRegisterMetaType<QSet<GeoTileSpec>>("QSet<GeoTileSpec>")};
    Q_UNUSED(ids)
}

uint qHash(const GeoTileSpec &spec, uint seed)
{
    const int fields[] = {spec.mapId(), spec.zoom(), spec.x(), spec.y(), spec.version()};
    return qHashBits(fields, sizeof(fields), qHash(spec.plugin(), seed));
}

QDebug operator<<(QDebug debug, const GeoTileSpec &spec)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << spec.toString();
    return debug;
}
