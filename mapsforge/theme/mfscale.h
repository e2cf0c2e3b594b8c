#pragma once

/// Which sizes of a render instruction follow the zoom-dependent scaling: ALL (stroke widths,
/// offsets and dash lengths), NONE (every size stays as written) or STROKE (stroke widths and
/// offsets). Themes write "all" and "none"; any other word means STROKE.
enum class MFScale : int {
    ALL = 0,
    NONE = 1,
    STROKE = 2
};
