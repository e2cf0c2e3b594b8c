#include "search/trackroutingprovider.h"

#include "search/geokdtreedistancemetric.h"
#include "search/qkdtree.h"
#include "search/routingkdtreenode.h"
#include "search/routinginstruction.h"
#include "search/trackpointkdtreenode.h"
#include "search/waypointkdtreenode.h"
#include "settings/globalsettings.h"
#include "settings/units/abstractdistanceunitadapter.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypoint.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString KEY_WAYPOINT = QStringLiteral("t_wp");
const QString KEY_WAYPOINT_DISTANCE = QStringLiteral("t_wpdist");
const QString KEY_WAYPOINT_COUNT = QStringLiteral("t_wpcnt");
const QString KEY_WAYPOINT_TEXT = QStringLiteral("t_wptxt");
const QString KEY_WAYPOINT_USE_SOUND = QStringLiteral("t_wpusesnd");
const QString KEY_WAYPOINT_SOUND = QStringLiteral("t_wpsndfile");
const QString KEY_CORRIDOR = QStringLiteral("t_cor");
const QString KEY_CORRIDOR_TEXT = QStringLiteral("t_cortxt");
const QString KEY_CORRIDOR_USE_SOUND = QStringLiteral("t_corusesnd");
const QString KEY_CORRIDOR_SOUND = QStringLiteral("t_corsndfile");
const QString KEY_CORRIDOR_INTERVAL = QStringLiteral("t_coralertint");
const QString KEY_CORRIDOR_FROM = QStringLiteral("t_corfrom");
const QString KEY_CORRIDOR_TO = QStringLiteral("t_corto");
const QString KEY_TURN = QStringLiteral("t_rt");
const QString KEY_TURN_USE_SOUND = QStringLiteral("t_rtusesnd");
const QString KEY_TURN_TEXT_LEFT = QStringLiteral("t_rttextleft");
const QString KEY_TURN_TEXT_RIGHT = QStringLiteral("t_rttextright");
const QString KEY_TURN_SOUND_LEFT = QStringLiteral("t_rtsndfileleft");
const QString KEY_TURN_SOUND_RIGHT = QStringLiteral("t_rtsndfileright");
const QString KEY_TURN_DISTANCE = QStringLiteral("t_rtalertdist");
const QString KEY_TURN_ANGLE = QStringLiteral("t_rtangle");

// The limits of the settings form. Distances are entered in the display unit from 10 to
// 10000, so a stored distance may lie between 10 feet (3 m) and 10000 m.
constexpr int MIN_DISTANCE_METRES = 3;
constexpr int MAX_DISTANCE_METRES = 10000;
constexpr int MIN_COUNT = 0;
constexpr int MAX_COUNT = 1000;
constexpr int MIN_INTERVAL_SECONDS = 10;
constexpr int MAX_INTERVAL_SECONDS = 10000;
constexpr int MIN_ANGLE_DEGREES = 10;
constexpr int MAX_ANGLE_DEGREES = 80;

std::unique_ptr<QKDTree> makeTree()
{
    return std::make_unique<QKDTree>(2, true, new GeoKDTreeDistanceMetric);
}

/// A total order (latitude, then longitude) that agrees with "both coordinates greater".
bool coordinateLess(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    if (a.latitude() != b.latitude())
        return a.latitude() < b.latitude();
    return a.longitude() < b.longitude();
}

void readBool(const QVariantMap &map, const QString &key, bool *value)
{
    if (map.contains(key))
        *value = map.value(key).toBool();
}

void readInt(const QVariantMap &map, const QString &key, int minimum, int maximum, int *value)
{
    if (map.contains(key))
        *value = std::clamp(map.value(key).toInt(), minimum, maximum);
}

