#pragma once

#include <QByteArray>

#include "mapsforge/hillshading/mfshadingborder.h"

/// The shading of one elevation cell: one unsigned byte per pixel (127 flat ground, less
/// shadow, more light), row-major from the north-west corner without row alignment. The
/// width x height data pixels are surrounded by a border of padding pixels on every side;
/// data row r, column c is byte (padding + r) x (width + 2 padding) + padding + c.
class MFShadingGrid
{
public:
    MFShadingGrid(const QByteArray &bytes, int width, int height, int padding);

    /// Fills the border on one side by repeating the outermost data pixels of that side; the
    /// corner blocks are not touched.
    void fillBorder(MFShadingBorder side);
    /// Fills the whole border (corners included) with the nearest data pixels; nothing
    /// without padding.
    void fillBorders();

    QByteArray bytes;
    int width;
    int height;
    int padding;

private:
    int rowLength() const { return width + 2 * padding; }
    void fillBlock(int left, int top, char value);
};
