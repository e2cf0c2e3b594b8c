#pragma once

#include <QStringRef>

/// Reads a decimal number of a track file as the C locale writes it ("-12.5", "1e-3", "+7"),
/// with white space around it ignored and "nan" and "inf" read as those values. The value is
/// the one nearest to the text (correctly rounded), read from the text without building a
/// string. False, leaving value alone, when the text is no such number or out of range.
bool parseDecimal(const QStringRef &text, double *value);
/// The same in single precision: the float nearest to the text.
bool parseDecimal(const QStringRef &text, float *value);

/// A position read from a track file lies on the globe: latitude and longitude finite and
/// within ±90° and ±180°. Points and waypoints elsewhere are left out.
bool isOnGlobe(double latitude, double longitude);
/// An altitude read from a track file; a value that is not finite is unknown (NaN).
double knownAltitudeOrNaN(double altitude);
