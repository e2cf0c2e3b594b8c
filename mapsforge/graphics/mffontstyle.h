#pragma once

/// The style of a text paint; themes write "bold", "bold_italic", "italic" and "normal".
enum class MFFontStyle : int {
    BOLD = 0,
    BOLD_ITALIC = 1,
    ITALIC = 2,
    NORMAL = 3
};
