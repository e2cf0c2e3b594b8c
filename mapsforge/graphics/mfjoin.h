#pragma once

/// The corner of a stroked line; themes write "bevel", "miter" and "round".
enum class MFJoin : int {
    BEVEL = 0,
    MITER = 1,
    ROUND = 2
};
