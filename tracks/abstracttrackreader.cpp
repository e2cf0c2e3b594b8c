#include "tracks/abstracttrackreader.h"

#include "genericonlinemap/utils.h"
#include "tracks/gpxtrackreader.h"
#include "tracks/kmltrackreader.h"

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