/// The angle in degrees, in [0, 360), from the direction C to P to the direction C to N in a
/// plane around C: 180 on a straight line, below it when N lies to the right of P to C.
double bendAngle(const QGeoCoordinate &p, const QGeoCoordinate &c, const QGeoCoordinate &n)
{
    const auto direction = [&c](const QGeoCoordinate &q) {
        const double meanLat = qDegreesToRadians((q.latitude() + c.latitude()) / 2.0);
        const double x = qDegreesToRadians(q.longitude() - c.longitude()) * std::cos(meanLat);
        const double y = qDegreesToRadians(q.latitude() - c.latitude());
        return std::atan2(y, x);
    };
    const double a1 = direction(p);
    double a2 = direction(n);
    if (a1 > a2)
        a2 += 2.0 * M_PI;
    return qRadiansToDegrees(a2 - a1);
}

} // namespace

TrackRoutingProvider::TrackRoutingProvider(QObject *parent)
    : AbstractRoutingProvider(ST_TrackRoutingProvider, QStringLiteral("TrackRoutingProvider"), parent)
    , m_clock([]() { return QDateTime::currentMSecsSinceEpoch(); })
{
}

TrackRoutingProvider::~TrackRoutingProvider()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_pointsConnections))
        disconnect(connection);
    m_lastAnnouncedTurn = nullptr;
    m_waypointTree.reset();
    m_trackPointTree.reset();
    m_turnTree.reset();
}

AbstractDatabaseStorageItem *TrackRoutingProvider::createInstance()
{
    return new TrackRoutingProvider;
}

void TrackRoutingProvider::initialize()
{
    AbstractRoutingProvider::initialize();
    resetDefaults();
    m_useRouteInstructions = false;
    m_waypointTree = makeTree();
    m_trackPointTree = makeTree();
    m_turnTree = makeTree();
}

void TrackRoutingProvider::resetDefaults()
{
    const Translator *texts = Translator::instance();
    m_waypointAlerts = true;
    m_waypointDistance = 200;
    m_waypointMaxCount = 1;
    m_waypointText = texts->strSpeak_CloseToWaypoint();
    m_waypointUseSound = false;
    m_corridorAlerts = true;
    m_corridorText = texts->strSpeak_CorridorLeft();
    m_corridorUseSound = false;
    m_corridorAlertInterval = 10;
    m_corridorFrom = 100;
    m_corridorTo = 1000;
    m_turnAlerts = false;
    m_turnUseSound = false;
    m_turnTextLeft = texts->strSpeak_TurnLeft();
    m_turnTextRight = texts->strSpeak_TurnRight();
    m_turnAlertDistance = 200;
    m_turnAngle = 45;
}

void TrackRoutingProvider::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([]() { return QDateTime::currentMSecsSinceEpoch(); });
}

QString TrackRoutingProvider::readStoredText(const QVariantMap &map, const QString &key, const QString &current) const
{
    if (!map.contains(key))
        return current;
    const QString text = map.value(key).toString();
    return text.size() > MAX_STORED_TEXT_LENGTH ? QString() : text;
}

QString TrackRoutingProvider::readStoredSoundFile(const QVariantMap &map, const QString &key,
                                                  const QString &current) const
{
    if (!map.contains(key))
        return current;
    const QString stored = map.value(key).toString();
    const QString path = settings() ? settings()->toAbsolutePath(stored) : stored;
    // A sound that is no longer there, or a path that names no file, plays nothing.
    return path.isEmpty() || QFileInfo(path).isFile() ? path : QString();
}

