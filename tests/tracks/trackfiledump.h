#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Track;

/// A readable text of everything a track file reader gives: the track, each segment with its
/// points and each waypoint, one line each, for golden files. Times between readFrom and
/// readTo (the moments around the read) are written as "reading".
QByteArray dumpTrack(const Track *track, const QDateTime &readFrom, const QDateTime &readTo);

/// The track file fixture of that name under tests/data/tracks ("gpx/read_times.gpx").
QByteArray trackFixture(const QString &name);
QString trackFixturePath(const QString &name);
