#pragma once

#include <QString>

/// The "MapChunks" element of an Oruxmaps layer: how the layer image is cut into chunk images
/// and the text that names its projection.
class OruxmapsMapChunks
{
public:
    int xMax = 0;       ///< chunk columns ("xMax")
    int yMax = 0;       ///< chunk rows ("yMax")
    QString datum;      ///< "datum"; not used for the projection
    QString projection; ///< "projection": the text the layer's PROJ definition is made from
    int imgHeight = 0;  ///< "img_height": height in pixels of one chunk image
    int imgWidth = 0;   ///< "img_width": width in pixels of one chunk image
    QString fileName;   ///< "file_name"
};
