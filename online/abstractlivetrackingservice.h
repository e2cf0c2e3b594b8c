#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class BackgroundNetworkProcessor;
class GenericFieldList;
class GlobalSettings;
class TextInputField;
class TextInputObject;
class TrackPoint;

/// The base of the live-tracking services: what every service shares of sending the own
/// position and polling other devices.
///
/// Settings: each service keeps one map in the setting liveTrackingPluginsData under the
/// decimal text of its provider id. The common keys are "pi" (polling interval, ms, 100000),
/// "si" (sending interval, ms, 100000), "vi" (visualise the users' paths, false), "tm" (the
/// tracking mode, LM_Time), "sedist" (sending distance, m, 500), "pe" (polling on, false) and
/// "se" (sending on, false). The constructor reads them once; each update_ slot below stores
/// its key in the map at once, without a change signal of the setting, and the map reaches the
/// settings store with the next GlobalSettings::saveSettings.
///
/// Provider ids come from one process-wide counter that starts at 100; every service
/// constructor takes takeNextProviderId() for its base.
///
/// Sending: the live-tracking manager asks isSendingRequired for each recorded point and
/// calls sendPosition when it answers true (or for every point it forces while sending is on);
/// sendPosition stamps the send time, clears the accumulated distance and hands the point to
/// the subclass's sendPositionAsync, which builds the URL with sendPositionRequest and queues it
/// on the background processor the service was given. Nothing of the point is kept.
///
/// Polling: a timer with the interval "pi" calls pollPositionsAsync; it runs only while the
/// service supports polling and polling is on. GUI thread only.
class AbstractLiveTrackingService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool supportsPolling READ supportsPolling CONSTANT)
    Q_PROPERTY(bool supportsSending READ supportsSending CONSTANT)
    Q_PROPERTY(bool sendingEnabled READ sendingEnabled NOTIFY sendingEnabledChanged)
    Q_PROPERTY(bool pollingEnabled READ pollingEnabled NOTIFY pollingEnabledChanged)
    Q_PROPERTY(qlonglong sendingIntervalMs READ sendingIntervalMs NOTIFY sendingIntervalMsChanged)
    Q_PROPERTY(qlonglong pollingIntervalMs READ pollingIntervalMs NOTIFY pollingIntervalMsChanged)
    Q_PROPERTY(bool visualizeUserPath READ visualizeUserPath NOTIFY visualizeUserPathChanged)
    Q_PROPERTY(LiveTrackingMode trackingMode READ trackingMode NOTIFY trackingModeChanged)
    Q_PROPERTY(double sendingDistance READ sendingDistance NOTIFY sendingDistanceChanged)

public:
    /// When a recorded point is due: after the sending interval, or after the sending distance.
    enum LiveTrackingMode : int {
        LM_Time = 0,
        LM_Distance = 1
    };
    Q_ENUM(LiveTrackingMode)

    /// Milliseconds since the epoch; the clock of the send times and of "{st}".
    using Clock = std::function<qint64()>;

    AbstractLiveTrackingService(BackgroundNetworkProcessor *processor, bool supportsPolling, bool supportsSending,
                                int providerId, QObject *parent = nullptr);
    ~AbstractLiveTrackingService() override;

    /// The counter's current value, which it then raises by one.
    static int takeNextProviderId();
    /// For tests that build several managers in one process: the next id to hand out.
    static void resetProviderIdCounter(int next = FIRST_PROVIDER_ID);
    static constexpr int FIRST_PROVIDER_ID = 100;

    Q_INVOKABLE qlonglong getProviderId() const { return m_providerId; }

    QString name() const { return m_name; }
    bool supportsPolling() const { return m_supportsPolling; }
    bool supportsSending() const { return m_supportsSending; }
    bool sendingEnabled() const { return m_sendingEnabled; }
    bool pollingEnabled() const { return m_pollingEnabled; }
    qlonglong sendingIntervalMs() const { return m_sendingIntervalMs; }
    qlonglong pollingIntervalMs() const { return m_pollingIntervalMs; }
    bool visualizeUserPath() const { return m_visualizeUserPath; }
    LiveTrackingMode trackingMode() const { return m_trackingMode; }
    double sendingDistance() const { return m_sendingDistance; }

    /// The service's map; a missing entry is inserted empty and gives an empty map.
    QVariantMap getSettings();
    /// Replaces the service's map in the settings object, without a change signal.
    void setSettings(const QVariantMap &settings);

    /// Stamps the send time, clears the accumulated distance and calls sendPositionAsync.
    void sendPosition(TrackPoint *point);
    /// The address the service sends positions to; empty while it has none, and then it
    /// cannot send. The base has none.
    virtual QString sendingAddress() { return QString(); }
    /// What the user is told when the service has no sending address: that it cannot send (the
    /// base), or where the address is set.
    virtual QString missingAddressText();

    /// Test seam: the clock of the send times and of "{st}" (the system clock by default).
    void setClock(const Clock &clock);
    /// Whether the polling timer runs, and its interval.
    bool isPollingTimerActive() const { return m_pollingTimer.isActive(); }
    int pollingTimerInterval() const { return m_pollingTimer.interval(); }

