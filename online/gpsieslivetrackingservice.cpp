#include "online/gpsieslivetrackingservice.h"

#include <QDesktopServices>
#include <QUrl>

#include "settings/onlineservicetable.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

namespace {
const QString USERNAME_KEY = QStringLiteral("gpsies_user");
const QString PIN_KEY = QStringLiteral("gpsies_pin");
const QString HOST_KEY = QStringLiteral("gpsies_host");

const QString SENDING_PATH = QStringLiteral("liveTracking.do");
const QString SENDING_QUERY = QStringLiteral("?username=%1&pin=%2&latitude={lat}&longitude={lon}"
                                             "&requestTimestamp={st}&locationTimestamp={pt}&ele={alt}");
} // namespace

GPSiesLiveTrackingService::GPSiesLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent)
    : AbstractLiveTrackingService(processor, false, true, takeNextProviderId(), parent)
{
    update_name(QStringLiteral("gpsies.com"));
    const QVariantMap settings = getSettings();
    m_username = settings.value(USERNAME_KEY).toString();
    m_pin = settings.value(PIN_KEY).toString();
}

GPSiesLiveTrackingService::~GPSiesLiveTrackingService() = default;

QString GPSiesLiveTrackingService::hostAddress()
{
    return OnlineServiceTable::storedAddress(getSettings().value(HOST_KEY).toString(),
                                             QStringLiteral("http://") + name(), OnlineServiceTable::PH_Anywhere);
}

QString GPSiesLiveTrackingService::sendingAddress()
{
    return hostAddress();
}

QString GPSiesLiveTrackingService::websiteAddress()
{
    QUrl url(hostAddress() + SENDING_PATH);
    url.setScheme(QStringLiteral("https"));
    return url.toString(QUrl::FullyEncoded);
}

void GPSiesLiveTrackingService::showSettingsDialog(GenericFieldList *fields)
{
    if (!fields)
        return;
    AbstractLiveTrackingService::showSettingsDialog(fields);
    Translator *texts = Translator::instance();

    appendStoredTextField(fields, texts->strUsername(), m_username, USERNAME_KEY,
                          [this](const QString &text) { return update_username(text); });
    appendStoredTextField(
        fields, texts->strPIN(), m_pin, PIN_KEY, [this](const QString &text) { return update_pin(text); }, true);

    auto *website = new ButtonField(texts->strWebsite());
    connect(website, &ButtonField::clicked, this, &GPSiesLiveTrackingService::openWebsite);
    fields->append(website);
}

void GPSiesLiveTrackingService::sendPositionAsync(TrackPoint *point)
{
    sendPositionRequest(hostAddress() + SENDING_PATH + SENDING_QUERY, m_username, m_pin, point);
}

void GPSiesLiveTrackingService::openWebsite()
{
    QDesktopServices::openUrl(QUrl(websiteAddress(), QUrl::StrictMode));
}

bool GPSiesLiveTrackingService::update_username(const QString &username)
{
    if (m_username == username)
        return false;
    m_username = username;
    emit usernameChanged(m_username);
    return true;
}

bool GPSiesLiveTrackingService::update_pin(const QString &pin)
{
    if (m_pin == pin)
        return false;
    m_pin = pin;
    emit pinChanged(m_pin);
    return true;
}

#include "moc_gpsieslivetrackingservice.cpp"
