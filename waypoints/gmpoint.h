#pragma once

/// A point in projected coordinates (the clustering uses the unit square of the spherical
/// Mercator projection, north at small y).
struct GMPoint {
    double x = 0.0;
    double y = 0.0;
};
