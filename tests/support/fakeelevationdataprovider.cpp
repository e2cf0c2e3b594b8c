#include "support/fakeelevationdataprovider.h"

FakeElevationDataProvider::FakeElevationDataProvider(QObject *parent)
    : AbstractElevationDataProvider(parent)
{
}

FakeElevationDataProvider::~FakeElevationDataProvider() = default;

void FakeElevationDataProvider::setAltitudes(const QVector<double> &altitudes, bool canceled)
{
    m_altitudes = altitudes;
    m_function = nullptr;
    m_canceled = canceled;
}

void FakeElevationDataProvider::setAltitudeFunction(const AltitudeFunction &function, bool canceled)
{
    m_function = function;
    m_canceled = canceled;
}

AbstractElevationDataProvider::Factory FakeElevationDataProvider::factory(const QVector<double> &altitudes,
                                                                          bool canceled,
                                                                          QList<FakeElevationDataProvider *> *created)
{
    return [altitudes, canceled, created](QObject *parent) -> AbstractElevationDataProvider * {
        auto *provider = new FakeElevationDataProvider(parent);
        provider->setAltitudes(altitudes, canceled);
        if (created)
            created->append(provider);
        return provider;
    };
}

AbstractElevationDataProvider::LookupJob
FakeElevationDataProvider::createLookupJob(const QList<QGeoCoordinate> &coordinates)
{
    m_requests.append(coordinates);
    const QVector<double> altitudes = m_altitudes;
    const AltitudeFunction function = m_function;
    const bool canceled = m_canceled;
    return [coordinates, altitudes, function, canceled]() {
        Lookup lookup;
        lookup.canceled = canceled;
        if (function) {
            for (const QGeoCoordinate &coordinate : coordinates)
                lookup.altitudes.append(function(coordinate));
        } else {
            lookup.altitudes = altitudes;
        }
        return lookup;
    };
}

#include "moc_fakeelevationdataprovider.cpp"
