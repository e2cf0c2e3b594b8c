#include "mapsforge/hillshading/mfshadinggrid.h"

#include <cstring>

MFShadingGrid::MFShadingGrid(const QByteArray &bytes, int width, int height, int padding)
    : bytes(bytes)
    , width(width)
    , height(height)
    , padding(padding)
{
}

void MFShadingGrid::fillBorder(MFShadingBorder side)
{
    const int p = padding;
    const int w = rowLength();
    if (p < 1 || width < 1 || height < 1 || bytes.size() < w * (height + 2 * p))
        return;
    char *data = bytes.data();
    switch (side) {
    case MFShadingBorder::WEST:
    case MFShadingBorder::EAST:
        for (int row = p; row < p + height; ++row) {
            char *line = data + row * w;
            if (side == MFShadingBorder::WEST)
                memset(line, line[p], size_t(p));
            else
                memset(line + p + width, line[p + width - 1], size_t(p));
        }
        break;
    case MFShadingBorder::NORTH:
        for (int row = 0; row < p; ++row)
            memcpy(data + row * w + p, data + p * w + p, size_t(width));
        break;
    case MFShadingBorder::SOUTH:
        for (int row = p + height; row < height + 2 * p; ++row)
            memcpy(data + row * w + p, data + (p + height - 1) * w + p, size_t(width));
        break;
    }
}

void MFShadingGrid::fillBorders()
{
    const int p = padding;
    const int w = rowLength();
    if (p < 1 || width < 1 || height < 1 || bytes.size() < w * (height + 2 * p))
        return;
    fillBorder(MFShadingBorder::EAST);
    fillBorder(MFShadingBorder::WEST);
    fillBorder(MFShadingBorder::NORTH);
    fillBorder(MFShadingBorder::SOUTH);
    const char *data = bytes.constData();
    const char northWest = data[p * w + p];
    const char northEast = data[p * w + p + width - 1];
    const char southWest = data[(p + height - 1) * w + p];
    const char southEast = data[(p + height - 1) * w + p + width - 1];
    fillBlock(0, 0, northWest);
    fillBlock(p + width, 0, northEast);
    fillBlock(0, p + height, southWest);
    fillBlock(p + width, p + height, southEast);
}

void MFShadingGrid::fillBlock(int left, int top, char value)
{
    const int w = rowLength();
    for (int row = top; row < top + padding; ++row)
        memset(bytes.data() + row * w + left, value, size_t(padding));
}
