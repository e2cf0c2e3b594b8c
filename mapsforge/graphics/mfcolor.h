#pragma once

/// The named colours of the graphic factory; MFGraphicFactory::createColor gives their ARGB.
enum class MFColor : int {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    RED = 3,
    TRANSPARENT = 4,
    WHITE = 5
};
