#include "tracks/abstracttrackreader.h"

#include <QIODevice>
#include <QLocale>
#include <QXmlStreamWriter>

#include "genericonlinemap/utils.h"
#include "tracks/gpxtrackreader.h"
#include "tracks/kmltrackreader.h"
#include "tracks/track.h"
#include "tracks/trackslogging.h"
#include "tracks/trackxmlstream.h"

AbstractTrackReader::~AbstractTrackReader() = default;

AbstractTrackReader *AbstractTrackReader::create(const QString &fileName, bool gpxAsDefault)
{
    if (fileName.endsWith(QLatin1String("gpx"), Qt::CaseInsensitive))
        return new GpxTrackReader();
    if (fileName.endsWith(QLatin1String("kml"), Qt::CaseInsensitive))
        return new KMLTrackReader();
    return gpxAsDefault ? new GpxTrackReader() : nullptr;
}

QStringList AbstractTrackReader::supportedExtensions()
{
    return {QStringLiteral("gpx"), QStringLiteral("kml")};
}

QString AbstractTrackReader::mimeTypeForFile(const QString &fileName)
{
    return getMimeTypeForFile(fileName, getMimeTypeForFile(QStringLiteral("dummy.gpx"), QString()));
}

QString AbstractTrackReader::errorString() const
{
    return QString();
}

Track *AbstractTrackReader::newReadTrack()
{
    return new Track(QDateTime::currentDateTime(), QString(), QString(), 0, 0.0f, 0, QColor(), 4, 1.0f, QString(), -1,
                     nullptr);
}

Track *AbstractTrackReader::finishRead(std::unique_ptr<Track> track, const TrackXmlStream &stream, const char *format,
                                       const QString &baseName, QString *errorString)
{
    *errorString = stream.errorString();
    if (!errorString->isEmpty())
        qCDebug(lcTracks).noquote() << format << baseName << *errorString;
    if (!track)
        return nullptr;
    track->updatePointDistances();
    track->updateStatistics(true);
    if (track->name().isEmpty()) {
        if (!baseName.isEmpty()) {
            track->set_name(plainNameFromFileName(baseName));
        } else {
            const QDateTime time = track->time().isValid() ? track->time() : QDateTime::currentDateTime();
            track->set_name(QLocale::system().toString(time, QLocale::ShortFormat));
        }
    }
    track->update_trackPointsLoaded(true);
    track->update_waypointsLoaded(true);
    return track.release();
}

bool AbstractTrackReader::canWrite(QIODevice *device, const Track *track, const char *format)
{
    if (!device || !device->isOpen() || !device->isWritable()) {
        qCWarning(lcTracks, "%s: the device is not open for writing", format);
        return false;
    }
    return track != nullptr;
}

bool AbstractTrackReader::writeSucceeded(const QXmlStreamWriter &xml, QIODevice *device, const char *format)
{
    if (!xml.hasError())
        return true;
    qCWarning(lcTracks).noquote() << QStringLiteral("%1: writing failed:").arg(QLatin1String(format))
                                  << device->errorString();
    return false;
}
