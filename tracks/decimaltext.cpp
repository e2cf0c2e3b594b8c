#include "tracks/decimaltext.h"

#include <QtNumeric>

#include <charconv>
#include <cmath>

namespace {

/// Longer texts are no coordinate or altitude a device writes; they are refused.
constexpr int MAX_LENGTH = 64;

template<typename T>
bool parse(const QStringRef &text, T *value)
{
    const QStringRef trimmed = text.trimmed();
    const QChar *data = trimmed.constData();
    int size = trimmed.size();
    if (size > 0 && data[0] == QLatin1Char('+')) {
        ++data;
        --size;
        // "+-1" is no number.
        if (size > 0 && data[0] == QLatin1Char('-'))
            return false;
    }
    if (size == 0 || size > MAX_LENGTH)
        return false;
    char ascii[MAX_LENGTH];
    for (int i = 0; i < size; ++i) {
        const ushort c = data[i].unicode();
        if (c >= 0x80)
            return false;
        ascii[i] = char(c);
    }
    T result = 0;
    const auto parsed = std::from_chars(ascii, ascii + size, result, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != ascii + size)
        return false;
    *value = result;
    return true;
}

} // namespace

bool parseDecimal(const QStringRef &text, double *value)
{
    return parse(text, value);
}

bool parseDecimal(const QStringRef &text, float *value)
{
    return parse(text, value);
}

bool isOnGlobe(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0
           && std::fabs(longitude) <= 180.0;
}

double knownAltitudeOrNaN(double altitude)
{
    return std::isfinite(altitude) ? altitude : qQNaN();
}
