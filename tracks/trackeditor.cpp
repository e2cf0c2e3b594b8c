#include "tracks/trackeditor.h"

#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "settings/globalsettings.h"
#include "tracks/trackloader.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/trackslogging.h"
#include "tracks/track.h"
#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"

namespace {

// How long the toast after a height fix stays, in milliseconds.
constexpr int SUCCESS_TOAST_DURATION = 3000;

} // namespace

TrackEditor::TrackEditor(TrackManager *manager, TrackLoader *loader, DatabaseManager *database,
                         GlobalSettings *settings)
    : m_manager(manager)
    , m_loader(loader)
    , m_database(database)
    , m_settings(settings)
{
}

void TrackEditor::updateTrackWaypointPosition(TrackWaypoint *wp, Track *track, const QGeoCoordinate &position)
{
    if (!wp || !track)
        return;
    QGeoCoordinate moved = wp->position();
    moved.setLatitude(position.latitude());
    moved.setLongitude(position.longitude());
    wp->update_position(moved);
    if (m_database)
        m_database->saveTrackWaypoint(wp, track->dbRowId());
}

void TrackEditor::editTrack(Track *track)
{
    if (m_settings && m_settings->lastEditTrackId() > 0) {
        Track *previous = m_manager->trackListSource()->getTrackWithId(m_settings->lastEditTrackId());
        if (previous && previous->loadedInMapType() != Track::LT_Track)
            previous->update_loadedInMapType(Track::LT_Track);
        m_settings->update_lastEditTrackId(-1);
    }
    m_loader->loadTrack(track, Track::LT_TrackEditing, m_settings ? m_settings->trackWaypointLimit() : -1, true);
}

void TrackEditor::finishDrawing()
{
    Track *track = m_settings ? m_manager->trackListSource()->getTrackWithId(m_settings->lastEditTrackId()) : nullptr;
    if (track)
        track->update_loadedInMapType(Track::LT_TrackRecording);
    m_manager->update_editingMode(TrackManager::EM_Idle);
}

// Life of a height fix: the points (loaded first when needed) are asked of a new elevation
// provider; its one answer applies the altitudes by point index, stores them (or, when that
// fails, says so and reads the stored points again) and ends the progress. The track is
// held by a guarded pointer, since it may be deleted while the provider works; the provider
// is the manager's child until it is released.
void TrackEditor::fixTrackHeights(Track *track)
{
    if (!track)
        return;
    m_loader->ensureTrackDetails(track, -1);

    QList<QGeoCoordinate> coordinates;
    for (const TrackPoint *point : track->getAllPoints())
        coordinates.append(point->coordinate());
    if (coordinates.isEmpty())
        return;

    Translator *texts = Translator::instance();
    auto *progress = new ProgressObject(texts->strProcessing(), texts->strFixingTrackHeightData(), m_manager);
    progress->update_cancelable(false);
    emit m_manager->showProgressDialog(progress);

    AbstractElevationDataProvider *provider = m_manager->createElevationDataProvider(true, false);
    const QPointer<Track> guard(track);
    if (!provider) {
        qCWarning(lcTracks) << "fixTrackHeights: no elevation data provider";
        finishHeightFix(guard, progress, nullptr);
        return;
    }
    QObject::connect(provider, &AbstractElevationDataProvider::altitudeDataReady, m_manager,
                     [this, guard, progress, provider](const QVector<double> &altitudeData,
                                                       const QList<QGeoCoordinate> &, bool canceled) {
                         if (!canceled && guard) {
                             QList<TrackPoint *> points = guard->getAllPoints();
                             const int count = qMin(points.size(), altitudeData.size());
                             for (int i = 0; i < count; ++i) {
                                 if (altitudeData.at(i) != AbstractElevationDataProvider::NO_DATA)
                                     points.at(i)->setAltitude(altitudeData.at(i));
                             }
                             const bool stored = !m_database || m_database->updateTrackPoints(points);
                             if (!stored)
                                 reportStoreFailure(guard);
                             emit guard->elevationDataUpdated();
                             if (stored)
                                 emit m_manager->showToast(Translator::instance()->strSuccess(), true,
                                                           SUCCESS_TOAST_DURATION);
                         }
                         finishHeightFix(guard, progress, provider);
                     });
    provider->getAltitudeAsync(coordinates);
}

