#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

/// One loaded elevation file: its name (or path), its big-endian 16-bit samples as read from
/// the file, the samples per side and the arc seconds per sample that
/// HgtElevationDataProvider::loadHgtFile found, and the time it was loaded (milliseconds since
/// the epoch), by which caches evict their oldest entry. Empty bytes mean that the file is
/// missing or unusable.
class HgtTileEntry
{
public:
    HgtTileEntry() = default;

    QString fileName;
    QByteArray data;
    int samplesPerSide = 0;
    int arcSecondsPerSample = 0;
    qint64 loadTime = 0;
};
