#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QList>
#include <QString>

#include <memory>

#include "search/trackroutingprovider.h"
#include "fakesoundplayer.h"
#include "fakespeechengine.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

// Helpers of the guidance tests: tracks built from legs of given headings and lengths, and a
// track routing provider that speaks through the fakes on a clock the test sets.
namespace guidancetest {

/// Where every track starts.
inline QGeoCoordinate origin()
{
    return QGeoCoordinate(47.0, 8.0);
}

/// One straight piece of a track: its azimuth in degrees and its number of steps.
struct Leg {
    double azimuth;
    int steps;
};

/// The coordinates of legs walked from origin() in steps of stepMetres, the first point
/// included.
inline QList<QGeoCoordinate> walk(const QList<Leg> &legs, double stepMetres)
{
    QList<QGeoCoordinate> points{origin()};
    for (const Leg &leg : legs) {
        for (int i = 0; i < leg.steps; ++i)
            points.append(points.last().atDistanceAndAzimuth(stepMetres, leg.azimuth));
    }
    return points;
}

/// Appends a segment through the coordinates to the track, each point with its distance from
/// the point before, and marks the points loaded.
inline void appendSegment(Track *track, const QList<QGeoCoordinate> &coordinates)
{
    auto *segment = new TrackSegment();
    for (int i = 0; i < coordinates.size(); ++i) {
        auto *point = new TrackPoint(coordinates.at(i));
        point->distance = i == 0 ? 0.0f : float(coordinates.at(i - 1).distanceTo(coordinates.at(i)));
        segment->points().append(point);
    }
    track->trackSegments()->append(segment);
    track->update_trackPointsLoaded(true);
}

/// A track of one segment through the coordinates.
inline std::unique_ptr<Track> makeTrack(const QList<QGeoCoordinate> &coordinates)
{
    auto track = std::make_unique<Track>(QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC), QStringLiteral("Route"),
                                         QString(), 0, 0, -1);
    appendSegment(track.get(), coordinates);
    track->update_waypointsLoaded(true);
    return track;
}

/// A track routing provider that speaks and plays through the fakes; its clock is `now`.
class TestTrackRoutingProvider : public TrackRoutingProvider
{
    Q_OBJECT

public:
    explicit TestTrackRoutingProvider(QObject *parent = nullptr)
        : TrackRoutingProvider(parent)
    {
        setClock([this]() { return now; });
    }

    AbstractDatabaseStorageItem *createInstance() override { return new TestTrackRoutingProvider; }

    FakeSpeechEngine *engine() const { return qobject_cast<FakeSpeechEngine *>(speechEngine()); }
    FakeSoundPlayer *player() const { return qobject_cast<FakeSoundPlayer *>(soundPlayer()); }

    /// What was said ("say ..." calls), emptied by each call.
    QStringList takeSaid()
    {
        QStringList said;
        FakeSpeechEngine *fake = engine();
        if (!fake)
            return said;
        for (const QString &call : qAsConst(fake->calls)) {
            if (call.startsWith(QLatin1String("say ")))
                said << call.mid(4);
        }
        fake->calls.clear();
        return said;
    }

    /// Hands a position over at the given time.
    void positionAt(qint64 time, const QGeoCoordinate &position)
    {
        now = time;
        updatePosition(position, 0.0);
    }

    qint64 now = 1000000;

protected:
    SpeechEngine *createSpeechEngine() override { return new FakeSpeechEngine(this); }
    SoundPlayer *createSoundPlayer() override { return new FakeSoundPlayer(this); }
};

} // namespace guidancetest
