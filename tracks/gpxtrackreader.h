#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include "tracks/abstracttrackreader.h"
#include "tracks/trackfilelimits.h"

class QXmlStreamReader;
class TrackWaypoint;

/// The reader and writer of GPX 1.1 track files, with the Garmin waypoint symbols and the
/// geocache extension of waypoints. One reader per file (see AbstractTrackReader); only the
/// symbol table is shared, built once per process and never changed.
class GpxTrackReader : public AbstractTrackReader
{
public:
    GpxTrackReader() = default;
    ~GpxTrackReader() override;

    /// Reads a GPX 1.1 (or 1.0) document in one forward pass: every track segment and route
    /// becomes a segment, every waypoint a waypoint; Garmin display colours and symbols and
    /// geocaches are taken. Prefixes need no declaration. Times with an offset are converted
    /// to UTC, times without zone are UTC, and point times are kept from going backwards
    /// within each trkseg and rte (never across them, see OrderedPointTimes). A
    /// point or waypoint without a usable lat or lon is left out. An XML error or a passed
    /// limit ends the reading and keeps what was read (see errorString()). Null when the
    /// document has no gpx element.
    Track *read(QIODevice *device, const QString &baseName, int maxWaypoints) override;
    /// Writes the track as a GPX 1.1 document straight into the device: metadata with name
    /// and description, the waypoints with position, altitude, name and description, and one
    /// track with a segment per track segment, its points with position, altitude and time
    /// (UTC, whole seconds). Only the GPX namespace is declared. A point or waypoint without a
    /// valid coordinate is left out, and an altitude that is not a number writes no `ele`.
    /// Returns false when the device is not open for writing or a write to it failed.
    bool write(QIODevice *device, Track *track) override;
    QString errorString() const override { return m_errorString; }
    /// The ceilings for the next read (the defaults unless set).
    void setLimits(const TrackFileLimits &limits) { m_limits = limits; }

    /// The Garmin symbol names, each with its index as decimal text ("0" to "265").
    static const QHash<QString, QString> &garminSymbols();
    /// The marker icon of a symbol name, ":/data/garmin/<index>.png", or an empty text when
    /// the name (compared exactly) is not a Garmin symbol.
    static QString garminSymbolIcon(const QString &symbolName);
    /// Draws every plain symbol of the resources onto a copy of the background image and
    /// saves the markers as "<targetFolder>/<index>.png" (see GarminSymbols).
    static void createMarkerIcons(const QString &backgroundPath, const QString &targetFolder);

    /// Reads a geocache element into a GroundSpeakCachePoint kept in the waypoint's special
    /// fields (without signal) and appends its long description to the waypoint's
    /// description. The reader stands on the "groundspeak:cache" start tag; it is left after
    /// the matching end tag, at the end of the document or on an XML error. A cache element
    /// without attributes is left unread and the waypoint untouched.
    void readGroundSpeakCache(QXmlStreamReader &xml, TrackWaypoint *waypoint);

    /// An ISO 8601 date and time, labelled UTC with its date and clock fields unchanged (an
    /// offset is dropped); null when the text does not parse. Only the log times of
    /// geocaches are read this way; other times are instants (isoinstant.h).
    static QDateTime parseTime(const QString &text);

private:
    TrackFileLimits m_limits;
    QString m_errorString;
};
