#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include "online/abstractlivetrackingservice.h"

class DataDownloader;
class QJsonValue;
class LiveTrackingUser;
class LiveTrackingUserList;
class SortedLiveTrackingUserList;

/// The user-defined live-tracking service: positions sent to and polled from addresses the user
/// enters. Created by the live-tracking manager first, so its provider id is 100.
///
/// Sending: the sending address (key "surl") is a template with the position placeholders
/// (see positionplaceholders.h); each due point fills it and queues one GET on the background
/// processor. It has no credentials, so "%1" and "%2" become empty.
///
/// Polling: while polling is on, the base's timer GETs the polling address (key "purl") with
/// "{tf}" replaced by the UTC seconds of the previous poll request (0 for the first). The
/// answer is a JSON array of users, each {"id": text, "name": text, "lat": number, "lon":
/// number, "alt": number (optional), "time": UTC seconds (optional)}. A user is added or moved
/// by its id; users missing from an answer stay; while "vi" is on each user keeps the
/// coordinates it was seen at as its path (cleared when "vi" goes off).
///
/// Both addresses are requested only when they are http or https: anything else (a "file:"
/// address would be read from the disk) is kept as typed, never requested, and logged once
/// per change. The answer is outside data shown on the map, so it is bounded: one poll at a
/// time (a poll due while one runs is skipped), MAX_REPLY_BYTES, MAX_USERS entries per answer,
/// MAX_PATH_POINTS per path (the oldest go first), ids and names cut to MAX_TEXT_LENGTH
/// characters, entries without a finite coordinate on the globe dropped. An answer that fails,
/// is too large or is no such array changes nothing, is logged, and shows one toast per run of
/// failures. GUI thread only.
class CustomLiveTrackingService : public AbstractLiveTrackingService
{
    Q_OBJECT
    Q_PROPERTY(QString sendingUrl READ sendingUrl NOTIFY sendingUrlChanged)
    Q_PROPERTY(QString pollingUrl READ pollingUrl NOTIFY pollingUrlChanged)
    Q_PROPERTY(LiveTrackingUserList *users READ users CONSTANT)
    Q_PROPERTY(SortedLiveTrackingUserList *sortedUsers READ sortedUsers CONSTANT)

public:
    static constexpr qlonglong MAX_REPLY_BYTES = 1024 * 1024;
    static constexpr int MAX_USERS = 1000;
    static constexpr int MAX_PATH_POINTS = 1000;
    static constexpr int MAX_TEXT_LENGTH = 100;
    static constexpr int POLL_TIMEOUT_MS = 10000;

    /// Takes the next provider id of the process-wide counter and reads both addresses.
    explicit CustomLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent = nullptr);
    ~CustomLiveTrackingService() override;

    QString sendingUrl() const { return m_sendingUrl; }
    QString pollingUrl() const { return m_pollingUrl; }
    LiveTrackingUserList *users() const { return m_users; }
    SortedLiveTrackingUserList *sortedUsers() const { return m_sortedUsers; }

    /// The sending address while it is an http or https address; empty otherwise.
    QString sendingAddress() override;
    /// Whether a poll request is running.
    bool isPolling() const { return !m_poll.isNull(); }

public slots:
    /// The common fields, then the placeholder notes and the sending and polling addresses;
    /// every edit is stored at once.
    void showSettingsDialog(GenericFieldList *fields) override;
    void sendPositionAsync(TrackPoint *point) override;

    bool update_sendingUrl(const QString &sendingUrl);
    bool update_pollingUrl(const QString &pollingUrl);

signals:
    void sendingUrlChanged(QString sendingUrl);
    void pollingUrlChanged(QString pollingUrl);

protected slots:
    void pollPositionsAsync() override;
    void processPolledPositionsData(QByteArray data) override;

private:
    /// The address if it may be requested; else empty, logged once per rejected text.
    QString requestableAddress(const QString &address, QString *lastRejected, const char *what) const;
    /// Adds or moves the user of one entry of an answer; false when the entry is unusable.
    bool applyEntry(const QJsonValue &entry);
    LiveTrackingUser *userWithId(const QString &id) const;
    void stopPoll();
    void pollFailed(const QString &reason);

    QString m_sendingUrl;
    QString m_pollingUrl;
    mutable QString m_rejectedSendingUrl;
    mutable QString m_rejectedPollingUrl;
    LiveTrackingUserList *m_users;
    SortedLiveTrackingUserList *m_sortedUsers;
    QPointer<DataDownloader> m_poll;
    qint64 m_previousPollSeconds = 0;
    bool m_failureShown = false;
};
