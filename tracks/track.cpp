#include "tracks/track.h"

#include <QGeoRectangle>

#include <cmath>

namespace {
const char *const KEY_REVERSE = "reverse";
const char *const KEY_ROUTE_START = "rpos";
const char *const KEY_ROUTING_INSTRUCTIONS = "ri";
} // namespace

Track::Track(const QDateTime &time, const QString &name, const QString &description, qlonglong duration, float distance,
             qlonglong cat_activity_id, const QColor &color, int line_width, float opacity, const QString &texture,
             qlonglong dbRowId, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_description(description)
    , m_time(time)
    , m_duration(duration)
    , m_distance(distance)
    , m_cat_activity_id(cat_activity_id)
    , m_color(color)
    , m_line_width(line_width)
    , m_opacity(opacity)
    , m_texture(texture)
    , m_dbRowId(dbRowId)
{
    m_trackSegments = new TrackSegmentList(this);
    m_waypointsSource = new TrackWaypointList(this);
    m_drawingIndicatorInfo = new TrackDrawingIndicatorInfo(this);
}

Track::~Track() = default;

TrackPoint *Track::getTrackStart() const
{
    const TrackSegment *first = m_trackSegments->at(0);
    if (!first || first->points().isEmpty())
        return nullptr;
    return first->points().first();
}

QGeoShape Track::getTrackViewport() const
{
    QGeoCoordinate topLeft;
    QGeoCoordinate bottomRight;
    const auto visit = [&topLeft, &bottomRight](const QGeoCoordinate &c) {
        if (std::isnan(c.latitude()) || std::isnan(c.longitude()))
            return;
        if (!topLeft.isValid())
            topLeft = c;
        if (!bottomRight.isValid())
            bottomRight = c;
        topLeft.setLatitude(qMax(topLeft.latitude(), c.latitude()));
        bottomRight.setLatitude(qMin(bottomRight.latitude(), c.latitude()));
        topLeft.setLongitude(qMin(topLeft.longitude(), c.longitude()));
        bottomRight.setLongitude(qMax(bottomRight.longitude(), c.longitude()));
    };
    for (const TrackPoint *point : getAllPoints())
        visit(point->coordinate());
    for (int i = 0; i < m_waypointsSource->count(); ++i)
        visit(m_waypointsSource->at(i)->position());
    return QGeoRectangle(topLeft, bottomRight);
}

QGeoPath Track::getGeoPath() const
{
    QList<QGeoCoordinate> path;
    for (const TrackPoint *point : getAllPoints())
        path.append(point->coordinate());
    return QGeoPath(path, 0);
}

QList<TrackPoint *> Track::getAllPoints() const
{
    QList<TrackPoint *> points;
    for (int i = 0; i < m_trackSegments->count(); ++i)
        points.append(m_trackSegments->at(i)->points());
    return points;
}

int Track::getIndexForTrackPoint(TrackPoint *point) const
{
    int offset = 0;
    for (int i = 0; i < m_trackSegments->count(); ++i) {
        const QList<TrackPoint *> &points = m_trackSegments->at(i)->points();
        const int found = points.indexOf(point);
        if (found >= 0)
            return offset + found;
        offset += points.size();
    }
    return -1;
}

TrackPoint *Track::getTrackPointAtIndex(int index) const
{
    if (index < 0)
        return nullptr;
    for (int i = 0; i < m_trackSegments->count(); ++i) {
        const QList<TrackPoint *> &points = m_trackSegments->at(i)->points();
        if (index < points.size())
            return points.at(index);
        index -= points.size();
    }
    return nullptr;
}

int Track::getTrackPointCount() const
{
    int count = 0;
    for (int i = 0; i < m_trackSegments->count(); ++i)
        count += m_trackSegments->at(i)->points().size();
    return count;
}

void Track::updateStatistics(bool recalculateSegments)
{
    m_duration = 0;
    m_distance = 0;
    for (int i = 0; i < m_trackSegments->count(); ++i) {
        TrackSegment *segment = m_trackSegments->at(i);
        if (recalculateSegments)
            segment->updateStatistics();
        m_duration += segment->duration();
        m_distance += segment->distance();
    }
    emit distanceChanged(m_distance);
    emit durationChanged(m_duration);
}

void Track::updatePointDistances()
{
    // A point is its own coordinate: no copy is made for the pair.
    for (int i = 0; i < m_trackSegments->count(); ++i) {
        const TrackPoint *previous = nullptr;
        for (TrackPoint *point : m_trackSegments->at(i)->points()) {
            point->distance = previous && previous->isValid() ? float(previous->distanceTo(*point)) : 0.0f;
            previous = point;
        }
    }
}

void Track::unloadData()
{
    m_trackSegments->clear();
    m_waypointsSource->clear();
    update_trackPointsLoaded(false);
    update_waypointsLoaded(false);
}

void Track::setDrawingIndicatorIndex(int index)
{
    const int count = getTrackPointCount();
    if (index >= 0 && index < count) {
        m_drawingIndicatorInfo->update_index(index);
        m_drawingIndicatorInfo->update_position(getTrackPointAtIndex(index)->coordinate());
    } else if (count == 0 && m_drawingIndicatorInfo->index() != -1) {
        m_drawingIndicatorInfo->update_index(-1);
    }
}

void Track::selectNextPoint()
{
    setDrawingIndicatorIndex(m_drawingIndicatorInfo->index() + 1);
}

void Track::selectPreviousPoint()
{
    setDrawingIndicatorIndex(m_drawingIndicatorInfo->index() - 1);
}

QVariantMap Track::getFlagsAsMap() const
{
    QVariantMap map;
    map.insert(QLatin1String(KEY_REVERSE), m_reverse);
    map.insert(QLatin1String(KEY_ROUTE_START), QVariant::fromValue(m_routeStartPosition));
    return map;
}

void Track::setFlagsFromMap(const QVariantMap &map)
{
    if (map.contains(QLatin1String(KEY_REVERSE)))
        set_reverse(map.value(QLatin1String(KEY_REVERSE)).toBool());
    if (map.contains(QLatin1String(KEY_ROUTE_START))) {
        const QVariant value = map.value(QLatin1String(KEY_ROUTE_START));
        set_routeStartPosition(value.canConvert<QGeoCoordinate>() ? value.value<QGeoCoordinate>() : QGeoCoordinate());
    }
}

QVariantMap Track::getRoutingInstructionsAsMap() const
{
    QVariantList list;
    for (const RoutingInstruction &instruction : m_routingInstructions)
        list.append(QVariant::fromValue(instruction));
    QVariantMap map;
    map.insert(QLatin1String(KEY_ROUTING_INSTRUCTIONS), list);
    return map;
}

void Track::setRoutingInstructionsFromMap(const QVariantMap &map)
{
    m_routingInstructions.clear();
    const QVariantList list = map.value(QLatin1String(KEY_ROUTING_INSTRUCTIONS)).toList();
    for (const QVariant &item : list)
        m_routingInstructions.append(item.canConvert<RoutingInstruction>() ? item.value<RoutingInstruction>()
                                                                           : RoutingInstruction());
}

void Track::setRoutingInstructions(const QList<RoutingInstruction> &instructions)
{
    m_routingInstructions = instructions;
}

void Track::addRoutingInstruction(const RoutingInstruction &instruction)
{
    m_routingInstructions.append(instruction);
}

void Track::clearRoutingInstructions()
{
    m_routingInstructions.clear();
}

TrackSegment *Track::getSegmentForPoint(TrackPoint *point) const
{
    for (int i = 0; i < m_trackSegments->count(); ++i) {
        if (m_trackSegments->at(i)->points().contains(point))
            return m_trackSegments->at(i);
    }
    return nullptr;
}

Track *Track::clone(bool keepDbRowIds) const
{
    auto *copy = new Track(m_time, m_name, m_description, m_duration, m_distance, m_cat_activity_id, m_color,
                           m_line_width, m_opacity, m_texture, keepDbRowIds ? m_dbRowId : -1);
    copy->set_customStyling(m_customStyling);
    copy->set_folderId(m_folderId);
    QList<TrackSegment *> segments;
    for (int i = 0; i < m_trackSegments->count(); ++i)
        segments.append(m_trackSegments->at(i)->clone(keepDbRowIds));
    copy->trackSegments()->append(segments);
    QList<TrackWaypoint *> waypoints;
    for (int i = 0; i < m_waypointsSource->count(); ++i)
        waypoints.append(static_cast<TrackWaypoint *>(m_waypointsSource->at(i)->clone(nullptr)));
    copy->waypointsSource()->append(waypoints);
    copy->update_trackPointsLoaded(m_trackPointsLoaded);
    copy->update_waypointsLoaded(m_waypointsLoaded);
    copy->setRoutingInstructions(m_routingInstructions);
    copy->set_reverse(m_reverse);
    copy->set_routeStartPosition(m_routeStartPosition);
    return copy;
}

bool Track::set_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool Track::set_description(const QString &description)
{
    if (m_description == description)
        return false;
    m_description = description;
    emit descriptionChanged(m_description);
    return true;
}

bool Track::set_time(const QDateTime &time)
{
    if (m_time == time)
        return false;
    m_time = time;
    emit timeChanged(m_time);
    return true;
}

bool Track::set_duration(qlonglong duration)
{
    if (m_duration == duration)
        return false;
    m_duration = duration;
    emit durationChanged(m_duration);
    return true;
}

bool Track::set_distance(float distance)
{
    if (m_distance == distance)
        return false;
    m_distance = distance;
    emit distanceChanged(m_distance);
    return true;
}

bool Track::set_cat_activity_id(qlonglong cat_activity_id)
{
    if (m_cat_activity_id == cat_activity_id)
        return false;
    m_cat_activity_id = cat_activity_id;
    emit cat_activity_idChanged(m_cat_activity_id);
    return true;
}

bool Track::set_color(const QColor &color)
{
    if (m_color == color)
        return false;
    m_color = color;
    emit colorChanged(m_color);
    return true;
}

bool Track::set_line_width(int line_width)
{
    if (m_line_width == line_width)
        return false;
    m_line_width = line_width;
    emit line_widthChanged(m_line_width);
    return true;
}

bool Track::set_opacity(float opacity)
{
    if (m_opacity == opacity)
        return false;
    m_opacity = opacity;
    emit opacityChanged(m_opacity);
    return true;
}

bool Track::set_texture(const QString &texture)
{
    if (m_texture == texture)
        return false;
    m_texture = texture;
    emit textureChanged(m_texture);
    return true;
}

bool Track::set_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool Track::set_customStyling(bool customStyling)
{
    if (m_customStyling == customStyling)
        return false;
    m_customStyling = customStyling;
    emit customStylingChanged(m_customStyling);
    return true;
}

bool Track::set_folderId(qlonglong folderId)
{
    if (m_folderId == folderId)
        return false;
    m_folderId = folderId;
    emit folderIdChanged(m_folderId);
    return true;
}

bool Track::set_reverse(bool reverse)
{
    if (m_reverse == reverse)
        return false;
    m_reverse = reverse;
    emit reverseChanged(m_reverse);
    return true;
}

bool Track::set_routeStartPosition(const QGeoCoordinate &routeStartPosition)
{
    if (m_routeStartPosition == routeStartPosition)
        return false;
    m_routeStartPosition = routeStartPosition;
    emit routeStartPositionChanged(m_routeStartPosition);
    return true;
}

bool Track::update_trackSegments(TrackSegmentList *trackSegments)
{
    if (m_trackSegments == trackSegments)
        return false;
    m_trackSegments = trackSegments;
    emit trackSegmentsChanged(m_trackSegments);
    return true;
}

bool Track::update_waypointsSource(TrackWaypointList *waypointsSource)
{
    if (m_waypointsSource == waypointsSource)
        return false;
    m_waypointsSource = waypointsSource;
    emit waypointsSourceChanged(m_waypointsSource);
    return true;
}

bool Track::update_waypointsLoaded(bool waypointsLoaded)
{
    if (m_waypointsLoaded == waypointsLoaded)
        return false;
    m_waypointsLoaded = waypointsLoaded;
    emit waypointsLoadedChanged(m_waypointsLoaded);
    return true;
}

bool Track::update_trackPointsLoaded(bool trackPointsLoaded)
{
    if (m_trackPointsLoaded == trackPointsLoaded)
        return false;
    m_trackPointsLoaded = trackPointsLoaded;
    emit trackPointsLoadedChanged(m_trackPointsLoaded);
    return true;
}

bool Track::update_loadedInMapType(Track::LoadedType loadedInMapType)
{
    if (m_loadedInMapType == loadedInMapType)
        return false;
    m_loadedInMapType = loadedInMapType;
    emit loadedInMapTypeChanged(m_loadedInMapType);
    return true;
}

bool Track::update_drawingIndicatorInfo(TrackDrawingIndicatorInfo *drawingIndicatorInfo)
{
    if (m_drawingIndicatorInfo == drawingIndicatorInfo)
        return false;
    m_drawingIndicatorInfo = drawingIndicatorInfo;
    emit drawingIndicatorInfoChanged(m_drawingIndicatorInfo);
    return true;
}

bool Track::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

bool Track::set_preferredZIndex(int preferredZIndex)
{
    if (m_preferredZIndex == preferredZIndex)
        return false;
    m_preferredZIndex = preferredZIndex;
    emit preferredZIndexChanged(m_preferredZIndex);
    return true;
}

#include "moc_track.cpp"
