#pragma once

#include <QtGlobal>

/// The 1 x 1 degree cell of an HGT file: the numbers in its name, south and west negative.
class MFHgtTileKey
{
public:
    MFHgtTileKey(int latitude, int longitude)
        : latitude(latitude)
        , longitude(longitude)
    {
    }

    bool equals(const MFHgtTileKey &other) const { return latitude == other.latitude && longitude == other.longitude; }
    bool operator==(const MFHgtTileKey &other) const { return equals(other); }
    bool operator!=(const MFHgtTileKey &other) const { return !equals(other); }
    uint hashCode() const { return 31u * uint(latitude) + uint(longitude); }

    int latitude;
    int longitude;
};

inline uint qHash(const MFHgtTileKey &key, uint seed = 0)
{
    return key.hashCode() ^ seed;
}
