#pragma once

#include "tracks/abstracttrackreader.h"

/// The reader of KML 2.2 track files. Reading and writing KML are not available yet: read
/// finds no track and write writes nothing and reports failure.
class KMLTrackReader : public AbstractTrackReader
{
public:
    KMLTrackReader() = default;
    ~KMLTrackReader() override;

    Track *read(QIODevice *device, const QString &baseName, int maxWaypoints) override;
    bool write(QIODevice *device, Track *track) override;
};
