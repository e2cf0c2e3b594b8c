#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class AbstractTrackReader;
class Track;

/// What one read of a track file gave: the track, the reader's error text and the moments
/// around the read.
struct TrackReadResult {
    std::unique_ptr<Track> track;
    QString error;
    QDateTime from;
    QDateTime to;
};

/// Reads the document with the reader from a memory buffer.
TrackReadResult readTrackFile(AbstractTrackReader *reader, const QByteArray &document, const QString &baseName,
                              int maxWaypoints);

/// Reads the document cut at every byte, each with a new reader: every prefix must give a
/// track or null without a crash, never more points or waypoints than the whole document, and
/// no error exactly when it holds the end tag. Empty when all holds, else what failed.
QString readEveryPrefix(const std::function<AbstractTrackReader *()> &newReader, const QByteArray &document,
                        const QByteArray &endTag);

/// A readable text of everything a track file reader gives: the track, each segment with its
/// points and each waypoint, one line each, for golden files. Times between readFrom and
/// readTo (the moments around the read) are written as "reading".
QByteArray dumpTrack(const Track *track, const QDateTime &readFrom, const QDateTime &readTo);

/// The track file fixture of that name under tests/data/tracks ("gpx/read_times.gpx").
QByteArray trackFixture(const QString &name);
QString trackFixturePath(const QString &name);
