#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QVector>
#include <QtEndian>

#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/hillshading/mfrawhilltilesource.h"

// Elevation sources in memory for the hill-shading tests.
namespace hillshadingtest {

constexpr int voidSample = -32768;

/// Big-endian 16-bit samples, row by row from the north-west corner.
inline QByteArray hgtBytes(const QVector<int> &samples)
{
    QByteArray bytes(samples.size() * 2, '\0');
    for (int i = 0; i < samples.size(); ++i)
        qToBigEndian<qint16>(qint16(samples.at(i)), bytes.data() + 2 * i);
    return bytes;
}

/// side x side samples from value(row, column).
template<typename Value>
QVector<int> samples(int side, Value value)
{
    QVector<int> result;
    result.reserve(side * side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            result << value(row, column);
    return result;
}

/// One elevation file held in memory; the cell (north, west) spans one degree.
class MemorySource : public MFRawHillTileSource
{
public:
    explicit MemorySource(const QByteArray &bytes, double north = 47, double west = 11, bool openable = true)
        : m_bytes(bytes)
        , m_north(north)
        , m_west(west)
        , m_openable(openable)
    {
    }

    qint64 getSize() const override { return m_bytes.size(); }
    QIODevice *openStream() override
    {
        ++opened;
        if (!m_openable)
            return nullptr;
        m_buffer.close();
        m_buffer.setData(m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        return &m_buffer;
    }
    QSharedPointer<MFHillshadingBitmap> currentBitmap() override { return {}; }
    double northLatitude() const override { return m_north; }
    double southLatitude() const override { return m_north - 1; }
    double westLongitude() const override { return m_west; }
    double eastLongitude() const override { return m_west + 1; }

    int opened = 0;

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    double m_north;
    double m_west;
    bool m_openable;
};

} // namespace hillshadingtest
