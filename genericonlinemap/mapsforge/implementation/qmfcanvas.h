#pragma once

#include <QImage>

#include "genericonlinemap/mapsforge/mffilter.h"

/// The canvas of the Mapsforge renderer on Qt painting. For now it offers the colour
/// filters that the renderer and the tile cache apply to whole images; they work on their
/// own copy and may run on any thread.
class QMFCanvas
{
public:
    /// A filtered copy: NONE (and any unknown value) a plain copy, GRAYSCALE grey,
    /// GRAYSCALE_INVERT grey then inverted, INVERT the colour channels inverted (alpha kept).
    static QImage applyFilter(const QImage &image, MFFilter filter);
    /// Turns an image of 3 or 4 bytes per pixel grey in place, (11 r + 16 g + 5 b) >> 5, alpha
    /// kept; other depths stay unchanged. Returns the image.
    static QImage &convertToGrayscale(QImage &image);
};