void TrackRoutingProvider::loadFromMap(const QVariantMap &map)
{
    AbstractRoutingProvider::loadFromMap(map);

    readBool(map, KEY_WAYPOINT, &m_waypointAlerts);
    readInt(map, KEY_WAYPOINT_DISTANCE, MIN_DISTANCE_METRES, MAX_DISTANCE_METRES, &m_waypointDistance);
    readInt(map, KEY_WAYPOINT_COUNT, MIN_COUNT, MAX_COUNT, &m_waypointMaxCount);
    m_waypointText = readStoredText(map, KEY_WAYPOINT_TEXT, m_waypointText);
    readBool(map, KEY_WAYPOINT_USE_SOUND, &m_waypointUseSound);
    m_waypointSoundFile = readStoredSoundFile(map, KEY_WAYPOINT_SOUND, m_waypointSoundFile);
    readBool(map, KEY_CORRIDOR, &m_corridorAlerts);
    m_corridorText = readStoredText(map, KEY_CORRIDOR_TEXT, m_corridorText);
    readBool(map, KEY_CORRIDOR_USE_SOUND, &m_corridorUseSound);
    m_corridorSoundFile = readStoredSoundFile(map, KEY_CORRIDOR_SOUND, m_corridorSoundFile);
    readInt(map, KEY_CORRIDOR_INTERVAL, MIN_INTERVAL_SECONDS, MAX_INTERVAL_SECONDS, &m_corridorAlertInterval);
    readInt(map, KEY_CORRIDOR_FROM, MIN_DISTANCE_METRES, MAX_DISTANCE_METRES, &m_corridorFrom);
    readInt(map, KEY_CORRIDOR_TO, MIN_DISTANCE_METRES, MAX_DISTANCE_METRES, &m_corridorTo);
    readBool(map, KEY_TURN, &m_turnAlerts);
    readBool(map, KEY_TURN_USE_SOUND, &m_turnUseSound);
    m_turnTextLeft = readStoredText(map, KEY_TURN_TEXT_LEFT, m_turnTextLeft);
    m_turnTextRight = readStoredText(map, KEY_TURN_TEXT_RIGHT, m_turnTextRight);
    m_turnSoundFileLeft = readStoredSoundFile(map, KEY_TURN_SOUND_LEFT, m_turnSoundFileLeft);
    m_turnSoundFileRight = readStoredSoundFile(map, KEY_TURN_SOUND_RIGHT, m_turnSoundFileRight);
    readInt(map, KEY_TURN_DISTANCE, MIN_DISTANCE_METRES, MAX_DISTANCE_METRES, &m_turnAlertDistance);
    readInt(map, KEY_TURN_ANGLE, MIN_ANGLE_DEGREES, MAX_ANGLE_DEGREES, &m_turnAngle);

    // A text the user cleared comes back as the default.
    const Translator *texts = Translator::instance();
    if (m_waypointText.isEmpty())
        m_waypointText = texts->strSpeak_CloseToWaypoint();
    if (m_corridorText.isEmpty())
        m_corridorText = texts->strSpeak_CorridorLeft();
    if (m_turnTextLeft.isEmpty())
        m_turnTextLeft = texts->strSpeak_TurnLeft();
    if (m_turnTextRight.isEmpty())
        m_turnTextRight = texts->strSpeak_TurnRight();
}

QVariantMap TrackRoutingProvider::toMap()
{
    const auto stored = [this](const QString &path) { return settings() ? settings()->toStoredPath(path) : path; };
    QVariantMap map = AbstractRoutingProvider::toMap();
    map.insert(KEY_WAYPOINT, m_waypointAlerts);
    map.insert(KEY_WAYPOINT_DISTANCE, m_waypointDistance);
    map.insert(KEY_WAYPOINT_COUNT, m_waypointMaxCount);
    map.insert(KEY_WAYPOINT_TEXT, m_waypointText);
    map.insert(KEY_WAYPOINT_USE_SOUND, m_waypointUseSound);
    map.insert(KEY_WAYPOINT_SOUND, stored(m_waypointSoundFile));
    map.insert(KEY_CORRIDOR, m_corridorAlerts);
    map.insert(KEY_CORRIDOR_TEXT, m_corridorText);
    map.insert(KEY_CORRIDOR_USE_SOUND, m_corridorUseSound);
    map.insert(KEY_CORRIDOR_SOUND, stored(m_corridorSoundFile));
    map.insert(KEY_CORRIDOR_INTERVAL, m_corridorAlertInterval);
    map.insert(KEY_CORRIDOR_FROM, m_corridorFrom);
    map.insert(KEY_CORRIDOR_TO, m_corridorTo);
    map.insert(KEY_TURN, m_turnAlerts);
    map.insert(KEY_TURN_USE_SOUND, m_turnUseSound);
    map.insert(KEY_TURN_TEXT_LEFT, m_turnTextLeft);
    map.insert(KEY_TURN_TEXT_RIGHT, m_turnTextRight);
    map.insert(KEY_TURN_SOUND_LEFT, stored(m_turnSoundFileLeft));
    map.insert(KEY_TURN_SOUND_RIGHT, stored(m_turnSoundFileRight));
    map.insert(KEY_TURN_DISTANCE, m_turnAlertDistance);
    map.insert(KEY_TURN_ANGLE, m_turnAngle);
    return map;
}

