#pragma once

/// The colour filter of a display model and of bitmap drawing.
enum class MFFilter : int {
    GRAYSCALE = 0,
    GRAYSCALE_INVERT = 1,
    INVERT = 2,
    NONE = 3
};
