#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

/// The PNG file of a square image of side pixels filled with colour, as a tile server sends it.
QByteArray solidPng(const QColor &colour, int side = 256, QImage::Format format = QImage::Format_ARGB32);

/// The box of the pixels whose red channel is below threshold (drawn text or shapes on a white
/// background); null when there are none.
QRect darkPixelBounds(const QImage &image, int threshold = 128);

/// The largest difference of one channel (alpha included) between two images of one size.
int largestChannelDifference(const QImage &a, const QImage &b);

/// An SVG document of default size width x height filled with colour.
QByteArray solidSvg(const QColor &colour, int width, int height);

/// A valid PNG of a black 8-bit grey image of side x side pixels, made row by row: a few
/// hundred KB that decode to side² bytes (a tile that declares far more than it is).
QByteArray blankGreyPng(int side);

/// An uncompressed TIFF file of a black 8-bit grey image of side x side pixels.
QByteArray greyTiff(int side);
