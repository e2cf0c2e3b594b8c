#include "search/trackroutingprovider.h"

#include "app/abstractmanager.h"
#include "app/filepickerobject.h"
#include "media/audiorecorderobject.h"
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
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/textinputfield.h"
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
// The limits of a distance field, in the display's short unit.
constexpr int MIN_DISTANCE_FIELD = 10;
constexpr int MAX_DISTANCE_FIELD = 10000;
// The rows of the sound choice.
constexpr int SOUND_FROM_RECORDER = 0;
constexpr int SOUND_FROM_FILE = 1;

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

void TrackRoutingProvider::fillSettingFields(GenericFieldList *fields, Translator *translator, AbstractManager *manager)
{
    const UnitHandler *units = UnitHandler::instance();
    const QString unit = units->getShortDistanceString();
    // Distances are shown and entered in whole short units and stored in whole metres, both
    // cut towards zero.
    const auto toField = [units](int metres) { return int(units->convertMetersToShortDistance(metres)); };
    const auto toMetres = [units](int value) { return int(units->convertShortDistanceToMeters(value)); };
    const QPointer<AbstractManager> guardedManager(manager);

    const auto add = [fields](GenericField *field, const QString &section, bool visible) {
        field->update_section(section);
        field->update_visible(visible);
        fields->append(field);
    };
    const auto addNumber = [&add](const QString &label, int value, int minimum, int maximum, const QString &appendix,
                                  const QString &section, bool visible) {
        auto *field = new IntInputField(label, value);
        field->update_minimum(minimum);
        field->update_maximum(maximum);
        field->update_stepSize(1);
        field->update_appendix(appendix);
        add(field, section, visible);
        return field;
    };
    const auto addSoundButton = [this, &add, guardedManager](const QString &label, const QString &section, bool visible,
                                                             QString TrackRoutingProvider::*file) {
        auto *button = new ButtonField(label);
        const QPointer<TrackRoutingProvider> self(this);
        connect(button, &ButtonField::clicked, this, [this, self, guardedManager, file]() {
            selectSoundFile(
                [self, file](const QString &path) {
                    if (self)
                        (*self).*file = path;
                },
                guardedManager);
        });
        add(button, section, visible);
        return button;
    };

    const QString waypoints = translator->strWaypoints();
    auto *waypointOn = new CheckboxField(translator->strEnable(), m_waypointAlerts);
    add(waypointOn, waypoints, true);
    auto *waypointDistance = addNumber(translator->strDistance(), toField(m_waypointDistance), MIN_DISTANCE_FIELD,
                                       MAX_DISTANCE_FIELD, unit, waypoints, m_waypointAlerts);
    auto *waypointCount = addNumber(translator->strAlertWaypointMaxCount(), m_waypointMaxCount, MIN_COUNT, MAX_COUNT,
                                    QString(), waypoints, m_waypointAlerts);
    auto *waypointSound = new CheckboxField(translator->strUseSound(), m_waypointUseSound);
    add(waypointSound, waypoints, m_waypointAlerts);
    auto *waypointText = new TextInputField(translator->strText(), m_waypointText);
    add(waypointText, waypoints, m_waypointAlerts && !m_waypointUseSound);
    auto *waypointButton =
        addSoundButton(translator->strSelectSound(), waypoints, m_waypointAlerts && m_waypointUseSound,
                       &TrackRoutingProvider::m_waypointSoundFile);

    const QString corridor = translator->strRouteCorridor();
    auto *corridorOn = new CheckboxField(translator->strEnable(), m_corridorAlerts);
    add(corridorOn, corridor, true);
    auto *corridorInterval = addNumber(translator->strAlertInterval(), m_corridorAlertInterval, MIN_INTERVAL_SECONDS,
                                       MAX_INTERVAL_SECONDS, translator->strSecond(), corridor, m_corridorAlerts);
    auto *corridorFrom = addNumber(translator->strFrom(), toField(m_corridorFrom), MIN_DISTANCE_FIELD,
                                   MAX_DISTANCE_FIELD, unit, corridor, m_corridorAlerts);
    auto *corridorTo = addNumber(translator->strTo(), toField(m_corridorTo), MIN_DISTANCE_FIELD, MAX_DISTANCE_FIELD,
                                 unit, corridor, m_corridorAlerts);
    auto *corridorSound = new CheckboxField(translator->strUseSound(), m_corridorUseSound);
    add(corridorSound, corridor, m_corridorAlerts);
    auto *corridorText = new TextInputField(translator->strText(), m_corridorText);
    add(corridorText, corridor, m_corridorAlerts && !m_corridorUseSound);
    auto *corridorButton =
        addSoundButton(translator->strSelectSound(), corridor, m_corridorAlerts && m_corridorUseSound,
                       &TrackRoutingProvider::m_corridorSoundFile);

    const QString routing = translator->strRouting();
    Track *guided = track();
    const bool hasInstructions = guided && !guided->getRoutingInstructions().isEmpty();
    auto *turnOn = new CheckboxField(translator->strEnable(), m_turnAlerts);
    add(turnOn, routing, true);
    auto *instructions = new CheckboxField(translator->strUseInstructionsFromRoute(), m_useRouteInstructions);
    add(instructions, routing, m_turnAlerts && hasInstructions);
    auto *turnDistance = addNumber(translator->strTurnByTurnAlertDistance(), toField(m_turnAlertDistance),
                                   MIN_DISTANCE_FIELD, MAX_DISTANCE_FIELD, unit, routing, m_turnAlerts);
    auto *turnAngle = addNumber(translator->strTurnAngleThreshold(), m_turnAngle, MIN_ANGLE_DEGREES, MAX_ANGLE_DEGREES,
                                QStringLiteral("°"), routing, m_turnAlerts);
    auto *turnSound = new CheckboxField(translator->strUseSound(), m_turnUseSound);
    add(turnSound, routing, m_turnAlerts);
    auto *turnLeft = new TextInputField(translator->strTurnLeft(), m_turnTextLeft);
    add(turnLeft, routing, m_turnAlerts && !m_turnUseSound);
    auto *turnRight = new TextInputField(translator->strTurnRight(), m_turnTextRight);
    add(turnRight, routing, m_turnAlerts && !m_turnUseSound);
    const QString soundFor = QStringLiteral("%1 (%2)");
    auto *turnLeftButton =
        addSoundButton(soundFor.arg(translator->strSelectSound(), translator->strTurnLeft()), routing,
                       m_turnAlerts && m_turnUseSound, &TrackRoutingProvider::m_turnSoundFileLeft);
    auto *turnRightButton =
        addSoundButton(soundFor.arg(translator->strSelectSound(), translator->strTurnRight()), routing,
                       m_turnAlerts && m_turnUseSound, &TrackRoutingProvider::m_turnSoundFileRight);

    // The handlers run while the form's fields exist: the fields they touch are children of
    // the same list and end with it.
    connect(waypointOn, &CheckboxField::checkedChanged, this,
            [this, waypointDistance, waypointCount, waypointSound, waypointText, waypointButton](bool on) {
                m_waypointAlerts = on;
                waypointDistance->update_visible(on);
                waypointCount->update_visible(on);
                waypointSound->update_visible(on);
                waypointText->update_visible(on && !m_waypointUseSound);
                waypointButton->update_visible(on && m_waypointUseSound);
            });
    connect(waypointDistance, &IntInputField::valueChanged, this,
            [this, toMetres](int value) { m_waypointDistance = toMetres(value); });
    connect(waypointCount, &IntInputField::valueChanged, this, [this](int value) { m_waypointMaxCount = value; });
    connect(waypointSound, &CheckboxField::checkedChanged, this,
            [this, waypointOn, waypointText, waypointButton](bool on) {
                m_waypointUseSound = on;
                waypointText->update_visible(waypointOn->checked() && !on);
                waypointButton->update_visible(waypointOn->checked() && on);
            });
    connect(waypointText, &TextInputField::textChanged, this, [this](const QString &text) { m_waypointText = text; });

    connect(corridorOn, &CheckboxField::checkedChanged, this,
            [this, corridorInterval, corridorFrom, corridorTo, corridorSound, corridorText, corridorButton](bool on) {
                m_corridorAlerts = on;
                corridorInterval->update_visible(on);
                corridorFrom->update_visible(on);
                corridorTo->update_visible(on);
                corridorSound->update_visible(on);
                corridorText->update_visible(on && !m_corridorUseSound);
                corridorButton->update_visible(on && m_corridorUseSound);
            });
    connect(corridorInterval, &IntInputField::valueChanged, this,
            [this](int value) { m_corridorAlertInterval = value; });
    connect(corridorFrom, &IntInputField::valueChanged, this,
            [this, toMetres](int value) { m_corridorFrom = toMetres(value); });
    connect(corridorTo, &IntInputField::valueChanged, this,
            [this, toMetres](int value) { m_corridorTo = toMetres(value); });
    connect(corridorSound, &CheckboxField::checkedChanged, this,
            [this, corridorOn, corridorText, corridorButton](bool on) {
                m_corridorUseSound = on;
                corridorText->update_visible(corridorOn->checked() && !on);
                corridorButton->update_visible(corridorOn->checked() && on);
            });
    connect(corridorText, &TextInputField::textChanged, this, [this](const QString &text) { m_corridorText = text; });

    connect(turnOn, &CheckboxField::checkedChanged, this,
            [this, instructions, turnDistance, turnAngle, turnSound, turnLeft, turnRight, turnLeftButton,
             turnRightButton](bool on) {
                m_turnAlerts = on;
                turnDistance->update_visible(on);
                turnAngle->update_visible(on);
                turnLeft->update_visible(on && !m_turnUseSound);
                turnRight->update_visible(on && !m_turnUseSound);
                turnLeftButton->update_visible(on && m_turnUseSound);
                turnRightButton->update_visible(on && m_turnUseSound);
                turnSound->update_visible(on);
                Track *current = track();
                instructions->update_visible(on && current && !current->getRoutingInstructions().isEmpty());
                if (instructions->checked())
                    emit instructions->checkedChanged(true);
            });
    connect(instructions, &CheckboxField::checkedChanged, this,
            [this, turnOn, turnDistance, turnAngle, turnSound, turnLeft, turnRight, turnLeftButton,
             turnRightButton](bool on) {
                m_useRouteInstructions = on;
                if (on) {
                    // The stored instructions bring their own distances and texts.
                    for (GenericField *field : std::initializer_list<GenericField *>{
                             turnDistance, turnAngle, turnSound, turnLeft, turnRight, turnLeftButton, turnRightButton})
                        field->update_visible(false);
                } else {
                    emit turnOn->checkedChanged(turnOn->checked());
                }
            });
    connect(turnDistance, &IntInputField::valueChanged, this,
            [this, toMetres](int value) { m_turnAlertDistance = toMetres(value); });
    connect(turnAngle, &IntInputField::valueChanged, this, [this](int value) { m_turnAngle = value; });
    connect(turnSound, &CheckboxField::checkedChanged, this,
            [this, turnOn, turnLeft, turnRight, turnLeftButton, turnRightButton](bool on) {
                m_turnUseSound = on;
                turnLeft->update_visible(turnOn->checked() && !on);
                turnRight->update_visible(turnOn->checked() && !on);
                turnLeftButton->update_visible(turnOn->checked() && on);
                turnRightButton->update_visible(turnOn->checked() && on);
            });
    connect(turnLeft, &TextInputField::textChanged, this, [this](const QString &text) { m_turnTextLeft = text; });
    connect(turnRight, &TextInputField::textChanged, this, [this](const QString &text) { m_turnTextRight = text; });

    if (instructions->checked())
        emit instructions->checkedChanged(true);
}

