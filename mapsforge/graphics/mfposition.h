#pragma once

/// Where a label lies around its anchor; themes write the lower-case names ("auto",
/// "center", "below", "below_left", ...).
enum class MFPosition : int {
    AUTO = 0,
    CENTER = 1,
    BELOW = 2,
    BELOW_LEFT = 3,
    BELOW_RIGHT = 4,
    ABOVE = 5,
    ABOVE_LEFT = 6,
    ABOVE_RIGHT = 7,
    LEFT = 8,
    RIGHT = 9
};
