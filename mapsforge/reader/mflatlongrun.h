#pragma once

#include <QVector>

#include <algorithm>

#include "mapsforge/core/mflatlong.h"

/// A view of consecutive coordinates: one coordinate block of a way. Valid while the way it
/// came from lives. Converts to a QVector of its own where a caller wants one.
class MFLatLongRun
{
public:
    MFLatLongRun() = default;
    MFLatLongRun(const MFLatLong *begin, int size)
        : data(begin)
        , count(size)
    {
    }

    const MFLatLong *begin() const { return data; }
    const MFLatLong *end() const { return data + count; }
    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    const MFLatLong &at(int i) const { return data[i]; }
    const MFLatLong &operator[](int i) const { return data[i]; }
    const MFLatLong &first() const { return data[0]; }
    const MFLatLong &last() const { return data[count - 1]; }

    QVector<MFLatLong> toVector() const { return QVector<MFLatLong>(data, data + count); }
    operator QVector<MFLatLong>() const { return toVector(); }

    /// Node by node.
    bool operator==(const MFLatLongRun &other) const
    {
        return count == other.count && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const MFLatLongRun &other) const { return !(*this == other); }

private:
    const MFLatLong *data = nullptr;
    int count = 0;
};
