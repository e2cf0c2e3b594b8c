#pragma once

#include <QString>

#include "mapsforge/core/mftile.h"

/// One tile to be produced: the tile, whether it gets an alpha channel, and its key "zoom,
/// separator, x, separator, y". Immutable once made. The tile caches its origin and box on
/// first use, so a job belongs to the provider thread that made it.
class MFJob
{
public:
    /// An invalid tile is logged ("tile must not be null") and still makes a job.
    MFJob(const MFTile &tile, bool hasAlpha);
    virtual ~MFJob() = default;

    /// The same object, or the same alpha flag and equal tiles.
    virtual bool equals(const MFJob *other) const;
    /// The tile's hash.
    virtual uint hashCode() const;
    bool operator==(const MFJob &other) const { return equals(&other); }

    const bool hasAlpha;
    const MFTile tile;
    const QString key;
};
