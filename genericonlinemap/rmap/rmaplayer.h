#pragma once

#include <QVector>

/// One image layer of an RMap file: the full image (layer 0) or one of its smaller copies.
/// The sizes and tile offsets are read from the layer's record; the resolutions (map units
/// per pixel of this layer) are set by the calibration of RMapFile::open.
class RMapLayer
{
public:
    qint64 offset = 0;           ///< position of the layer record in the file
    qint32 width = 0;            ///< in pixels
    qint32 height = 0;           ///< in pixels; its sign is not relied on
    qint32 tilesX = 0;           ///< tile columns
    qint32 tilesY = 0;           ///< tile rows
    QVector<qint64> tileOffsets; ///< tilesX × tilesY, top row first, each row left to right
    double resolutionX = 0.0;
    double resolutionY = 0.0;
};
