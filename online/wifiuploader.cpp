#include "online/wifiuploader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QStorageInfo>
#include <QStringList>
#include <QUrl>

#include "online/onlinelogging.h"
#include "online/wifiuploaderaccesscode.h"
#include "online/wifiuploaderpages.h"
#include "online/wifiuploadreceiver.h"
#include "platform/http/httpserver.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

namespace {

/// The segments of the path of a request target, each percent-decoded on its own, so that an
/// encoded "/" stays inside its segment: "/abc/files/a%2Fb?x" gives "abc", "files", "a/b". An
/// empty list for a target without a path.
QStringList pathSegments(const QByteArray &target)
{
    QByteArray path = target;
    if (!path.startsWith('/')) {
        // The absolute form, "http://host:port/path".
        const int scheme = path.indexOf("://");
        const int slash = scheme < 0 ? -1 : path.indexOf('/', scheme + 3);
        if (slash < 0)
            return {};
        path = path.mid(slash);
    }
    const int end = path.indexOf('?');
    if (end >= 0)
        path.truncate(end);
    const int fragment = path.indexOf('#');
    if (fragment >= 0)
        path.truncate(fragment);
    QStringList segments;
    const QList<QByteArray> raw = path.mid(1).split('/');
    for (const QByteArray &segment : raw)
        segments.append(QUrl::fromPercentEncoding(segment));
    return segments;
}

/// Whether the name is one plain path component that the folder page could list.
bool isListableName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QFileInfoList folderFiles(const QString &folder)
{
    // Regular files only (no folders, links, devices, pipes or sockets), no hidden ones.
    return QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

bool isAnyAddress(const QHostAddress &address)
{
    return address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6;
}

} // namespace

WifiUploader::WifiUploader(QObject *parent)
    : QObject(parent)
    , m_server(new HttpServer(this))
    , m_listenAddresses{QHostAddress::Any}
{
    qRegisterMetaType<WifiUploader::ServerState>("WifiUploader::ServerState");
}

WifiUploader::~WifiUploader()
{
    m_accessCode.clear();
    m_server->close();
}

quint16 WifiUploader::serverPort() const
{
    return m_server->serverPort();
}

void WifiUploader::startListening()
{
    const int port = GlobalSettings::instance()->wifiServerPort();
    m_servedFolder = m_folder.isEmpty() ? GlobalSettings::instance()->offlineMapsPath() : m_folder;
    m_accessCode = WifiUploaderAccessCode::generate();
    const bool listening = port >= 0 && port <= 65535
                           && m_server->listen(m_listenAddresses, quint16(port),
                                               [this](HttpServerRequest *request, HttpServerResponse *response) {
                                                   handleRequest(request, response);
                                               });
    if (!listening) {
        qCWarning(lcOnline, "Failed to start server on port %d.", port);
        m_server->close();
        m_accessCode.clear();
        update_serverState(ST_Idle);
        update_statusString(Translator::instance()->strWifiUploaderStartError());
        return;
    }
    qCInfo(lcOnline) << "Wi-Fi uploader serving" << m_servedFolder << "on port" << m_server->serverPort();
    update_serverState(ST_Running);
    update_statusString(QStringLiteral("http://%1:%2/%3/")
                            .arg(shownAddress())
                            .arg(m_server->serverPort())
                            .arg(QString::fromLatin1(m_accessCode)));
}

void WifiUploader::stopListening()
{
    m_server->close();
    m_accessCode.clear();
    update_statusString(Translator::instance()->strIdle());
    update_serverState(ST_Idle);
}

void WifiUploader::handleRequest(HttpServerRequest *request, HttpServerResponse *response)
{
    // The access code comes first: without it nothing else of the request is looked at.
    const QStringList segments = pathSegments(request->target());
    if (segments.isEmpty() || !WifiUploaderAccessCode::matches(m_accessCode, segments.first())) {
        qCDebug(lcOnline) << "Request without the access code from" << request->peerAddress();
        WifiUploaderPages::sendMessage(response, 403, QString(), Translator::instance()->strWifiUploaderAccessDenied());
        return;
    }

    const QString base = QStringLiteral("/%1/").arg(QString::fromLatin1(m_accessCode));
    const QByteArray method = request->method();
    const bool get = method == "GET" || method == "HEAD";
    const QString route = segments.value(1);
    if (get && segments.size() == 1) {
        response->setStatus(303);
        response->setHeader("Location", base.toLatin1());
        response->end();
    } else if (get && segments.size() == 2 && route.isEmpty()) {
        sendFolderPage(response, base);
    } else if (get && segments.size() == 2 && route == QLatin1String("style.css")) {
        response->setHeader("Content-Type", "text/css; charset=utf-8");
        response->setHeader("X-Content-Type-Options", "nosniff");
        response->end(WifiUploaderPages::styleSheet());
    } else if (method == "POST" && segments.size() == 2 && route == QLatin1String("upload")) {
        receiveUpload(request, response, base);
    } else if (get && segments.size() == 3 && route == QLatin1String("files")) {
        sendFolderFile(response, base, segments.at(2));
    } else {
        WifiUploaderPages::sendMessage(response, 404, base, Translator::instance()->strWifiUploaderNotFound());
    }
}

void WifiUploader::sendFolderPage(HttpServerResponse *response, const QString &base)
{
    WifiUploaderPages::sendPage(response, 200, WifiUploaderPages::folderPage(base, folderFiles(m_servedFolder)));
}

void WifiUploader::sendFolderFile(HttpServerResponse *response, const QString &base, const QString &name)
{
    // A file that the folder page lists, and nothing else: a regular file directly in the folder,
    // not a link, whose real path lies directly in the real folder.
    const QFileInfo info(QDir(m_servedFolder).filePath(name));
    const bool servable = isListableName(name) && info.isFile() && !info.isSymLink()
                          && QFileInfo(info.canonicalFilePath()).absolutePath() == QDir(m_servedFolder).canonicalPath();
    auto *file = new QFile(info.filePath());
    if (!servable || !file->open(QIODevice::ReadOnly)) {
        delete file;
        WifiUploaderPages::sendMessage(response, 404, base, Translator::instance()->strWifiUploaderNotFound());
        return;
    }
    response->setHeader("Content-Type", "application/octet-stream");
    response->setHeader("Content-Disposition", "attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(name));
    response->setHeader("X-Content-Type-Options", "nosniff");
    response->setHeader("Cache-Control", "no-store");
    response->sendFile(file, file->size());
}

void WifiUploader::receiveUpload(HttpServerRequest *request, HttpServerResponse *response, const QString &base)
{
    // No size limit (maps take gigabytes), but a body announced larger than the free space of
    // the folder's volume is refused before it is read.
    const QStorageInfo storage(m_servedFolder);
    if (storage.isValid() && request->contentLength() > storage.bytesAvailable()) {
        qCWarning(lcOnline) << "Upload of" << request->contentLength() << "bytes refused: only"
                            << storage.bytesAvailable() << "bytes free in" << m_servedFolder;
        WifiUploaderPages::sendMessage(response, 507, base, Translator::instance()->strWifiUploadError());
        return;
    }
    auto *receiver = new WifiUploadReceiver(m_servedFolder, base, request, response);
    receiver->start();
}

QString WifiUploader::shownAddress() const
{
    for (const QHostAddress &address : m_listenAddresses) {
        if (isAnyAddress(address))
            continue;
        return address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(address.toString())
                                                                   : address.toString();
    }
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                return address.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

void WifiUploader::update_serverState(ServerState serverState)
{
    if (m_serverState == serverState)
        return;
    m_serverState = serverState;
    emit serverStateChanged(m_serverState);
}

void WifiUploader::update_statusString(const QString &statusString)
{
    if (m_statusString == statusString)
        return;
    m_statusString = statusString;
    emit statusStringChanged(m_statusString);
}

#include "moc_wifiuploader.cpp"
