#pragma once

#include "mapsforge/hillshading/mfshadingalgorithm.h"

/// Shading from raw height differences shaped by a sine curve (steep near 0, flat towards
/// +-128), mixed with the straight line by linearity. The curve is tabulated on the first
/// grid computed.
class MFSimpleShadingAlgorithm : public MFShadingAlgorithm
{
public:
    /// linearity is clamped to 0..1, scale to 0 or more; NaN becomes 0.
    MFSimpleShadingAlgorithm(double linearity, double scale);

    QSharedPointer<MFShadingGrid> computeRawShading(MFRawHillTileSource *source, int padding) override;

    double getLinearity() const { return linearity; }
    double getScale() const { return scale; }
    /// The table of shade offsets (signed bytes), empty before the first grid.
    const QByteArray &getLookup() const { return lookup; }
    int getLookupOffset() const { return lookupOffset; }

    /// The shaped slope of a height difference: -128 .. 128.
    double shapeSlope(double x) const;
    /// Builds the table when it is still empty.
    void buildLookupTable();
    /// The table entry of a difference; differences beyond the table take its end values.
    int lookupShade(int difference) const
    {
        const int index = qBound(0, difference + lookupOffset, lookup.size() - 1);
        return qint8(lookup.at(index));
    }

private:
    double linearity;
    double scale;
    QByteArray lookup;
    int lookupOffset;
};
