#pragma once

#include <cmath>

#include <QByteArray>
#include <QIODevice>
#include <QSharedPointer>
#include <QVector>

#include "mapsforge/hillshading/mfrawhilltilesource.h"
#include "mapsforge/hillshading/mfshadinggrid.h"

/// Turns the elevation samples of one HGT file into its shading grid. The file holds
/// (n + 1) x (n + 1) big-endian signed 16-bit samples, row by row from the north-west
/// corner; one shading pixel lies between four neighbouring samples, so the grid has n x n
/// data pixels. The samples are streamed once with a ring buffer of one row.
///
/// An algorithm is immutable once made (the simple algorithm builds a table on first use)
/// and belongs to the thread that made it; it takes no lock.
class MFShadingAlgorithm
{
public:
    virtual ~MFShadingAlgorithm() = default;

    /// The data pixels per side: the samples per row minus one, or 0 when the file length is
    /// not twice a square number.
    virtual int getAxisLength(MFRawHillTileSource *source) const;
    /// The grid with the given border width (its border bytes not written), or null when the
    /// source cannot be opened or holds no data pixel.
    virtual QSharedPointer<MFShadingGrid> computeRawShading(MFRawHillTileSource *source, int padding) = 0;

    /// The axis length of a file of this many bytes.
    static int axisLengthForSize(qint64 size);

protected:
    /// floor(value + 0.5): halves go towards positive infinity.
    static int roundHalfUp(double value) { return int(std::floor(value + 0.5)); }

    /// Reads samples from a stream in blocks; a sample that is missing (the file ended) or
    /// void (-32768) takes the fallback.
    class SampleReader
    {
    public:
        explicit SampleReader(QIODevice *stream);
        int readSample(int fallback)
        {
            if (m_end - m_position < 2 && !refill())
                return fallback;
            const auto *bytes = reinterpret_cast<const unsigned char *>(m_buffer.constData()) + m_position;
            m_position += 2;
            const int value = qint16(quint16((bytes[0] << 8) | bytes[1]));
            return value == -32768 ? fallback : value;
        }

    private:
        bool refill();

        QIODevice *m_stream;
        QByteArray m_buffer;
        int m_position = 0;
        int m_end = 0;
        bool m_atEnd = false;
    };

    /// The walk both algorithms share: reads every sample once, north-west to south-east,
    /// and writes rule(N, E, line) for every window of four samples, with
    /// N = (nw + ne) - (sw + se) (positive where the ground rises to the north) and
    /// E = (nw + sw) - (ne + se) (positive where it rises to the west), line running 1 .. n
    /// southward. Ring is the sample type the ring buffer keeps.
    template<typename Ring, typename Rule>
    static QSharedPointer<MFShadingGrid> walkSamples(MFRawHillTileSource *source, int n, int padding, Rule rule);
};

template<typename Ring, typename Rule>
QSharedPointer<MFShadingGrid> MFShadingAlgorithm::walkSamples(MFRawHillTileSource *source, int n, int padding,
                                                              Rule rule)
{
    if (n < 1 || padding < 0 || !source)
        return QSharedPointer<MFShadingGrid>();
    QIODevice *stream = source->openStream();
    if (!stream)
        return QSharedPointer<MFShadingGrid>();
    const int rowLength = n + 2 * padding;
    QByteArray bytes(rowLength * rowLength, Qt::Uninitialized);
    auto *output = reinterpret_cast<unsigned char *>(bytes.data());
    SampleReader reader(stream);

    QVector<Ring> ring(n + 1, Ring(0));
    Ring *row = ring.data();
    int last = 0;
    for (int i = 0; i <= n; ++i) {
        last = reader.readSample(last);
        row[i] = Ring(last);
    }
    int position = (rowLength + 1) * padding;
    int index = n + 1;
    for (int line = 1; line <= n; ++line) {
        if (index == n + 1)
            index = 0;
        int nw = qint16(row[index]);
        int sw = reader.readSample(nw);
        row[index++] = Ring(sw);
        for (int column = 1; column <= n; ++column) {
            const int ne = qint16(row[index]);
            const int se = reader.readSample(ne);
            row[index++] = Ring(se);
            output[position++] = rule((nw + ne) - (sw + se), (nw + sw) - (ne + se), line);
            nw = ne;
            sw = se;
        }
        position += 2 * padding;
    }
    stream->close();
    return QSharedPointer<MFShadingGrid>::create(bytes, n, n, padding);
}
