#pragma once

#include <QVector>

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mftag.h"

/// One point of interest of a map file: drawing layer, position and tags (the features of the
/// record, name, house number and elevation, come last as "name", "addr:housenumber" and
/// "ele"). Immutable once made; shared by pointer between results.
class MFPointOfInterest
{
public:
    MFPointOfInterest(int layer, const QVector<MFTag> &tags, const MFLatLong &position);

    /// The same object, or equal layer, tags (pairwise, in order) and position.
    bool equals(const MFPointOfInterest &other) const;
    bool operator==(const MFPointOfInterest &other) const { return equals(other); }
    bool operator!=(const MFPointOfInterest &other) const { return !equals(other); }
    /// Consistent with equals; what merging without duplicates looks up first.
    uint hashCode() const;

    QString toString() const;

    /// 0 to 15.
    const int layer;
    const MFLatLong position;
    const QVector<MFTag> tags;
};

uint qHash(const MFPointOfInterest &poi, uint seed = 0);
