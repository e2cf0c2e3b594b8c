#include "online/customlivetrackingservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QUrl>

#include <cmath>

#include "online/livetrackinguser.h"
#include "online/livetrackinguserlist.h"
#include "online/onlinelogging.h"
#include "online/sortedlivetrackinguserlist.h"
#include "settings/datadownloader.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/translator.h"

namespace {
const QString SENDING_URL_KEY = QStringLiteral("surl");
const QString POLLING_URL_KEY = QStringLiteral("purl");
const QString PREVIOUS_POLL_PLACEHOLDER = QStringLiteral("{tf}");

bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The number of a member, or NaN when it is missing or no number.
double numberOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toDouble() : qQNaN();
}
} // namespace

CustomLiveTrackingService::CustomLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent)
    : AbstractLiveTrackingService(processor, true, true, takeNextProviderId(), parent)
    , m_users(new LiveTrackingUserList(this))
    , m_sortedUsers(new SortedLiveTrackingUserList(this))
{
    update_name(Translator::instance()->strCustomService());
    m_sortedUsers->setSourceModel(m_users);
    const QVariantMap settings = getSettings();
    m_sendingUrl = settings.value(SENDING_URL_KEY).toString();
    m_pollingUrl = settings.value(POLLING_URL_KEY).toString();

    // A poll running when polling stops is dropped; paths are kept only while they are shown.
    connect(this, &AbstractLiveTrackingService::pollingEnabledChanged, this, [this](bool enabled) {
        if (!enabled)
            stopPoll();
    });
    connect(this, &AbstractLiveTrackingService::visualizeUserPathChanged, this, [this](bool visualize) {
        if (visualize)
            return;
        for (int i = 0; i < m_users->count(); ++i)
            m_users->at(i)->update_path(QGeoPath());
    });
}

CustomLiveTrackingService::~CustomLiveTrackingService()
{
    stopPoll();
}

QString CustomLiveTrackingService::requestableAddress(const QString &address, QString *lastRejected,
                                                      const char *what) const
{
    if (address.isEmpty() || isWebAddress(address))
        return address.trimmed();
    if (*lastRejected != address) {
        *lastRejected = address;
        qCWarning(lcOnline) << "live tracking: the" << what << "address is no http or https address, not requested";
    }
    return QString();
}

QString CustomLiveTrackingService::sendingAddress()
{
    return requestableAddress(m_sendingUrl, &m_rejectedSendingUrl, "sending");
}

void CustomLiveTrackingService::showSettingsDialog(GenericFieldList *fields)
{
    if (!fields)
        return;
    AbstractLiveTrackingService::showSettingsDialog(fields);
    Translator *texts = Translator::instance();
    fields->append(new InfoTextField(texts->strCustomLiveTrackingVariablesInfoText()));
    appendStoredTextField(fields, texts->strSendingUrl(), m_sendingUrl, SENDING_URL_KEY,
                          [this](const QString &text) { return update_sendingUrl(text); });
    appendStoredTextField(fields, texts->strPollingUrl(), m_pollingUrl, POLLING_URL_KEY,
                          [this](const QString &text) { return update_pollingUrl(text); });
}

void CustomLiveTrackingService::sendPositionAsync(TrackPoint *point)
{
    const QString address = sendingAddress();
    if (address.isEmpty())
        return;
    sendPositionRequest(address, QString(), QString(), point);
}

void CustomLiveTrackingService::pollPositionsAsync()
{
    if (m_poll) {
        qCDebug(lcOnline) << "live tracking: the previous poll still runs, this one is skipped";
        return;
    }
    const QString address = requestableAddress(m_pollingUrl, &m_rejectedPollingUrl, "polling");
    if (address.isEmpty())
        return;
    const qint64 requestSeconds = now() / 1000;
    const QString url = QString(address).replace(PREVIOUS_POLL_PLACEHOLDER, QString::number(m_previousPollSeconds));
    m_previousPollSeconds = requestSeconds;

    auto *poll = new DataDownloader(this);
    poll->update_timeoutMs(POLL_TIMEOUT_MS);
    // One poll in all, not only without data, takes at most this long.
    poll->update_deadlineMs(POLL_TIMEOUT_MS);
    poll->update_maxReplyBytes(MAX_REPLY_BYTES);
    m_poll = poll;
    connect(poll, &DataDownloader::downloadFinished, this, [this, poll](const QByteArray &data) {
        m_poll.clear();
        poll->deleteLater();
        processPolledPositionsData(data);
    });
    connect(poll, &DataDownloader::canceled, this, [this, poll]() {
        m_poll.clear();
        poll->deleteLater();
        pollFailed(QStringLiteral("the request failed, timed out or the answer was longer than 1 MiB"));
    });
    poll->downloadUrl(url);
}

