#pragma once

#include <QDateTime>
#include <QString>

/// Locale-independent number and time texts for the track file writers. Each kind of text
/// reuses one string, so writing a point allocates nothing; a returned reference is valid
/// until the next call for the same kind.
class TrackTextFormatter
{
public:
    TrackTextFormatter();

    /// Fixed-point with 11 decimals: 47.50000000000, -122.12345678901.
    const QString &latitude(double value) { return fixed(value, 11, m_latitude); }
    const QString &longitude(double value) { return fixed(value, 11, m_longitude); }
    /// As printf's %g: at most 6 significant digits, 512, 0.5, 1.23457e+06.
    const QString &altitude(double value);
    /// The moment in UTC without fractions of a second: 2018-06-01T10:15:30Z.
    const QString &time(const QDateTime &time);
    /// A KML coordinate tuple "longitude,latitude,altitude" (11, 11 and 2 decimals), or
    /// "longitude,latitude" when the altitude is not a finite number.
    const QString &coordinateTuple(double longitude, double latitude, double altitude);

private:
    static constexpr int BUFFER_SIZE = 96;

    const QString &fixed(double value, int decimals, QString &text);
    /// Appends value with decimals to the buffer at out; null when it does not fit.
    char *appendFixed(char *out, double value, int decimals);
    const QString &assign(QString &text, const char *end);

    char m_buffer[BUFFER_SIZE];
    QString m_latitude;
    QString m_longitude;
    QString m_altitude;
    QString m_time;
    QString m_tuple;
};
