#include "elevation/abstractelevationdataprovider.h"

#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

#include "elevation/hgtelevationdataprovider.h"

namespace {

AbstractElevationDataProvider::Factory &factorySlot()
{
    static AbstractElevationDataProvider::Factory factory;
    return factory;
}

} // namespace

AbstractElevationDataProvider::AbstractElevationDataProvider(QObject *parent)
    : QObject(parent)
{
    // Queued, so that the answer goes out from a call of this object's own and not from inside
    // the watcher: a receiver may destroy the provider, and with it the watcher.
    connect(&m_watcher, &QFutureWatcher<Lookup>::finished, this, &AbstractElevationDataProvider::finishLookup,
            Qt::QueuedConnection);
}

AbstractElevationDataProvider::~AbstractElevationDataProvider()
{
    m_queue.clear();
    disconnect(&m_watcher, nullptr, this, nullptr);
    // The job holds nothing of this object; waiting keeps the promise that no look-up of a
    // destroyed provider is still reading files.
    m_watcher.waitForFinished();
}

AbstractElevationDataProvider *AbstractElevationDataProvider::create(QObject *parent)
{
    const Factory &factory = factorySlot();
    if (factory)
        return factory(parent);
    return new HgtElevationDataProvider(parent);
}

AbstractElevationDataProvider::Factory AbstractElevationDataProvider::setFactory(Factory factory)
{
    Factory previous = factorySlot();
    factorySlot() = std::move(factory);
    return previous;
}

int AbstractElevationDataProvider::pendingRequests() const
{
    return m_queue.size() + (m_busy ? 1 : 0);
}

bool AbstractElevationDataProvider::set_silentMode(bool silentMode)
{
    if (m_silentMode == silentMode)
        return false;
    m_silentMode = silentMode;
    emit silentModeChanged(m_silentMode);
    return true;
}

void AbstractElevationDataProvider::getAltitudeAsync(const QGeoCoordinate &coordinate)
{
    getAltitudeAsync(QList<QGeoCoordinate>{coordinate});
}

void AbstractElevationDataProvider::getAltitudeAsync(const QList<QGeoCoordinate> &coordinates)
{
    m_queue.enqueue(coordinates);
    if (!m_busy)
        startNextLookup();
}

void AbstractElevationDataProvider::deliverLookup(const Lookup &lookup, const QList<QGeoCoordinate> &coordinates)
{
    QVector<double> altitudes = lookup.altitudes;
    altitudes.resize(coordinates.size());
    for (int i = lookup.altitudes.size(); i < altitudes.size(); ++i)
        altitudes[i] = NO_DATA;
    emit altitudeDataReady(altitudes, coordinates, lookup.canceled);
}

void AbstractElevationDataProvider::startNextLookup()
{
    if (m_queue.isEmpty())
        return;
    m_busy = true;
    m_running = m_queue.dequeue();
    m_watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), createLookupJob(m_running)));
}

void AbstractElevationDataProvider::finishLookup()
{
    const Lookup lookup = m_watcher.future().resultCount() > 0 ? m_watcher.result() : Lookup();
    const QList<QGeoCoordinate> coordinates = m_running;
    m_running.clear();
    // Still busy while the answer goes out: a receiver that asks again from its slot queues
    // behind the calls already waiting. A receiver may also destroy the provider.
    const QPointer<AbstractElevationDataProvider> self(this);
    deliverLookup(lookup, coordinates);
    if (!self)
        return;
    m_busy = false;
    startNextLookup();
}

#include "moc_abstractelevationdataprovider.cpp"
