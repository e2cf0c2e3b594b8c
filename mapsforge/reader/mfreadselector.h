#pragma once

/// What a read of a map file returns.
enum class MFReadSelector : int {
    /// POIs and ways.
    SELECT_ALL = 0,
    /// POIs only.
    SELECT_POIS = 1,
    /// POIs, and only the ways that can carry a label.
    SELECT_LABELS = 2,
};