void TrackRoutingProvider::selectSoundFile(const std::function<void(const QString &)> &callback,
                                           AbstractManager *manager)
{
    if (!manager)
        return;
    Translator *translator = Translator::instance();
    auto *selection =
        new ListSelectionObject(translator->strSelectSound(), ListSelectionObject::SM_SingleSelection, this);
    selection->rows()->append(new KeyValueItem(translator->strAudioRecorder(), SOUND_FROM_RECORDER));
    selection->rows()->append(new KeyValueItem(translator->strFileManager(), SOUND_FROM_FILE));
    const QPointer<AbstractManager> guardedManager(manager);
    connect(selection, &ListSelectionObject::finishedSingle, this,
            [this, callback, selection, guardedManager](KeyValueItem *selected) {
                selection->deleteLater();
                if (!selected || !guardedManager)
                    return;
                bool isNumber = false;
                const int choice = selected->value().toInt(&isNumber);
                if (!isNumber)
                    return;
                if (choice == SOUND_FROM_FILE) {
                    const QString startPath = settings() ? settings()->lastMediaImportPath() : QString();
                    FilePickerObject *picker = FilePickerObject::create(Translator::instance()->strSelect(), startPath,
                                                                        FilePickerObject::getAudioExtensions(true),
                                                                        FilePickerObject::FSM_Single);
                    picker->update_persistentFile(true);
                    connect(picker, &FilePickerObject::pickingFinished, this,
                            [callback, picker](const QStringList &result) {
                                if (!result.isEmpty())
                                    callback(result.first());
                                picker->deleteLater();
                            });
                    emit guardedManager->requestFilePicker(picker);
                } else if (choice == SOUND_FROM_RECORDER) {
                    auto *recorder = new AudioRecorderObject(this);
                    connect(recorder, &AudioRecorderObject::finished, this, [callback, recorder](const QString &file) {
                        if (!file.isNull())
                            callback(file);
                        recorder->deleteLater();
                    });
                    emit guardedManager->showAudioRecorder(recorder);
                }
            });
    emit manager->showListSelectionDialog(selection);
}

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

#include "moc_trackroutingprovider.cpp"
