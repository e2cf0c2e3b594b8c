#include "tracks/trackrecorder.h"

#include <QDateTime>
#include <QLocale>

#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/trackslogging.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"

TrackRecorder::TrackRecorder(TrackManager *manager, GlobalSettings *settings)
    : m_manager(manager)
    , m_settings(settings)
{
}

void TrackRecorder::toggleTracking()
{
    SensorManager *sensors = m_manager->sensorManager();
    if (sensors->isTracking())
        sensors->stopTracking();
    else
        sensors->startTracking();
}

// With the setting "Show routing dialog when recording", a recording started while a route is
// on the map opens the guidance form for that route.
void TrackRecorder::startTrackRecording(Track *track)
{
    m_manager->update_editingMode(TrackManager::EM_Recording);
    m_manager->sensorManager()->startTrackRecording(track);
    if (!m_settings || !m_settings->showRoutingDialogOnTrackRecordingStart())
        return;
    Track *route = m_manager->loadedTracks()->getTrackWithId(m_settings->lastRouteId());
    if (route && route->loadedInMapType() == Track::LT_Route)
        m_manager->startRouting(route);
}

// The sensor manager announces the end of its recording while it stops; that announcement
// comes back here through onRecordingChanged and finds the sensor manager stopped already.
void TrackRecorder::stopTrackRecording()
{
    SensorManager *sensors = m_manager->sensorManager();
    if (sensors->isRecording())
        sensors->stopTrackRecording();
    m_manager->update_editingMode(TrackManager::EM_Idle);
}

void TrackRecorder::onRecordingChanged(bool isRecording)
{
    if (!isRecording && m_manager->editingMode() == TrackManager::EM_Recording)
        stopTrackRecording();
}

Track *TrackRecorder::createRecordingTrack()
{
    const QString name = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    Track *track = m_manager->createTrack(name, QGeoCoordinate());
    m_manager->loadTrack(track, Track::LT_TrackRecording, m_settings ? m_settings->trackWaypointLimit() : -1, true);
    return track;
}

void TrackRecorder::toggleRecording()
{
    if (m_manager->editingMode() == TrackManager::EM_Recording) {
        stopTrackRecording();
        return;
    }
    Track *lastTrack =
        m_settings ? m_manager->trackListSource()->getTrackWithId(m_settings->lastEditTrackId()) : nullptr;
    if (!lastTrack) {
        startTrackRecording(createRecordingTrack());
        return;
    }

    Translator *texts = Translator::instance();
    auto *choice = new ListSelectionObject(texts->strStartRecord(), ListSelectionObject::SM_SingleSelection, m_manager);
    KeyValueItemList *rows = choice->rows();
    rows->append(new KeyValueItem(texts->strNewTrack(), int(RC_NewTrack)));
    rows->append(new KeyValueItem(texts->strContinueTrack(), int(RC_ContinueTrack)));
    rows->append(new KeyValueItem(texts->strNewSegment(), int(RC_NewSegment)));
    rows->append(new KeyValueItem(texts->strNewTrackUnloadLast(), int(RC_NewTrackUnloadLast)));
    const QPointer<Track> guard(lastTrack);
    QObject::connect(choice, &ListSelectionObject::finishedSingle, m_manager,
                     [this, choice, guard](KeyValueItem *selected) {
                         applyChoice(selected, guard);
                         choice->deleteLater();
                     });
    emit m_manager->showListSelectionDialog(choice);
}

// A last track that is not on the map has no details in memory (or the start-up load still
// holds them and would replace them later, segments and all): recording into it would write
// into segments the map never shows and lose the points that follow a replacement. It is
// shown with its stored details first.
Track *TrackRecorder::showWithDetails(Track *track)
{
    if (track && track->loadedInMapType() == Track::LT_Unloaded)
        m_manager->loadTrack(track, Track::LT_TrackRecording, m_settings ? m_settings->trackWaypointLimit() : -1, true);
    return track;
}

void TrackRecorder::applyChoice(KeyValueItem *selected, Track *lastTrack)
{
    if (!selected)
        return;
    Track *target = nullptr;
    switch (selected->value().toInt()) {
    case RC_NewTrack:
        if (lastTrack)
            lastTrack->update_loadedInMapType(Track::LT_Track);
        target = createRecordingTrack();
        break;
    case RC_NewTrackUnloadLast:
        m_manager->unloadTrack(lastTrack, true);
        target = createRecordingTrack();
        break;
    case RC_ContinueTrack:
        target = showWithDetails(lastTrack);
        break;
    case RC_NewSegment: {
        target = showWithDetails(lastTrack);
        if (!target)
            break;
        // The sensor manager records into the last segment and stores it when it has no row
        // yet, before the first point; an empty last segment is reused.
        TrackSegmentList *segments = target->trackSegments();
        if (segments->count() == 0 || !segments->at(segments->count() - 1)->points().isEmpty())
            segments->append(new TrackSegment());
        break;
    }
    default:
        qCWarning(lcTracks) << "Unknown recording choice:" << selected->value();
        return;
    }
    if (!target) {
        // The last track was deleted while the choice was open: there is nothing to continue.
        qCWarning(lcTracks) << "The track to continue is gone; nothing is recorded";
        return;
    }
    m_manager->moveTrackToTop(target);
    startTrackRecording(target);
}
