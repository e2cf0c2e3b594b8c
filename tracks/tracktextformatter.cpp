#include "tracks/tracktextformatter.h"

#include <charconv>
#include <cmath>

namespace {

qint64 floorDiv(qint64 value, qint64 divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

char *digits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

/// The proleptic Gregorian date of a day count from 1970-01-01.
void civilFromDays(qint64 days, int *year, unsigned *month, unsigned *day)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    *day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    *month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    *year = int(qint64(yearOfEra) + era * 400 + (*month <= 2 ? 1 : 0));
}

} // namespace

TrackTextFormatter::TrackTextFormatter()
{
    m_latitude.reserve(BUFFER_SIZE);
    m_longitude.reserve(BUFFER_SIZE);
    m_altitude.reserve(BUFFER_SIZE);
    m_time.reserve(BUFFER_SIZE);
    m_tuple.reserve(BUFFER_SIZE);
}

const QString &TrackTextFormatter::altitude(double value)
{
    const auto result = std::to_chars(m_buffer, m_buffer + BUFFER_SIZE, value, std::chars_format::general, 6);
    return assign(m_altitude, result.ptr);
}

const QString &TrackTextFormatter::time(const QDateTime &time)
{
    const qint64 msecs = time.toMSecsSinceEpoch();
    const qint64 secs = floorDiv(msecs, 1000);
    const qint64 days = floorDiv(secs, 86400);
    const int secondOfDay = int(secs - days * 86400);
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days, &year, &month, &day);
    if (year < 0 || year > 9999) {
        m_time = QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::UTC).toString(Qt::ISODate);
        return m_time;
    }
    char *out = m_buffer;
    out = digits(out, year, 4);
    *out++ = '-';
    out = digits(out, int(month), 2);
    *out++ = '-';
    out = digits(out, int(day), 2);
    *out++ = 'T';
    out = digits(out, secondOfDay / 3600, 2);
    *out++ = ':';
    out = digits(out, secondOfDay / 60 % 60, 2);
    *out++ = ':';
    out = digits(out, secondOfDay % 60, 2);
    *out++ = 'Z';
    return assign(m_time, out);
}

const QString &TrackTextFormatter::coordinateTuple(double longitude, double latitude, double altitude)
{
    char *out = appendFixed(m_buffer, longitude, 11);
    if (out)
        *out++ = ',';
    if (out)
        out = appendFixed(out, latitude, 11);
    if (out && std::isfinite(altitude)) {
        *out++ = ',';
        out = appendFixed(out, altitude, 2);
    }
    if (out)
        return assign(m_tuple, out);
    // Only values far outside the earth overflow the buffer.
    m_tuple = QString::number(longitude, 'f', 11) + QLatin1Char(',') + QString::number(latitude, 'f', 11);
    if (std::isfinite(altitude))
        m_tuple += QLatin1Char(',') + QString::number(altitude, 'f', 2);
    return m_tuple;
}

const QString &TrackTextFormatter::fixed(double value, int decimals, QString &text)
{
    if (char *end = appendFixed(m_buffer, value, decimals))
        return assign(text, end);
    text = QString::number(value, 'f', decimals);
    return text;
}

char *TrackTextFormatter::appendFixed(char *out, double value, int decimals)
{
    // Leaves room for the separator that may follow.
    const auto result = std::to_chars(out, m_buffer + BUFFER_SIZE - 1, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? result.ptr : nullptr;
}

const QString &TrackTextFormatter::assign(QString &text, const char *end)
{
    const int length = int(end - m_buffer);
    text.resize(length);
    QChar *data = text.data();
    for (int i = 0; i < length; ++i)
        data[i] = QLatin1Char(m_buffer[i]);
    return text;
}
