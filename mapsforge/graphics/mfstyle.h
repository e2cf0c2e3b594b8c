#pragma once

/// Whether a paint fills shapes or outlines them.
enum class MFStyle : int {
    FILL = 0,
    STROKE = 1
};
