#include "search/osrmroutesearchprovider.h"

#include <QGeoPath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>

#include "genericonlinemap/utils.h"
#include "settings/onlineservicetable.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypoint.h"

namespace {

const QString ROUTE_TYPE_KEY = QStringLiteral("rt");

} // namespace

const QStringList OsrmRouteSearchProvider::ROUTE_TYPES = {QStringLiteral("driving"), QStringLiteral("car"),
                                                          QStringLiteral("bike"), QStringLiteral("foot")};

OsrmRouteSearchProvider::OsrmRouteSearchProvider(QObject *parent)
    : AbstractOnlineRouteSearchProvider(parent)
{
    update_name(QStringLiteral("OSRM"));
    const QVariantMap options = getPluginData();
    m_routeType =
        options.contains(ROUTE_TYPE_KEY) ? options.value(ROUTE_TYPE_KEY).toString() : QStringLiteral("driving");
}

OsrmRouteSearchProvider::~OsrmRouteSearchProvider() = default;

QUrl OsrmRouteSearchProvider::requestUrl(const QList<AbstractWaypoint *> &waypoints) const
{
    QStringList pairs;
    for (const AbstractWaypoint *waypoint : waypoints) {
        const QGeoCoordinate position = waypoint->position();
        pairs << QString::number(position.longitude(), 'f', 6) + QLatin1Char(',')
                     + QString::number(position.latitude(), 'f', 6);
    }
    const QString text = OnlineServiceTable::address(OnlineServiceTable::OS_Osrm) + QLatin1String("/route/v1/")
                         + QString::fromLatin1(QUrl::toPercentEncoding(m_routeType)) + QLatin1Char('/')
                         + pairs.join(QLatin1Char(';'))
                         + QLatin1String("?overview=full&steps=true&geometries=polyline6");
    return QUrl(text, QUrl::TolerantMode);
}

void OsrmRouteSearchProvider::searchAsync(const QList<AbstractWaypoint *> &waypoints)
{
    QNetworkRequest request(requestUrl(waypoints));
    request.setRawHeader("User-Agent", m_userAgent.toUtf8());
    startRequest(request, QByteArray());
}

void OsrmRouteSearchProvider::fillOptionFields(GenericFieldList *fields)
{
    AbstractOnlineRouteSearchProvider::fillOptionFields(fields);
    appendChoiceField(fields, Translator::instance()->strType(), ROUTE_TYPES, &m_routeType, ROUTE_TYPE_KEY);
}

void OsrmRouteSearchProvider::processDownloadedData(QByteArray data)
{
    QList<QGeoCoordinate> path;
    QString message;
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isNull()) {
        reportUnreadableReply();
    } else {
        const QJsonObject root = document.object();
        // A message of the service wins over any route the reply also carries.
        message = root.value(QLatin1String("message")).toVariant().toString();
        if (message.isEmpty()) {
            const QJsonArray routes = root.value(QLatin1String("routes")).toArray();
            if (!routes.isEmpty()) {
                const QJsonValue geometry = routes.first().toObject().value(QLatin1String("geometry"));
                path = decodeGooglePolyline(geometry.toString().toUtf8());
            }
        }
    }
    finishSearch(QGeoPath(path), QList<RoutingInstruction>(), message);
}

#include "moc_osrmroutesearchprovider.cpp"
