#pragma once

#include <QFutureWatcher>
#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ListSelectionObject;
class ProgressObject;
class QuestionObject;

/// The base of the elevation data providers, which look up ground altitudes: the factory, the
/// silent mode, the dialog requests that the managers relay, and the asynchronous look-up.
///
/// Life of a look-up: getAltitudeAsync queues the coordinates. Calls are worked off one at a
/// time, in call order: for the next call the provider makes a job (createLookupJob, on the
/// provider's thread), which runs on the global thread pool and touches nothing of the
/// provider; its result comes back through a future watcher on the provider's thread, where
/// deliverLookup reports it (altitudeDataReady, after any message) before the next job
/// starts. So every call gets exactly one answer, in the order of the calls, on the thread of
/// the provider (the GUI thread for the providers of managers). Destroying the provider drops
/// the calls not started and waits for the running job.
class AbstractElevationDataProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool silentMode READ silentMode NOTIFY silentModeChanged)

public:
    /// The altitude of a coordinate without elevation data.
    static constexpr double NO_DATA = -32768.0;

    /// What a look-up job gives: one altitude per coordinate in order (NO_DATA where there is
    /// no data), the elevation files it missed, and whether it was cancelled.
    struct Lookup {
        QVector<double> altitudes;
        QStringList missingFiles;
        bool canceled = false;
    };
    using LookupJob = std::function<Lookup()>;
    using Factory = std::function<AbstractElevationDataProvider *(QObject *parent)>;

    ~AbstractElevationDataProvider() override;

    /// A new default provider (HgtElevationDataProvider over the settings' elevation folder)
    /// with that parent, or what the factory set with setFactory makes.
    static AbstractElevationDataProvider *create(QObject *parent);

    /// Replaces what create() makes (tests fill it with providers answering given
    /// altitudes); an empty function restores the default. Returns the previous factory.
    /// Set it on the GUI thread while no provider is being created.
    static Factory setFactory(Factory factory);

    /// Whether the provider keeps its questions and messages to itself.
    bool silentMode() const { return m_silentMode; }

    /// Calls whose answer has not been emitted yet.
    int pendingRequests() const;

public slots:
    /// Stores a differing value, emits silentModeChanged and returns true; false otherwise.
    bool set_silentMode(bool silentMode);

    /// Asks for the altitude of one coordinate; answered by altitudeDataReady.
    void getAltitudeAsync(const QGeoCoordinate &coordinate);
    /// Asks for the altitudes of the coordinates; answered by one altitudeDataReady with one
    /// value per coordinate, in order.
    void getAltitudeAsync(const QList<QGeoCoordinate> &coordinates);

signals:
    void silentModeChanged(bool silentMode);
    void showMessageDialog(QString title, QString message);
    void showQuestionDialog(QuestionObject *info);
    void showProgressDialog(ProgressObject *info);
    void showListSelectionDialog(ListSelectionObject *info);

    /// The answer to one getAltitudeAsync call: one altitude in metres per coordinate in the
    /// order asked, -32768.0 where no elevation data exists; `canceled` when the call was
    /// cancelled (then the values may be incomplete).
    void altitudeDataReady(QVector<double> altitudeData, QList<QGeoCoordinate> coordinates, bool canceled);

protected:
    explicit AbstractElevationDataProvider(QObject *parent = nullptr);

    /// The work of one call, run on the global thread pool. It must capture by value what it
    /// needs and never touch the provider, which may be gone before it ends.
    virtual LookupJob createLookupJob(const QList<QGeoCoordinate> &coordinates) = 0;

    /// Reports the result of one call on the provider's thread; by default it emits
    /// altitudeDataReady with exactly one value per coordinate (missing values are filled
    /// with NO_DATA, surplus ones dropped). Providers that report more call it last.
    virtual void deliverLookup(const Lookup &lookup, const QList<QGeoCoordinate> &coordinates);

private:
    void startNextLookup();
    void finishLookup();

    bool m_silentMode = false;
    QQueue<QList<QGeoCoordinate>> m_queue;
    QList<QGeoCoordinate> m_running;
    bool m_busy = false;
    QFutureWatcher<Lookup> m_watcher;
};
