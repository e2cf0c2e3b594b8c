// Coordinate conversions per second: a track of 100,000 points converted for display
// through CoordinateProjection, against proj_trans_generic on the same arrays.
// Goal: CoordinateProjection within 2x of the direct call. Exits 1 when it is not.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTextStream>
#include <QVector>

#include <proj.h>
#include <proj_experimental.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"

namespace {

constexpr int POINTS = 100000;
constexpr int ROUNDS = 7;
const QString PROJECTION = QStringLiteral("EPSG:2056");

struct Track {
    QVector<double> lat;
    QVector<double> lon;
    QVector<double> alt;
};

// A deterministic wandering track across Switzerland.
Track makeTrack()
{
    Track track;
    track.lat.resize(POINTS);
    track.lon.resize(POINTS);
    track.alt.resize(POINTS);
    for (int i = 0; i < POINTS; ++i) {
        const double t = double(i) / POINTS;
        track.lat[i] = 46.2 + 1.3 * t + 0.05 * std::sin(t * 97.0);
        track.lon[i] = 6.5 + 3.5 * t + 0.05 * std::cos(t * 61.0);
        track.alt[i] = 400.0 + 1500.0 * std::sin(t * 13.0) * std::sin(t * 13.0);
    }
    return track;
}

// Best of ROUNDS, in seconds.
template<typename F>
double bestTime(F run)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

PJ *createDirect(PJ_CONTEXT *ctx, const QString &definition)
{
    QString text = definition;
    text.chop(2); // the list's trailing "<>"
    PJ *target = proj_create(ctx, (text.trimmed() + QStringLiteral(" +type=crs")).toUtf8().constData());
    PJ *wgs84 = proj_create(ctx, "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs +type=crs");
    PJ *target3D = proj_crs_promote_to_3D(ctx, nullptr, target);
    PJ *wgs843D = proj_crs_promote_to_3D(ctx, nullptr, wgs84);
    PJ *operation = proj_create_crs_to_crs_from_pj(ctx, wgs843D, target3D, nullptr, nullptr);
    PJ *result = operation ? proj_normalize_for_visualization(ctx, operation) : nullptr;
    for (PJ *pj : {target, wgs84, target3D, wgs843D, operation}) {
        if (pj)
            proj_destroy(pj);
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);

    GlobalSettings::instance()->set_coordinateProjection(PROJECTION);
    CoordinateProjection projection;
    if (projection.coordinateType() != CoordinateProjection::CT_Cartesian) {
        out << "cannot choose " << PROJECTION << "\n";
        return 2;
    }

    const Track track = makeTrack();

    QVector<Point3D> points(POINTS);
    const double throughProjection = bestTime([&] {
        for (int i = 0; i < POINTS; ++i)
            points[i] = projection.convertFromWGS84(track.lat[i], track.lon[i], track.alt[i]);
    });

    QVector<QString> texts(POINTS);
    const double throughText = bestTime([&] {
                                   for (int i = 0; i < POINTS; i += 10)
                                       texts[i] = projection.convertGeoCoordinateToString(
                                           QGeoCoordinate(track.lat[i], track.lon[i], track.alt[i]));
                               })
                               * 10;

    PJ_CONTEXT *ctx = proj_context_create();
    PJ *direct = createDirect(ctx, CoordinateProjection::getEpsgProjections().value(PROJECTION).definition);
    if (!direct) {
        out << "PROJ cannot create " << PROJECTION << "\n";
        return 2;
    }
    QVector<double> x(POINTS);
    QVector<double> y(POINTS);
    const double throughProj = bestTime([&] {
        std::copy(track.lon.cbegin(), track.lon.cend(), x.begin());
        std::copy(track.lat.cbegin(), track.lat.cend(), y.begin());
        proj_trans_generic(direct, PJ_FWD, x.data(), sizeof(double), POINTS, y.data(), sizeof(double), POINTS, nullptr,
                           0, 0, nullptr, 0, 0);
    });

    double largestDifference = 0.0;
    for (int i = 0; i < POINTS; ++i) {
        largestDifference =
            std::max({largestDifference, std::abs(points[i].x() - x[i]), std::abs(points[i].y() - y[i])});
    }
    proj_destroy(direct);
    proj_context_destroy(ctx);

    const double ratio = throughProjection / throughProj;
    out << "points: " << POINTS << " (" << PROJECTION << "), best of " << ROUNDS << " rounds\n";
    out << "CoordinateProjection::convertFromWGS84:  " << qRound64(POINTS / throughProjection) << " points/s\n";
    out << "proj_trans_generic:                      " << qRound64(POINTS / throughProj) << " points/s\n";
    out << "CoordinateProjection::convertGeoCoordinateToString: " << qRound64(POINTS / throughText) << " texts/s\n";
    out << "largest difference: " << largestDifference << " m\n";
    out << "ratio: " << QString::number(ratio, 'f', 2) << " (goal: at most 2.00)\n";
    return ratio <= 2.0 && largestDifference < 1e-6 ? 0 : 1;
}
