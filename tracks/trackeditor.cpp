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
// provider; its one answer applies the altitudes by point index, stores them and ends the
// progress. The track is held by a guarded pointer, since it may be deleted while the
// provider works; the provider is the manager's child until it is released.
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
                             if (m_database)
                                 m_database->updateTrackPoints(points);
                             emit guard->elevationDataUpdated();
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
    TrackSegmentList *segments = track->trackSegments();
    if (segments->count() == 0) {
        auto *segment = new TrackSegment();
        if (m_database)
            m_database->saveTrackSegment(segment, track->dbRowId());
        segments->append(segment);
    }
    TrackSegment *last = segments->at(segments->count() - 1);
    if (m_database)
        m_database->saveTrackPoint(point, last->dbRowId());
    last->points().append(point);
}

void TrackEditor::removeCurrentEditingPoint() {}

void TrackEditor::addPointToCurrentEditedTrack(const QGeoCoordinate &) {}
