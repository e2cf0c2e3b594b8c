#pragma once

/// The end of a stroked line; themes write "butt", "round" and "square".
enum class MFCap : int {
    BUTT = 0,
    ROUND = 1,
    SQUARE = 2
};
