#include "genericonlinemap/testtileprovider.h"

#include <QDeadlineTimer>
#include <QThread>
#include <stdexcept>

TestTileProvider::TestTileProvider(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
}

TestTileProvider::~TestTileProvider()
{
    stopThread();
}

QString TestTileProvider::failureText()
{
    return QStringLiteral("Error while loading test tile.");
}

QString TestTileProvider::openErrorText(const QString &path)
{
    return QStringLiteral("Error opening file '%1'.").arg(path);
}

void TestTileProvider::setPayload(const QByteArray &payload)
{
    QMutexLocker locker(&m_recordMutex);
    m_payload = payload;
}

QByteArray TestTileProvider::payload() const
{
    QMutexLocker locker(&m_recordMutex);
    return m_payload;
}

void TestTileProvider::setOutcome(Outcome outcome)
{
    QMutexLocker locker(&m_recordMutex);
    m_outcome = outcome;
}

QList<TestTileProvider::PassRecord> TestTileProvider::passes() const
{
    QMutexLocker locker(&m_recordMutex);
    return m_passes;
}

int TestTileProvider::passCount() const
{
    QMutexLocker locker(&m_recordMutex);
    return m_passes.size();
}

bool TestTileProvider::waitForPasses(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (passCount() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

void TestTileProvider::run()
{
    serveRequests();
}

void TestTileProvider::updateSource(const TileProviderPass &pass)
{
    if (m_recordPasses) {
        QMutexLocker locker(&m_recordMutex);
        m_passes.append(pass);
    }
    AbstractTileProviderThread::updateSource(pass);
}

void TestTileProvider::openSource(const TileProviderPass &pass)
{
    const QString path = pass.map.fullMapFilePath.isEmpty() ? pass.map.mapFilePath : pass.map.fullMapFilePath;
    m_hasSource = !path.contains(QLatin1String("missing"));
    if (!m_hasSource)
        reportOpenError(path, openErrorText(path));
}

bool TestTileProvider::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    Q_UNUSED(pass)
    if (m_gateClosed) {
        m_atGate.release();
        m_gate->acquire();
    }
    ++m_produced;
    QMutexLocker locker(&m_recordMutex);
    switch (m_outcome) {
    case Outcome::Image:
        produced.data = m_payload;
        return true;
    case Outcome::Failure:
        return false;
    case Outcome::Exception:
        throw std::runtime_error("test provider failure");
    }
    return false;
}

#include "moc_testtileprovider.cpp"
