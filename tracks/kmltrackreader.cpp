#include "tracks/kmltrackreader.h"

#include "tracks/trackslogging.h"

KMLTrackReader::~KMLTrackReader() = default;

Track *KMLTrackReader::read(QIODevice *device, const QString &baseName, int maxWaypoints)
{
    Q_UNUSED(device)
    Q_UNUSED(maxWaypoints)
    qCWarning(lcTracks).noquote() << baseName << ": reading KML files is not available";
    return nullptr;
}

bool KMLTrackReader::write(QIODevice *device, Track *track)
{
    Q_UNUSED(device)
    Q_UNUSED(track)
    qCWarning(lcTracks) << "writing KML files is not available";
    return false;
}
