#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QVector>

#include <functional>

#include "elevation/abstractelevationdataprovider.h"

/// An elevation provider for tests: answers every call through the same asynchronous path as
/// the real providers, with given altitudes (the same list for every call, so it may hold
/// fewer or more values than coordinates asked), or with a function of each coordinate, and
/// with a given cancel flag. It records the coordinates of every call.
class FakeElevationDataProvider : public AbstractElevationDataProvider
{
    Q_OBJECT

public:
    using AltitudeFunction = std::function<double(const QGeoCoordinate &)>;

    explicit FakeElevationDataProvider(QObject *parent = nullptr);
    ~FakeElevationDataProvider() override;

    void setAltitudes(const QVector<double> &altitudes, bool canceled = false);
    void setAltitudeFunction(const AltitudeFunction &function, bool canceled = false);

    /// The coordinates of every call so far, in call order.
    QList<QList<QGeoCoordinate>> requests() const { return m_requests; }

    /// A factory for AbstractElevationDataProvider::setFactory making fakes that answer
    /// `altitudes` with `canceled`; `created` (when given) collects every fake made.
    static Factory factory(const QVector<double> &altitudes, bool canceled = false,
                           QList<FakeElevationDataProvider *> *created = nullptr);

protected:
    LookupJob createLookupJob(const QList<QGeoCoordinate> &coordinates) override;

private:
    QVector<double> m_altitudes;
    AltitudeFunction m_function;
    bool m_canceled = false;
    QList<QList<QGeoCoordinate>> m_requests;
};
