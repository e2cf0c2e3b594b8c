#pragma once

/// The class of typeface of a text paint; themes write "default", "monospace",
/// "sans_serif" and "serif".
enum class MFFontFamily : int {
    DEFAULT = 0,
    MONOSPACE = 1,
    SANS_SERIF = 2,
    SERIF = 3
};