int TrackRoutingProvider::waypointNodeCount() const
{
    return m_waypointTree ? m_waypointTree->size() : 0;
}

int TrackRoutingProvider::trackPointNodeCount() const
{
    return m_trackPointTree ? m_trackPointTree->size() : 0;
}

int TrackRoutingProvider::turnNodeCount() const
{
    return m_turnTree ? m_turnTree->size() : 0;
}

void TrackRoutingProvider::handleTrackChanged()
{
    Track *guided = track();
    m_useRouteInstructions = guided && !guided->getRoutingInstructions().isEmpty();
}

void TrackRoutingProvider::startRouting()
{
    Track *guided = track();
    if (!guided) {
        stopRouting();
        return;
    }
    if (!m_waypointTree) {
        m_waypointTree = makeTree();
        m_trackPointTree = makeTree();
        m_turnTree = makeTree();
    }

    m_lastAnnouncedTurn = nullptr;
    m_waypointTree->clear();
    dropPointData();
    m_lastCorridorAlert = m_clock();

    if (TrackWaypointList *waypoints = guided->waypointsSource()) {
        std::vector<AbstractWaypoint *> sorted;
        sorted.reserve(size_t(waypoints->count()));
        for (int i = 0; i < waypoints->count(); ++i)
            sorted.push_back(waypoints->at(i));
        std::stable_sort(sorted.begin(), sorted.end(), [](const AbstractWaypoint *a, const AbstractWaypoint *b) {
            return coordinateLess(a->position(), b->position());
        });
        for (AbstractWaypoint *waypoint : sorted)
            m_waypointTree->insert(new WaypointKDTreeNode(waypoint));
    }

    buildPointData(guided);
    watchPointsOf(guided);

    update_routingState(RS_Routing);
}

void TrackRoutingProvider::buildPointData(Track *guided)
{
    m_guidedPoints = guided->getAllPoints();
    m_guidedReversed = false;
    const int n = m_guidedPoints.size();
    if (n <= 2)
        return;
    if (guided->reverse()) {
        std::reverse(m_guidedPoints.begin(), m_guidedPoints.end());
        m_guidedReversed = true;
    }

    std::vector<TrackPointKDTreeNode *> pointNodes;
    pointNodes.reserve(size_t(n - 2));
    for (int i = 1; i < n - 1; ++i)
        pointNodes.push_back(
            new TrackPointKDTreeNode(m_guidedPoints.at(i), m_guidedPoints.at(i - 1), m_guidedPoints.at(i + 1), i));
    std::stable_sort(pointNodes.begin(), pointNodes.end(),
                     [](const TrackPointKDTreeNode *a, const TrackPointKDTreeNode *b) {
                         return coordinateLess(*a->getTrackPoint(), *b->getTrackPoint());
                     });
    for (TrackPointKDTreeNode *node : pointNodes)
        m_trackPointTree->insert(node);

    std::vector<RoutingKDTreeNode *> turnNodes;
    if (m_useRouteInstructions) {
        for (const RoutingInstruction &instruction : guided->getRoutingInstructions())
            turnNodes.push_back(new RoutingKDTreeNode(instruction.position(), instruction));
    } else {
        const double lower = m_turnAngle;
        const double upper = 180.0 - m_turnAngle;
        const TrackPoint *lastTurn = nullptr;
        for (int i = 1; i < n - 1; ++i) {
            TrackPoint *current = m_guidedPoints.at(i);
            if (lastTurn && current->distanceTo(*lastTurn) < MIN_TURN_SPACING_METRES)
                continue;
            const double alpha = bendAngle(*m_guidedPoints.at(i - 1), *current, *m_guidedPoints.at(i + 1));
            RoutingInstruction::InstructionType type;
            if (alpha >= lower && alpha <= upper)
                type = RoutingInstruction::RI_TurnRight;
            else if (alpha >= 180.0 + lower && alpha <= 360.0 - lower)
                type = RoutingInstruction::RI_TurnLeft;
            else
                continue;
            RoutingInstruction instruction(type, QGeoCoordinate(), QString(), QString());
            instruction.setDistance(0.0);
            turnNodes.push_back(new RoutingKDTreeNode(current, instruction));
            m_turnPositions.append(*current);
            lastTurn = current;
        }
    }
    std::stable_sort(turnNodes.begin(), turnNodes.end(), [](const RoutingKDTreeNode *a, const RoutingKDTreeNode *b) {
        return coordinateLess(a->getPosition(), b->getPosition());
    });
    for (RoutingKDTreeNode *node : turnNodes)
        m_turnTree->insert(node);
}