public slots:
    /// False while sending is off. In LM_Distance mode a positive distance of the point is
    /// added to the distance since the last send, and the answer is whether that sum reached
    /// the sending distance; in LM_Time mode whether the sending interval has passed since the
    /// last send (a last send in the future counts as now).
    virtual bool isSendingRequired(TrackPoint *point);
    /// Appends the common fields of a service to a form that the caller owns and shows; a
    /// service calls it first and appends its own fields after it.
    virtual void showSettingsDialog(GenericFieldList *fields);
    /// Sends one point; the base sends nothing.
    virtual void sendPositionAsync(TrackPoint *point);

    bool update_name(const QString &name);
    // Each stores its key in the service's map when the value changes and takes effect at once.
    bool update_sendingEnabled(bool sendingEnabled);
    bool update_pollingEnabled(bool pollingEnabled);
    bool update_sendingIntervalMs(qlonglong sendingIntervalMs);
    bool update_pollingIntervalMs(qlonglong pollingIntervalMs);
    bool update_visualizeUserPath(bool visualizeUserPath);
    bool update_trackingMode(AbstractLiveTrackingService::LiveTrackingMode trackingMode);
    bool update_sendingDistance(double sendingDistance);

signals:
    void nameChanged(QString name);
    void sendingEnabledChanged(bool sendingEnabled);
    void pollingEnabledChanged(bool pollingEnabled);
    void sendingIntervalMsChanged(qlonglong sendingIntervalMs);
    void pollingIntervalMsChanged(qlonglong pollingIntervalMs);
    void visualizeUserPathChanged(bool visualizeUserPath);
    void trackingModeChanged(AbstractLiveTrackingService::LiveTrackingMode trackingMode);
    void sendingDistanceChanged(double sendingDistance);

    void showMessageDialog(QString title, QString message);
    void showTextInputDialog(TextInputObject *info);
    /// A short notice for the user; the manager shows it as its own toast.
    void showToast(QString message, bool useAlternativeColor);

protected slots:
    /// Called by the polling timer; the base only logs that the service does not poll.
    virtual void pollPositionsAsync();
    /// The answer of one poll; the base only logs that the service does not poll.
    virtual void processPolledPositionsData(QByteArray data);

protected:
    /// The sending of one point that every service shares: the credentials into the
    /// template's "%1" and "%2", the placeholders filled from the point with "{st}" read once
    /// from the clock, and one GET due now with the retry count that liveTrackingRetryCount
    /// holds at this moment, handed to the service's processor.
    void sendPositionRequest(const QString &urlTemplate, const QString &firstCredential,
                             const QString &secondCredential, const TrackPoint *point);
    /// Stores one key in the service's map.
    void storeSetting(const QString &key, const QVariant &value);
    /// Appends a one-line text field that shows value, masked with passwordEcho; each edit goes
    /// to update and is stored under key at once. The list owns the field.
    TextInputField *appendStoredTextField(GenericFieldList *fields, const QString &label, const QString &value,
                                          const QString &key, const std::function<bool(const QString &)> &update,
                                          bool passwordEcho = false);
    qint64 now() const;

    QPointer<BackgroundNetworkProcessor> m_processor;
    QPointer<GlobalSettings> m_settings;

private:
    void applyPollingTimer();
    template<typename T>
    bool updateStored(T &member, T value, const QString &key, void (AbstractLiveTrackingService::*changed)(T));

    const bool m_supportsPolling;
    const bool m_supportsSending;
    const int m_providerId;
    QString m_name;
    bool m_sendingEnabled = false;
    bool m_pollingEnabled = false;
    qlonglong m_sendingIntervalMs = 100000;
    qlonglong m_pollingIntervalMs = 100000;
    bool m_visualizeUserPath = false;
    LiveTrackingMode m_trackingMode = LM_Time;
    double m_sendingDistance = 500.0;

    qint64 m_lastSendTimeMs = 0;
    double m_distanceSinceLastSend = 0;
    QTimer m_pollingTimer;
    Clock m_clock;

    static int s_nextProviderId;
};
