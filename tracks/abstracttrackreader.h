#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QXmlStreamWriter;
class Track;
class TrackXmlStream;

/// Reads and writes one track file format. A caller asks create() for the reader that fits a
/// file name, calls read() or write() once on a device it has opened, and deletes the reader:
/// a reader may keep state for the one file it reads, so it is never used for a second file.
class AbstractTrackReader
{
public:
    virtual ~AbstractTrackReader();

    /// A new parentless track read from the device (open for reading) that the caller owns,
    /// or null when the device holds no document of the format. baseName names the track
    /// when the file gives it no name; maxWaypoints of 1 or more takes at most that many
    /// waypoints, 0 or less takes all of them.
    virtual Track *read(QIODevice *device, const QString &baseName, int maxWaypoints) = 0;
    /// Writes the track into the device (open for writing) and returns whether every byte
    /// reached it. The device is neither opened, flushed nor closed; the track is only read.
    virtual bool write(QIODevice *device, Track *track) = 0;
    /// Why the last read() stopped before the end of the document: "line L, column C:
    /// reason" (an XML error, a truncated file, a limit passed), or empty when it read the
    /// whole document. What was read before such a stop is still in the track; the caller
    /// decides whether to log it.
    virtual QString errorString() const;

    /// A new reader that the caller deletes, chosen by the end of the file name without regard
    /// to case ("gpx", then "kml", with or without a dot before it); any other name gives a
    /// GPX reader when gpxAsDefault is set, else null.
    static AbstractTrackReader *create(const QString &fileName, bool gpxAsDefault);
    /// "gpx", "kml": the suffixes of the formats, without a dot.
    static QStringList supportedExtensions();
    /// The MIME type of a track file, with that of a GPX file as the default.
    static QString mimeTypeForFile(const QString &fileName);

protected:
    /// The empty track that a reader fills: read now, no name, 4 pixels wide, opaque,
    /// without category, colour or row id.
    static Track *newReadTrack();
    /// Ends a read on the stream: errorString receives why it stopped early (logged for
    /// debugging with the format and baseName). Completes the track that the reader filled,
    /// if any, and hands it to the caller: point distances and statistics of every segment;
    /// a name from baseName, else from the track's time (the current time when it has none)
    /// in the system's short date and time format; points and waypoints marked as loaded.
    static Track *finishRead(std::unique_ptr<Track> track, const TrackXmlStream &stream, const char *format,
                             const QString &baseName, QString *errorString);
    /// Whether the device is open for writing and there is a track; else false, with a
    /// warning about the device.
    static bool canWrite(QIODevice *device, const Track *track, const char *format);
    /// Whether everything written reached the device; else false, with a warning.
    static bool writeSucceeded(const QXmlStreamWriter &xml, QIODevice *device, const char *format);
};
