#pragma once

// Constants of the geodesic and Mercator formulas that several sources of the core use.
namespace MFMathConstants {

constexpr double PI = 3.141592653589793;
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr double LN_2 = 0.6931471805599453;

} // namespace MFMathConstants
