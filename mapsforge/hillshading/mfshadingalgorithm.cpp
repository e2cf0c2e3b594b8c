#include "mapsforge/hillshading/mfshadingalgorithm.h"

#include <cmath>
#include <limits>

namespace {
// Samples are read in blocks of this many bytes.
constexpr int readBlockSize = 64 * 1024;
} // namespace

int MFShadingAlgorithm::getAxisLength(MFRawHillTileSource *source) const
{
    return source ? axisLengthForSize(source->getSize()) : 0;
}

int MFShadingAlgorithm::axisLengthForSize(qint64 size)
{
    // Lengths beyond 32 bits hold no HGT file.
    if (size < 0 || size > std::numeric_limits<qint32>::max())
        return 0;
    const qint32 half = qint32(size) / 2;
    const qint64 rowLength = qint64(std::ceil(std::sqrt(double(half))));
    // An empty file is twice the square of 0 but has no data pixel either.
    return rowLength >= 1 && rowLength * rowLength * 2 == size ? int(rowLength - 1) : 0;
}

MFShadingAlgorithm::SampleReader::SampleReader(QIODevice *stream)
    : m_stream(stream)
    , m_buffer(readBlockSize, '\0')
{
}

bool MFShadingAlgorithm::SampleReader::refill()
{
    if (m_atEnd)
        return false;
    // Keep a byte left over from the previous block: a sample may straddle two blocks.
    const int kept = m_end - m_position;
    if (kept > 0)
        m_buffer[0] = m_buffer[m_position];
    m_position = 0;
    m_end = kept;
    while (m_end < 2) {
        const qint64 got = m_stream->read(m_buffer.data() + m_end, readBlockSize - m_end);
        if (got <= 0) {
            m_atEnd = true;
            return false;
        }
        m_end += int(got);
    }
    return true;
}