void TrackEditor::finishHeightFix(Track *track, ProgressObject *progress, AbstractElevationDataProvider *provider)
{
    emit progress->finished();
    progress->deleteLater();
    if (provider) {
        provider->disconnect(m_manager);
        provider->deleteLater();
    }
    if (track && track->loadedInMapType() == Track::LT_Unloaded)
        track->unloadData();
}

void TrackEditor::appendTrackPoint(Track *track, TrackPoint *point)
{
    if (!track || !point)
        return;
    TrackSegment *last = lastSegment(track);
    if (m_database)
        m_database->saveTrackPoint(point, last->dbRowId());
    last->points().append(point);
}

Track *TrackEditor::editedTrack() const
{
    return m_settings ? m_manager->trackListSource()->getTrackWithId(m_settings->lastEditTrackId()) : nullptr;
}

bool TrackEditor::storeEdit(Track *track, TrackSegment *segment, const QList<QPair<TrackPoint *, qlonglong>> &points,
                            TrackPoint *removed)
{
    track->updateStatistics(true);
    if (!m_database || m_database->saveTrackPointEdit(track, segment, points, removed))
        return true;
    reportStoreFailure(track);
    return false;
}

void TrackEditor::reportStoreFailure(Track *track)
{
    qCWarning(lcTracks) << "Points of the track not saved, the stored ones read again:" << track->dbRowId()
                        << track->name();
    Translator *texts = Translator::instance();
    emit m_manager->showMessageDialog(texts->strError(), texts->strTrackChangesNotSaved().arg(track->name()));
    if (!track->trackPointsLoaded())
        return;
    const int marked = track->drawingIndicatorInfo()->index();
    track->unloadData();
    m_loader->ensureTrackDetails(track, m_settings ? m_settings->trackWaypointLimit() : -1);
    emit track->trackReloadPath();
    track->setDrawingIndicatorIndex(qMin(marked, track->getTrackPointCount() - 1));
}

TrackSegment *TrackEditor::lastSegment(Track *track)
{
    TrackSegmentList *segments = track->trackSegments();
    if (segments->count() == 0) {
        auto *segment = new TrackSegment();
        if (m_database)
            m_database->saveTrackSegment(segment, track->dbRowId());
        segments->append(segment);
    }
    return segments->at(segments->count() - 1);
}

void TrackEditor::removeCurrentEditingPoint()
{
    if (Track *track = editedTrack())
        removeTrackPoint(track, track->drawingIndicatorInfo()->index());
}

void TrackEditor::addPointToCurrentEditedTrack(const QGeoCoordinate &position)
{
    if (Track *track = editedTrack())
        addTrackPoint(track, position, track->drawingIndicatorInfo()->index() + 1);
}

// Each edit is stored in one transaction (the points it changed, the removed row, the track
// and the segment): the stored track is either as before or as after the edit. After a failed
// store the user is told and the track shows what is stored, as before the edit.
void TrackEditor::updateTrackPoint(Track *track, const QGeoCoordinate &position, int index)
{
    TrackPoint *point = track ? track->getTrackPointAtIndex(index) : nullptr;
    TrackSegment *segment = point ? track->getSegmentForPoint(point) : nullptr;
    if (!segment) {
        qCWarning(lcTracks) << "updateTrackPoint: trackpoint not found";
        return;
    }
    point->setLatitude(position.latitude());
    point->setLongitude(position.longitude());
    if (index > 0)
        point->distance = float(point->distanceTo(*track->getTrackPointAtIndex(index - 1)));
    QList<QPair<TrackPoint *, qlonglong>> stored;
    if (TrackPoint *next = track->getTrackPointAtIndex(index + 1)) {
        next->distance = float(next->distanceTo(*point));
        stored.append({next, -1});
    }
    stored.append({point, segment->dbRowId()});
    if (!storeEdit(track, segment, stored, nullptr))
        return;
    emit track->trackPointUpdated(position, index);
    track->drawingIndicatorInfo()->update_position(position);
}

