#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

#include "genericonlinemap/abstracttileproviderthread.h"

/// A provider thread for the tests and benchmarks of the provider base and the fetcher.
///
/// Its source opens for every map whose file path does not contain "missing" (otherwise
/// "Error opening file '<path>'." is reported); each tile is answered with the payload,
/// with a failure, or with an exception. While the gate is closed, production waits at it
/// until openGate() lets a tile through (from any thread); waitUntilProducing() tells
/// that a tile reached the gate. Every pass is recorded with what it took.
class TestTileProvider : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    enum class Outcome {
        Image,
        Failure,
        Exception
    };

    /// A pass as the provider took it.
    using PassRecord = TileProviderPass;

    TestTileProvider(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~TestTileProvider() override;

    static QString failureText();
    static QString openErrorText(const QString &path);

    void setPayload(const QByteArray &payload);
    QByteArray payload() const;
    void setOutcome(Outcome outcome);
    void setAnswersOnlyItsTileVersion(bool only) { m_onlyItsVersion = only; }

    void setGateClosed(bool closed) { m_gateClosed = closed; }
    /// Lets `tiles` waiting or later tiles through the closed gate.
    void openGate(int tiles = 1) { m_gate->release(tiles); }
    /// Runs the operation (on this thread) while a second thread opens the provider's gate
    /// a little later, so that an operation that deletes the provider can wait for the
    /// tile at the gate. Returns whether the gate was opened before the operation returned.
    template<typename Operation>
    static bool runWhileGateOpensLater(TestTileProvider *provider, Operation operation)
    {
        std::atomic<bool> opened{false};
        std::thread opener([gate = provider->m_gate, &opened]() {
            QThread::msleep(100);
            opened = true;
            gate->release(4);
        });
        operation();
        const bool waited = opened.load();
        opener.join();
        return waited;
    }
    /// Whether a tile reached the closed gate within the time (each call consumes one).
    bool waitUntilProducing(int timeoutMs = 20000) { return m_atGate.tryAcquire(1, timeoutMs); }

    /// On by default; a benchmark turns it off.
    void setRecordPasses(bool record) { m_recordPasses = record; }
    QList<PassRecord> passes() const;
    int passCount() const;
    /// Whether at least `count` passes were made within the time.
    bool waitForPasses(int count, int timeoutMs = 20000) const;
    int producedCount() const { return m_produced.load(); }

protected:
    void run() override;
    void updateSource(const TileProviderPass &pass) override;
    void openSource(const TileProviderPass &pass) override;
    bool hasSource() const override { return m_hasSource; }
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    bool answersOnlyItsTileVersion() const override { return m_onlyItsVersion; }
    void releaseSource() override { m_hasSource = false; }

private:
    mutable QMutex m_recordMutex;
    QList<PassRecord> m_passes;
    QByteArray m_payload = QByteArrayLiteral("tile");
    Outcome m_outcome = Outcome::Image;
    std::atomic<bool> m_recordPasses{true};
    std::atomic<bool> m_onlyItsVersion{true};
    std::atomic<bool> m_gateClosed{false};
    std::atomic<int> m_produced{0};
    const std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    QSemaphore m_atGate;
    // Provider thread only.
    bool m_hasSource = false;
};

/// A second provider class: the fetcher replaces a thread of the other class by it.
class OtherTestTileProvider : public TestTileProvider
{
    Q_OBJECT
public:
    using TestTileProvider::TestTileProvider;
};
