#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"

// Helpers of the track manager tests: stored tracks listed in a manager's source list.
namespace trackmanagertest {

/// The start time of the tracks the helpers make.
inline QDateTime startTime()
{
    return QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
}

/// count coordinates to the north-east of 47, 8, 0.001 degrees apart, at 100 m, 200 m, ...
inline QList<QGeoCoordinate> line(int count)
{
    QList<QGeoCoordinate> points;
    for (int i = 0; i < count; ++i)
        points.append(QGeoCoordinate(47.0 + i * 0.001, 8.0 + i * 0.001, 100.0 * (i + 1)));
    return points;
}

/// A track stored with all its details and appended to source, off the map: with points, one
/// segment along line(points) whose points all carry time, and its details marked loaded.
inline Track *storeTrack(DatabaseManager *database, TrackList *source, const QString &name, qlonglong folderId,
                         int points, const QDateTime &time = startTime())
{
    auto *track = new Track(time, name, QString(), 0, 0, -1);
    track->set_folderId(folderId);
    if (points > 0) {
        auto *segment = new TrackSegment();
        for (const QGeoCoordinate &coordinate : line(points))
            segment->points().append(new TrackPoint(coordinate, time));
        track->trackSegments()->append(segment);
        track->update_trackPointsLoaded(true);
        track->update_waypointsLoaded(true);
    }
    if (!database->saveCompleteTrack(track))
        qWarning("saveCompleteTrack failed");
    source->append(track);
    return track;
}

/// The settings a track manager reads when it starts, as after a first start: no tracks on
/// the map, no route, no edited track, the root folder, desktop window mode.
inline void resetTrackSettings(GlobalSettings *settings)
{
    settings->update_lastRouteId(-1);
    settings->update_lastEditTrackId(-1);
    settings->set_loadedTrackIds(QVariantList());
    settings->set_lastSelectedTrackFolderId(-1);
    settings->set_desktopWindowMode(true);
}

/// A stored track folder; a manager made afterwards lists it. -1 when it was not stored.
inline qlonglong storeFolder(DatabaseManager *database, const QString &label)
{
    GenericFolderManager folders(AbstractDatabaseStorageItem::ST_TrackFolder, true, database);
    GenericFolder *folder = folders.addFolder(label);
    return folder ? folder->dbRowId() : -1;
}

/// The names of every track of the list, sorted.
inline QStringList sortedNames(const TrackList *tracks)
{
    QStringList names;
    for (int i = 0; i < tracks->count(); ++i)
        names << tracks->at(i)->name();
    names.sort();
    return names;
}

/// The names of the tracks the view shows, in its order.
inline QStringList shownNames(const SortedTrackList *view)
{
    QStringList names;
    for (int row = 0; row < view->rowCount(); ++row)
        names << view->get(row)->name();
    return names;
}

/// What the database holds of a track: a new track of that row id with every stored segment,
/// point and waypoint.
inline std::unique_ptr<Track> storedTrack(DatabaseManager *database, qlonglong trackId)
{
    auto track =
        std::make_unique<Track>(QDateTime(), QString(), QString(), 0, 0, -1, QColor(), 4, 1.0f, QString(), trackId);
    database->loadTrackDetails(track.get(), -1, true);
    return track;
}

} // namespace trackmanagertest
