#pragma once

#include <QString>

#include "tracks/abstracttrackreader.h"
#include "tracks/trackfilelimits.h"

/// The reader and writer of KML 2.2 track files: placemarks with a Point become waypoints,
/// placemarks with a LineString or a recorded track (gx:Track) become segments. Only geometry,
/// names, descriptions and the times of recorded tracks are read; geometry, names and
/// descriptions are written (no styles, times or extended data). One reader per file (see
/// AbstractTrackReader).
class KMLTrackReader : public AbstractTrackReader
{
public:
    KMLTrackReader() = default;
    ~KMLTrackReader() override;

    /// Reads the document in one forward pass; prefixes need no declaration. The first
    /// document-level name and description name the track; every Point and LineString of a
    /// placemark (also inside a MultiGeometry) gives a waypoint or a segment with the
    /// placemark's name and description. Coordinate tuples are separated by any white
    /// space; a tuple whose longitude or latitude is not a finite number is left out. Points
    /// of a line have no time. A gx:Track (also each one of a gx:MultiTrack) gives one segment:
    /// the n-th when element is the time of the n-th gx:coord ("lon lat alt" separated by
    /// blanks), times kept in order within the track. An XML error or a passed limit ends the
    /// reading and keeps what was read (see errorString()). Null when the document has no kml
    /// element, and when a complete document gave nothing at all (no point of a segment and no
    /// waypoint; then errorString() is "no track, route or point in the file").
    Track *read(QIODevice *device, const QString &baseName, int maxWaypoints) override;
    /// Writes the track as an indented KML 2.2 document: the track's name and description,
    /// one placemark per waypoint (a Point) and one per segment (a LineString), each with its
    /// name and description; tuples of longitude and latitude with 11 decimals and an
    /// altitude with 2 (left out when unknown). Points and waypoints without a valid
    /// coordinate are left out. Returns false when the device is not open for writing or a
    /// write to it failed.
    bool write(QIODevice *device, Track *track) override;
    QString errorString() const override { return m_errorString; }
    /// The ceilings for the next read (the defaults unless set).
    void setLimits(const TrackFileLimits &limits) { m_limits = limits; }

private:
    TrackFileLimits m_limits;
    QString m_errorString;
};
