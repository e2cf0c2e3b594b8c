#include "tracks/webserverlocationsource.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include "settings/globalsettings.h"
#include "tracks/positiontcpserver.h"
#include "tracks/sensormanager.h"
#include "tracks/trackslogging.h"
#include "ui/translator.h"

namespace {

/// The first IPv4 address of a running network interface other than loopback: what another
/// device on the network reaches this machine at. The host name when there is none.
QString localNetworkAddress()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return entry.ip().toString();
        }
    }
    return QHostInfo::localHostName();
}

} // namespace

WebserverLocationSource::WebserverLocationSource(SensorManager *sensorManager, QObject *parent)
    : AbstractSensorSource(sensorManager, SPT_WebserverLocation, parent)
    , m_server(new PositionTcpServer(this, this))
{
    update_name(Translator::instance()->strWebserverLocationSource());
}

WebserverLocationSource::~WebserverLocationSource()
{
    if (m_server->isListening())
        m_server->close();
}

QString WebserverLocationSource::requiredToken() const
{
    return m_settings ? m_settings->locationWebserverToken() : QString();
}

void WebserverLocationSource::drawTokenUnlessCleared(GlobalSettings *settings)
{
    if (!settings || !settings->locationWebserverToken().isEmpty() || settings->locationWebserverTokenCleared())
        return;
    settings->set_locationWebserverToken(SensorManager::createLocationWebserverToken());
    settings->saveSettings();
    qCInfo(lcTracks) << "Location webserver: a token was drawn; requests must carry it";
}

QString WebserverLocationSource::requestTemplate() const
{
    const int port = m_settings ? m_settings->locationWebserverPort() : 0;
    const QString token = requiredToken();
    QString query = QStringLiteral("lat={lat}&lon={lon}&ts={ts}");
    if (!token.isEmpty())
        query.prepend(QStringLiteral("token=%1&").arg(token));
    return QStringLiteral("http://%1:%2/?%3").arg(localNetworkAddress()).arg(port).arg(query);
}

void WebserverLocationSource::setApplicationActive(bool) {}

void WebserverLocationSource::start()
{
    update_isActive(true);
    if (m_server->isListening())
        return;
    drawTokenUnlessCleared(m_settings);
    const int port = m_settings ? m_settings->locationWebserverPort() : -1;
    if (port >= 0 && port <= 0xFFFF && m_server->listenOnPort(quint16(port))) {
        qCDebug(lcTracks).nospace() << "Location webserver listening on port " << m_server->serverPort();
        return;
    }
    qCWarning(lcTracks).nospace() << "Location webserver: cannot listen on port " << port << ": "
                                  << m_server->errorString();
    emit errorMessage(Translator::instance()->strGPSError());
    stop();
}

void WebserverLocationSource::stop()
{
    if (m_server->isListening())
        m_server->close();
    update_isActive(false);
}

void WebserverLocationSource::deactivate()
{
    if (isActive())
        stop();
}

void WebserverLocationSource::activate() {}

bool WebserverLocationSource::updateGeoPosition(const QGeoPositionInfo &geoPosition)
{
    return deliverPosition(geoPosition);
}

#include "moc_webserverlocationsource.cpp"
