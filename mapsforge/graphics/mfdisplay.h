#pragma once

/// When a label is drawn; themes write "never", "always" and "ifspace" (only when it
/// clashes with no other label).
enum class MFDisplay : int {
    NEVER = 0,
    ALWAYS = 1,
    IFSPACE = 2
};
