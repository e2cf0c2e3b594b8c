#pragma once

/// How a path decides what lies inside it when it is filled.
enum class MFFillRule : int {
    EVEN_ODD = 0,
    NON_ZERO = 1
};