void CustomLiveTrackingService::stopPoll()
{
    if (!m_poll)
        return;
    DataDownloader *poll = m_poll;
    m_poll.clear();
    poll->disconnect(this);
    poll->cancelDownload();
    poll->deleteLater();
}

void CustomLiveTrackingService::pollFailed(const QString &reason)
{
    qCWarning(lcOnline).noquote() << QStringLiteral("live tracking: poll of %1: %2").arg(name(), reason);
    if (m_failureShown)
        return;
    m_failureShown = true;
    emit showToast(Translator::instance()->strLiveTrackingPollFailed(), false);
}

void CustomLiveTrackingService::processPolledPositionsData(QByteArray data)
{
    if (data.size() > MAX_REPLY_BYTES) {
        pollFailed(QStringLiteral("the answer is longer than 1 MiB"));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        pollFailed(QStringLiteral("the answer is no JSON array"));
        return;
    }
    m_failureShown = false;
    const QJsonArray entries = document.array();
    if (entries.size() > MAX_USERS)
        qCWarning(lcOnline) << "live tracking: the answer lists" << entries.size() << "users; only the first"
                            << MAX_USERS << "are taken";
    int dropped = 0;
    const int count = qMin(int(entries.size()), MAX_USERS);
    for (int i = 0; i < count; ++i) {
        if (!applyEntry(entries.at(i)))
            ++dropped;
    }
    if (dropped > 0)
        qCWarning(lcOnline)
            << "live tracking:" << dropped
            << "entries of the answer were not taken (no id, no coordinate on the globe, or the list of users is full)";
}

LiveTrackingUser *CustomLiveTrackingService::userWithId(const QString &id) const
{
    for (int i = 0; i < m_users->count(); ++i) {
        if (m_users->at(i)->userId() == id)
            return m_users->at(i);
    }
    return nullptr;
}

bool CustomLiveTrackingService::applyEntry(const QJsonValue &entry)
{
    const QJsonObject object = entry.toObject();
    const QString id = object.value(QStringLiteral("id")).toString().left(MAX_TEXT_LENGTH);
    const double latitude = numberOf(object, QStringLiteral("lat"));
    const double longitude = numberOf(object, QStringLiteral("lon"));
    if (id.isEmpty() || !std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90
        || std::abs(longitude) > 180)
        return false;
    QGeoCoordinate coordinate(latitude, longitude);
    const double altitude = numberOf(object, QStringLiteral("alt"));
    if (std::isfinite(altitude))
        coordinate.setAltitude(altitude);
    const double seconds = numberOf(object, QStringLiteral("time"));
    // Beyond this a time is no date QDateTime can hold.
    constexpr double MAX_SECONDS = 1e13;
    const QDateTime time = std::isfinite(seconds) && std::abs(seconds) < MAX_SECONDS
                               ? QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC)
                               : QDateTime();

    LiveTrackingUser *user = userWithId(id);
    if (!user) {
        if (m_users->count() >= MAX_USERS)
            return false;
        user = new LiveTrackingUser();
        user->update_userId(id);
        m_users->append(user);
    }
    user->update_name(object.value(QStringLiteral("name")).toString().left(MAX_TEXT_LENGTH));
    user->update_coordinate(coordinate);
    user->update_time(time);
    if (visualizeUserPath()) {
        QGeoPath path = user->path();
        if (path.size() == 0 || path.coordinateAt(path.size() - 1) != coordinate) {
            path.addCoordinate(coordinate);
            while (path.size() > MAX_PATH_POINTS)
                path.removeCoordinate(0);
            user->update_path(path);
        }
    }
    return true;
}

bool CustomLiveTrackingService::update_sendingUrl(const QString &sendingUrl)
{
    if (m_sendingUrl == sendingUrl)
        return false;
    m_sendingUrl = sendingUrl;
    emit sendingUrlChanged(m_sendingUrl);
    return true;
}

bool CustomLiveTrackingService::update_pollingUrl(const QString &pollingUrl)
{
    if (m_pollingUrl == pollingUrl)
        return false;
    m_pollingUrl = pollingUrl;
    emit pollingUrlChanged(m_pollingUrl);
    return true;
}

#include "moc_customlivetrackingservice.cpp"
