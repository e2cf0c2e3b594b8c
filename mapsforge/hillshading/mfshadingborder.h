#pragma once

/// The four sides of a shading grid.
enum class MFShadingBorder : int {
    WEST = 0,
    NORTH = 1,
    EAST = 2,
    SOUTH = 3,
};

/// WEST and EAST.
inline bool isVerticalBorder(MFShadingBorder border)
{
    return border == MFShadingBorder::WEST || border == MFShadingBorder::EAST;
}