void TrackRoutingProvider::dropPointData()
{
    m_lastAnnouncedTurn = nullptr;
    if (m_trackPointTree)
        m_trackPointTree->clear();
    if (m_turnTree)
        m_turnTree->clear();
    m_guidedPoints.clear();
    m_guidedReversed = false;
    m_turnPositions.clear();
}

void TrackRoutingProvider::watchPointsOf(Track *guided)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_pointsConnections))
        disconnect(connection);
    m_pointsConnections.clear();
    m_pointsTrack = guided;
    if (!guided)
        return;
    // Each of these signals may follow the deletion of points the trees refer to.
    m_pointsConnections << connect(guided, &Track::trackPointRemoved, this, &TrackRoutingProvider::onPointsChanged)
                        << connect(guided, &Track::trackReloadPath, this, &TrackRoutingProvider::onPointsChanged)
                        << connect(guided, &Track::trackPointsLoadedChanged, this,
                                   &TrackRoutingProvider::onPointsChanged)
                        << connect(guided, &QObject::destroyed, this, [this]() {
                               m_pointsTrack = nullptr;
                               onPointsChanged();
                           });
}

void TrackRoutingProvider::onPointsChanged()
{
    dropPointData();
    if (routingState() != RS_Routing)
        return;
    if (m_pointsTrack)
        buildPointData(m_pointsTrack);
    else
        stopRouting();
}

void TrackRoutingProvider::stopRouting()
{
    update_routingState(RS_Stopped);
}

void TrackRoutingProvider::fillSettingFields(GenericFieldList *, Translator *, AbstractManager *) {}

void TrackRoutingProvider::handlePosition(const QGeoCoordinate &position, double)
{
    if (routingState() != RS_Routing)
        return;
    const qint64 now = m_clock();
    const qint64 elapsed = now - m_lastEvaluation;
    if (elapsed < 0 || elapsed < EVALUATION_INTERVAL_MS)
        return;

    if (m_waypointAlerts)
        checkWaypoints(position);
    if (m_corridorAlerts && now - m_lastCorridorAlert >= qint64(m_corridorAlertInterval) * 1000)
        checkCorridor(position);
    if (m_turnAlerts)
        checkTurns(position);

    m_lastEvaluation = m_clock();
}

void TrackRoutingProvider::checkWaypoints(const QGeoCoordinate &position)
{
    QKDTreeNode *found = nullptr;
    if (!m_waypointTree || !m_waypointTree->nearest(position, &found))
        return;
    auto *node = static_cast<WaypointKDTreeNode *>(found);
    if (m_waypointMaxCount != 0 && node->getAlertCount() >= m_waypointMaxCount)
        return;
    AbstractWaypoint *waypoint = node->getWaypoint();
    if (!waypoint)
        return;
    if (waypoint->position().distanceTo(position) > m_waypointDistance)
        return;
    if (m_waypointUseSound)
        playSound(m_waypointSoundFile);
    else
        speak(m_waypointText.arg(waypoint->name()));
    node->increaseAlertCount();
}

