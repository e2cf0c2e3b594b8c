#pragma once

/// The horizontal alignment of a text drawn at a point.
enum class MFAlign : int {
    CENTER = 0,
    LEFT = 1,
    RIGHT = 2
};
