// Parses a large OSRM reply (a polyline6 geometry of 50,000 points) and a large MapQuest reply
// (50,000 shape pairs, 1,000 manoeuvres) through the providers' reply handlers, side by side with
// the bare work on the same bodies: QJsonDocument::fromJson plus decodeGooglePolyline for OSRM,
// QJsonDocument::fromJson for MapQuest, and for MapQuest also the parse plus the shape's
// coordinates. Prints the times and ratios (goals: within 1.3x of the bare work, under 20 ms
// for OSRM and 30 ms for MapQuest).
// Usage: bench_routesearchreplies [point count]   (default 50000)

#include <QCoreApplication>
#include <QGeoPath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>
#include <QtMath>

#include "bench/waypoints/fastestrun.h"
#include "genericonlinemap/utils.h"
#include "search/mapquestroutesearchprovider.h"
#include "search/osrmroutesearchprovider.h"
#include "settings/globalsettings.h"
#include "tests/search/polylineencoder.h"

namespace {

constexpr int ROUNDS = 31;
constexpr int MANEUVERS = 1000;

// A winding route across the Alps, one point about every 20 metres.
QList<QGeoCoordinate> routePoints(int count)
{
    QList<QGeoCoordinate> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << QGeoCoordinate(46.0 + i * 0.00018, 7.0 + i * 0.0001 + 0.01 * qSin(i / 50.0));
    return points;
}

QByteArray osrmReply(const QList<QGeoCoordinate> &points)
{
    const QJsonObject route{
        {"geometry", QString::fromLatin1(encodePolyline6(points))}, {"distance", 1.0e6}, {"duration", 3.6e4}};
    return QJsonDocument(QJsonObject{{"code", "Ok"}, {"routes", QJsonArray{route}}}).toJson(QJsonDocument::Compact);
}

QByteArray mapQuestReply(const QList<QGeoCoordinate> &points)
{
    QJsonArray shape;
    for (const QGeoCoordinate &point : points)
        shape << point.latitude() << point.longitude();
    QJsonArray maneuvers;
    for (int i = 0; i < MANEUVERS; ++i) {
        const QGeoCoordinate &at = points.at(i * points.size() / MANEUVERS);
        maneuvers << QJsonObject{{"distance", 0.75 + i * 0.001},
                                 {"narrative", QStringLiteral("Turn left onto Trail %1.").arg(i)},
                                 {"iconUrl", "https://content.mapquest.com/mqsite/turnsigns/rs_left_sm.gif"},
                                 {"startPoint", QJsonObject{{"lat", at.latitude()}, {"lng", at.longitude()}}}};
    }
    const QJsonObject route{{"shape", QJsonObject{{"shapePoints", shape}}},
                            {"legs", QJsonArray{QJsonObject{{"maneuvers", maneuvers}}}}};
    return QJsonDocument(
               QJsonObject{{"info", QJsonObject{{"statuscode", 0}, {"messages", QJsonArray()}}}, {"route", route}})
        .toJson(QJsonDocument::Compact);
}

// The providers with their reply handlers reachable.
class OsrmBench : public OsrmRouteSearchProvider
{
public:
    using OsrmRouteSearchProvider::processDownloadedData;
};

class MapQuestBench : public MapQuestRouteSearchProvider
{
public:
    using MapQuestRouteSearchProvider::processDownloadedData;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    QTextStream out(stdout);
    const int count = argc > 1 ? qMax(2, QByteArray(argv[1]).toInt()) : 50000;
    const QList<QGeoCoordinate> points = routePoints(count);

    const QByteArray osrm = osrmReply(points);
    OsrmBench osrmProvider;
    int osrmPoints = 0;
    QObject::connect(&osrmProvider, &AbstractOnlineRouteSearchProvider::searchFinished,
                     [&osrmPoints](const QGeoPath &path) { osrmPoints = path.size(); });
    const double osrmTime = fastestRun(
        ROUNDS, [] {}, [&] { osrmProvider.processDownloadedData(osrm); });
    int barePoints = 0;
    const double osrmBare = fastestRun(
        ROUNDS, [] {},
        [&] {
            const QJsonDocument document = QJsonDocument::fromJson(osrm);
            const QJsonValue geometry =
                document.object().value("routes").toArray().first().toObject().value("geometry");
            barePoints = decodeGooglePolyline(geometry.toString().toUtf8()).size();
        });

    const QByteArray mapQuest = mapQuestReply(points);
    MapQuestBench mapQuestProvider;
    int mapQuestPoints = 0;
    int mapQuestInstructions = 0;
    QObject::connect(&mapQuestProvider, &AbstractOnlineRouteSearchProvider::searchFinished,
                     [&](const QGeoPath &path, const QList<RoutingInstruction> &instructions) {
                         mapQuestPoints = path.size();
                         mapQuestInstructions = instructions.size();
                     });
    const double mapQuestTime = fastestRun(
        ROUNDS, [] {}, [&] { mapQuestProvider.processDownloadedData(mapQuest); });
    int bareObjects = 0;
    const double mapQuestBare = fastestRun(
        ROUNDS, [] {}, [&] { bareObjects = QJsonDocument::fromJson(mapQuest).object().size(); });
    // The parse plus the coordinates of the shape: each QGeoCoordinate is a heap allocation of
    // its own, which a path of QGeoCoordinates cannot avoid.
    int shapePoints = 0;
    const double mapQuestShape = fastestRun(
        ROUNDS, [] {},
        [&] {
            const QJsonArray shape = QJsonDocument::fromJson(mapQuest)
                                         .object()
                                         .value("route")
                                         .toObject()
                                         .value("shape")
                                         .toObject()
                                         .value("shapePoints")
                                         .toArray();
            QList<QGeoCoordinate> path;
            path.reserve(shape.size() / 2);
            for (int i = 0; i + 1 < shape.size(); i += 2)
                path.append(QGeoCoordinate(shape.at(i).toDouble(), shape.at(i + 1).toDouble()));
            shapePoints = path.size();
        });

    out << "OSRM reply, " << osrm.size() << " bytes, " << osrmPoints << " points (bare " << barePoints << "):\n"
        << "  provider " << osrmTime << " ms, bare " << osrmBare << " ms, ratio " << osrmTime / osrmBare
        << " (goal <= 1.3, provider < 20 ms)\n";
    out << "MapQuest reply, " << mapQuest.size() << " bytes, " << mapQuestPoints << " points, " << mapQuestInstructions
        << " instructions (bare objects " << bareObjects << "):\n"
        << "  provider " << mapQuestTime << " ms, bare " << mapQuestBare << " ms, ratio " << mapQuestTime / mapQuestBare
        << " (goal <= 1.3, provider < 30 ms)\n"
        << "  bare parse plus " << shapePoints << " shape coordinates " << mapQuestShape << " ms, ratio "
        << mapQuestTime / mapQuestShape << "\n";
    return osrmPoints == count && mapQuestPoints == count && mapQuestInstructions == MANEUVERS ? 0 : 1;
}
