#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"

#include <cmath>

#include <QtMath>

namespace {
// The table ends where the curve reaches full shadow or light, and at this input at the
// latest.
constexpr int lookupLimit = 1024;
} // namespace

MFSimpleShadingAlgorithm::MFSimpleShadingAlgorithm(double linearity, double scale)
    : linearity(std::isnan(linearity) ? 0 : qBound(0.0, linearity, 1.0))
    , scale(std::isnan(scale) ? 0 : qMax(0.0, scale))
    , lookupOffset(0)
{
}

double MFSimpleShadingAlgorithm::shapeSlope(double x) const
{
    double s = x * scale;
    if (s > 128)
        s = 128;
    if (s <= -128)
        return -128;
    const double y = 128 * std::sin(M_PI_2 * std::sin(M_PI_2 * std::sin(M_PI_2 * s / 128)));
    return y * (1 - linearity) + s * linearity;
}

void MFSimpleShadingAlgorithm::buildLookupTable()
{
    if (!lookup.isEmpty())
        return;
    const auto saturated = [this](int input) {
        const int value = roundHalfUp(shapeSlope(input));
        return value <= -128 || value >= 127;
    };
    int iEnd = 0;
    while (iEnd > -lookupLimit && !saturated(iEnd))
        --iEnd;
    int jEnd = 0;
    while (jEnd < lookupLimit && !saturated(jEnd))
        ++jEnd;
    QByteArray table(jEnd + 1 - iEnd, '\0');
    for (int k = 0; k < table.size(); ++k)
        table[k] = char(qint8(qBound(-128, roundHalfUp(shapeSlope(iEnd + k)), 127)));
    lookup = table;
    lookupOffset = -iEnd;
}

QSharedPointer<MFShadingGrid> MFSimpleShadingAlgorithm::computeRawShading(MFRawHillTileSource *source, int padding)
{
    const int n = getAxisLength(source);
    if (n < 1)
        return QSharedPointer<MFShadingGrid>();
    buildLookupTable();
    const qint8 *table = reinterpret_cast<const qint8 *>(lookup.constData());
    const int last = lookup.size() - 1;
    const int offset = lookupOffset;
    return walkSamples<float>(source, n, padding, [table, last, offset](int north, int east, int) {
        const int shade = table[qBound(0, north + offset, last)] + table[qBound(0, east + offset, last)] + 127;
        return uchar(qBound(0, shade, 255));
    });
}