void TrackEditor::removeTrackPoint(Track *track, int index)
{
    TrackPoint *point = track ? track->getTrackPointAtIndex(index) : nullptr;
    TrackSegment *segment = point ? track->getSegmentForPoint(point) : nullptr;
    if (!segment) {
        qCWarning(lcTracks) << "removeTrackPoint: trackpoint not found";
        return;
    }
    const TrackPoint *previous = index > 0 ? track->getTrackPointAtIndex(index - 1) : nullptr;
    QList<QPair<TrackPoint *, qlonglong>> stored;
    if (TrackPoint *next = track->getTrackPointAtIndex(index + 1)) {
        next->distance = previous ? float(next->distanceTo(*previous)) : 0.0f;
        stored.append({next, -1});
    }
    segment->points().removeOne(point);
    const bool removed = storeEdit(track, segment, stored, point);
    delete point;
    if (!removed)
        return;
    emit track->trackPointRemoved(index);
    const int count = track->getTrackPointCount();
    track->setDrawingIndicatorIndex(index < count ? index : count - 1);
}

// Life of an altitude look-up: the provider is the manager's child and answers once; the
// answer inserts at the index given now, whatever happened to the track meanwhile, and a
// track destroyed before the answer gets nothing. The provider goes after its answer.
void TrackEditor::addTrackPoint(Track *track, const QGeoCoordinate &position, int index)
{
    if (!track)
        return;
    const bool lookUp = position.type() == QGeoCoordinate::Coordinate2D
                        || (position.type() == QGeoCoordinate::Coordinate3D && position.altitude() == 0.0);
    AbstractElevationDataProvider *provider = lookUp ? m_manager->createElevationDataProvider(false, true) : nullptr;
    if (!provider) {
        insertTrackPoint(track, position, index);
        return;
    }
    const QPointer<Track> guard(track);
    QObject::connect(provider, &AbstractElevationDataProvider::altitudeDataReady, m_manager,
                     [this, guard, position, index, provider](const QVector<double> &altitudeData,
                                                              const QList<QGeoCoordinate> &, bool canceled) {
                         provider->disconnect(m_manager);
                         provider->deleteLater();
                         if (!guard)
                             return;
                         const double altitude = altitudeData.isEmpty() ? qQNaN() : altitudeData.first();
                         if (canceled || qIsNaN(altitude) || altitude <= -10000.0)
                             insertTrackPoint(guard, position, index);
                         else
                             insertTrackPoint(
                                 guard, QGeoCoordinate(position.latitude(), position.longitude(), altitude), index);
                     });
    provider->getAltitudeAsync(position);
}

void TrackEditor::insertTrackPoint(Track *track, const QGeoCoordinate &position, int index)
{
    if (!track)
        return;
    TrackPoint *before = track->getTrackPointAtIndex(index);
    TrackSegment *segment = before ? track->getSegmentForPoint(before) : nullptr;
    auto *point = new TrackPoint(position);
    QList<QPair<TrackPoint *, qlonglong>> stored;
    if (segment) {
        point->time = before->time.addMSecs(-1000);
        const TrackPoint *previous = index > 0 ? track->getTrackPointAtIndex(index - 1) : nullptr;
        point->distance = previous ? float(point->distanceTo(*previous)) : 0.0f;
        before->distance = float(before->distanceTo(*point));
        stored.append({before, -1});
        QList<TrackPoint *> &points = segment->points();
        points.insert(points.indexOf(before), point);
    } else {
        // A new segment is stored first: the point's row refers to it.
        segment = lastSegment(track);
        if (segment->points().isEmpty()) {
            point->time = QDateTime::currentDateTime();
        } else {
            const TrackPoint *last = segment->points().constLast();
            point->time = last->time.addMSecs(1000);
            point->distance = float(last->distanceTo(*point));
        }
        segment->points().append(point);
        index = track->getTrackPointCount() - 1;
    }
    stored.append({point, segment->dbRowId()});
    if (!storeEdit(track, segment, stored, nullptr))
        return;
    emit track->trackPointAdded(point->coordinate(), index);
    track->setDrawingIndicatorIndex(index);
}
