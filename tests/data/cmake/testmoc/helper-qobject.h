#pragma once

#include <QGeoCoordinate>
#include <QObject>

/// The helper once it has a meta-object: a signal whose argument type Qt's headers declare as
/// a meta type. 0 when the signal reached its receiver.
class Helper : public QObject
{
    Q_OBJECT

public:
    int run()
    {
        int received = 0;
        connect(this, &Helper::moved, this, [&received](const QGeoCoordinate &) { ++received; });
        emit moved(QGeoCoordinate(47.0, 8.0));
        return received == 1 ? 0 : 1;
    }

signals:
    void moved(const QGeoCoordinate &coordinate);
};
