#pragma once

#include <QByteArray>
#include <QGeoCoordinate>
#include <QList>
#include <QtGlobal>

// Encodes coordinates as an encoded polyline of precision 6 (latitude first), the form of
// the geometries that the route services answer with.
inline QByteArray encodePolyline6(const QList<QGeoCoordinate> &points)
{
    QByteArray out;
    const auto encodeValue = [&out](qint64 value) {
        quint64 bits = value < 0 ? ~(quint64(value) << 1) : quint64(value) << 1;
        while (bits >= 0x20) {
            out += char((0x20 | (bits & 0x1f)) + 63);
            bits >>= 5;
        }
        out += char(bits + 63);
    };
    qint64 lastLatitude = 0;
    qint64 lastLongitude = 0;
    for (const QGeoCoordinate &point : points) {
        const qint64 latitude = qRound64(point.latitude() * 1e6);
        const qint64 longitude = qRound64(point.longitude() * 1e6);
        encodeValue(latitude - lastLatitude);
        encodeValue(longitude - lastLongitude);
        lastLatitude = latitude;
        lastLongitude = longitude;
    }
    return out;
}
