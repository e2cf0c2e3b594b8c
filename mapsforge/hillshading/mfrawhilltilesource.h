#pragma once

#include <QSharedPointer>
#include <QtGlobal>

class QIODevice;
class MFHillshadingBitmap;

/// One elevation file with its place on the globe: the input of a shading algorithm.
class MFRawHillTileSource
{
public:
    virtual ~MFRawHillTileSource() = default;

    /// The length of the file in bytes.
    virtual qint64 getSize() const = 0;
    /// A device positioned at the first byte and open for reading, or null when the file
    /// cannot be opened. The source keeps ownership.
    virtual QIODevice *openStream() = 0;
    /// The hill-shading bitmap last computed for the source.
    virtual QSharedPointer<MFHillshadingBitmap> currentBitmap() = 0;
    virtual double northLatitude() const = 0;
    virtual double southLatitude() const = 0;
    virtual double westLongitude() const = 0;
    virtual double eastLongitude() const = 0;
};