void TrackRoutingProvider::checkCorridor(const QGeoCoordinate &position)
{
    QKDTreeNode *found = nullptr;
    if (!m_trackPointTree || !m_trackPointTree->nearest(position, &found))
        return;
    const auto *node = static_cast<TrackPointKDTreeNode *>(found);
    const auto inRange = [this](double distance) { return distance > m_corridorFrom && distance < m_corridorTo; };

    const double previous = node->distanceToPreviousSegment(position);
    if (previous >= 0 && !inRange(previous))
        return;
    double next = node->distanceToNextSegment(position);
    if (next == -1)
        next = node->getTrackPoint()->distanceTo(position);
    if (!inRange(next))
        return;
    if (m_corridorUseSound)
        playSound(m_corridorSoundFile);
    else
        speak(m_corridorText);
    m_lastCorridorAlert = m_clock();
}

double TrackRoutingProvider::distanceAlongTrack(const QGeoCoordinate &position, int fromIndex,
                                                const TrackPoint *fromPoint, const TrackPoint *turnPoint) const
{
    double distance = fromPoint->distanceTo(position);
    const int n = m_guidedPoints.size();
    for (int k = fromIndex; k < n; ++k) {
        if (k != fromIndex) {
            // A point's distance is the length of the track's segment that ends at it; against
            // the track's order that segment is the one after it.
            distance += m_guidedReversed ? m_guidedPoints.at(k - 1)->distance : m_guidedPoints.at(k)->distance;
        }
        if (m_guidedPoints.at(k) == turnPoint)
            break;
    }
    return distance;
}

void TrackRoutingProvider::checkTurns(const QGeoCoordinate &position)
{
    QKDTreeNode *foundPoint = nullptr;
    QKDTreeNode *foundTurn = nullptr;
    if (!m_trackPointTree || !m_turnTree || !m_trackPointTree->nearest(position, &foundPoint)
        || !m_turnTree->nearest(position, &foundTurn))
        return;
    const auto *point = static_cast<TrackPointKDTreeNode *>(foundPoint);
    const auto *turn = static_cast<RoutingKDTreeNode *>(foundTurn);
    const RoutingInstruction instruction = turn->getRoutingInstruction();

    const double alertDistance = m_useRouteInstructions ? std::max(instruction.distance(), MIN_INSTRUCTION_ALERT_METRES)
                                                        : double(m_turnAlertDistance);
    if (turn == m_lastAnnouncedTurn)
        return;
    if (turn->distanceTo(position) > alertDistance)
        return;

    if (m_useRouteInstructions) {
        m_lastAnnouncedTurn = turn;
        speak(instruction.text());
        return;
    }

    const double along =
        distanceAlongTrack(position, point->getPointIndex(), point->getTrackPoint(), turn->getTrackPoint());
    if (along > alertDistance)
        return;

    m_lastAnnouncedTurn = turn;
    const bool left = instruction.instructionType() == RoutingInstruction::RI_TurnLeft;
    const bool right = instruction.instructionType() == RoutingInstruction::RI_TurnRight;
    if (!left && !right)
        return;
    if (m_turnUseSound) {
        playSound(left ? m_turnSoundFileLeft : m_turnSoundFileRight);
        return;
    }
    UnitHandler *units = UnitHandler::instance();
    const qint64 shown = qint64(std::floor(units->convertMetersToShortDistance(along) + 0.5));
    const QString distanceText = QStringLiteral("%1 %2").arg(
        QString::number(shown), units->getUnitName(AbstractDistanceUnitAdapter::UT_ShortUnitName));
    speak((left ? m_turnTextLeft : m_turnTextRight).arg(distanceText));
}
