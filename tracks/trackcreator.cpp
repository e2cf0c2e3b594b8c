#include "tracks/trackcreator.h"

#include <QLocale>

#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypoint.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/trackwaypoint.h"

namespace {

// The points of a route lie this far apart in time.
constexpr qint64 ROUTE_POINT_INTERVAL_MS = 1000;

} // namespace

TrackCreator::TrackCreator(TrackManager *manager, DatabaseManager *database, GlobalSettings *settings)
    : m_manager(manager)
    , m_database(database)
    , m_settings(settings)
{
}

int TrackCreator::waypointLimit() const
{
    return m_settings ? m_settings->trackWaypointLimit() : -1;
}

Track *TrackCreator::newTrack(const QDateTime &time, const QString &name) const
{
    auto *track = new Track(time, QString(), QString(), 0, 0.0f, 0);
    track->set_name(name);
    track->set_folderId(m_manager->trackFolders()->getSelectedFolderId());
    return track;
}

void TrackCreator::storeAndList(Track *track)
{
    if (m_database)
        m_database->saveCompleteTrack(track);
    m_manager->trackListSource()->append(track);
}

Track *TrackCreator::createTrack(const QString &name, const QGeoCoordinate &firstPoint)
{
    Track *track = newTrack(QDateTime::currentDateTime(), name);
    auto *segment = new TrackSegment();
    if (firstPoint.isValid())
        segment->points().append(new TrackPoint(firstPoint, QDateTime::currentDateTime()));
    track->trackSegments()->append(segment);
    track->update_waypointsLoaded(true);
    track->update_trackPointsLoaded(true);
    storeAndList(track);
    return track;
}

void TrackCreator::showNewTrackDialog(const QGeoCoordinate &position)
{
    Translator *texts = Translator::instance();
    auto *input = new TextInputObject(texts->strDrawTrack(), texts->strTrackName(), m_manager);
    input->update_inputText(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    QObject::connect(input, &TextInputObject::finished, m_manager,
                     [this, input, position](QuestionObject::Result result, const QString &text) {
                         if (result == QuestionObject::R_Ok)
                             m_manager->editTrack(createTrack(text, position));
                         input->deleteLater();
                     });
    emit m_manager->showTextInputDialog(input);
}

void TrackCreator::addAndLoadRoute(const QGeoPath &path, const QList<AbstractWaypoint *> &waypoints,
                                   const QString &name, const QList<RoutingInstruction> &instructions)
{
    Track *track = newTrack(QDateTime::currentDateTime(), name);
    auto *segment = new TrackSegment();
    track->trackSegments()->append(segment);

    QList<TrackWaypoint *> markers;
    for (AbstractWaypoint *waypoint : waypoints) {
        if (waypoint)
            markers.append(waypoint->toTrackWaypoint());
    }
    track->waypointsSource()->append(markers);

    QDateTime time = QDateTime::currentDateTime();
    for (const QGeoCoordinate &coordinate : path.path()) {
        segment->points().append(new TrackPoint(coordinate, time));
        time = time.addMSecs(ROUTE_POINT_INTERVAL_MS);
    }
    track->update_waypointsLoaded(true);
    track->update_trackPointsLoaded(true);
    track->updatePointDistances();
    track->updateStatistics(true);
    track->setRoutingInstructions(instructions);
    storeAndList(track);

    // Taking a track that is not listed off the map does nothing.
    if (m_settings && m_settings->lastRouteId() > 0)
        m_manager->unloadTrack(m_manager->trackListSource()->getTrackWithId(m_settings->lastRouteId()), true);
    m_manager->loadTrack(track, Track::LT_Route, waypointLimit(), true);
}

void TrackCreator::mergeSelectedTracks()
{
    Translator *texts = Translator::instance();
    auto *input = new TextInputObject(texts->strMergeSelected(), texts->strName(), m_manager);
    input->update_inputText(texts->strNewTrack());
    QObject::connect(input, &TextInputObject::finished, m_manager,
                     [this, input](QuestionObject::Result result, const QString &text) {
                         if (result == QuestionObject::R_Ok)
                             mergeCheckedTracks(text);
                         input->deleteLater();
                     });
    emit m_manager->showTextInputDialog(input);
}

Track *TrackCreator::mergeCheckedTracks(const QString &name)
{
    Track *merged = newTrack(QDateTime(), name);
    merged->update_waypointsLoaded(true);
    merged->update_trackPointsLoaded(true);

    SortedTrackList *shown = m_manager->trackList();
    for (int row = 0; row < shown->rowCount(); ++row) {
        Track *track = shown->get(row);
        if (!track || !track->checked())
            continue;
        const bool loadedForMerge = !track->trackPointsLoaded();
        if (loadedForMerge) {
            // Waypoints listed without their track (the waypoint manager) are read again with
            // the rest, not twice.
            if (track->trackSegments()->count() > 0 || track->waypointsSource()->count() > 0)
                track->unloadData();
            if (m_database)
                m_database->loadTrackDetails(track, -1, true);
        }
        if (!merged->time().isValid())
            merged->set_time(track->time());
        if (merged->cat_activity_id() <= 0 && merged->cat_activity_id() != track->cat_activity_id())
            merged->set_cat_activity_id(track->cat_activity_id());
        merged->waypointsSource()->append(waypointCopiesForMerge(track, loadedForMerge));
        QList<TrackSegment *> segments;
        TrackSegmentList *sourceSegments = track->trackSegments();
        for (int i = 0; i < sourceSegments->count(); ++i)
            segments.append(sourceSegments->at(i)->clone(false));
        merged->trackSegments()->append(segments);
        if (track->loadedInMapType() == Track::LT_Unloaded)
            track->unloadData();
    }

    merged->updatePointDistances();
    merged->updateStatistics(true);
    if (m_database)
        m_database->saveCompleteTrack(merged);
    merged->unloadData();
    m_manager->trackListSource()->append(merged);
    return merged;
}

QList<TrackWaypoint *> TrackCreator::waypointCopiesForMerge(Track *track, bool loadedForMerge) const
{
    const auto copiesOf = [](const QList<TrackWaypoint *> &waypoints) {
        QList<TrackWaypoint *> copies;
        for (TrackWaypoint *waypoint : waypoints)
            copies.append(static_cast<TrackWaypoint *>(waypoint->clone(nullptr)));
        return copies;
    };
    TrackWaypointList *inMemory = track->waypointsSource();
    const int limit = waypointLimit();
    if (!loadedForMerge && limit > 0 && inMemory->count() >= limit && m_database) {
        const QList<TrackWaypoint *> stored = m_database->loadTrackWaypoints(track->dbRowId(), -1);
        const QList<TrackWaypoint *> copies = copiesOf(stored);
        qDeleteAll(stored);
        return copies;
    }
    QList<TrackWaypoint *> waypoints;
    for (int i = 0; i < inMemory->count(); ++i)
        waypoints.append(inMemory->at(i));
    return copiesOf(waypoints);
}
