#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class HttpServer;
class HttpServerRequest;
class HttpServerResponse;

/// A file server for the offline-maps folder, so that maps can be copied from and to a phone or
/// another computer on the same network with nothing but a web browser.
///
/// startListening() serves the folder on every local address on the port of the setting
/// `wifiServerPort`: a page that lists the regular files of the folder (symbolic links and hidden
/// files left out) with a download link each and an upload form, the files themselves, and
/// uploads (see WifiUploadReceiver), which only land in the folder. Every address carries an
/// access code drawn at each start, "http://<address>:<port>/<code>/"; a request without it is
/// refused before anything else is looked at. stopListening() forgets the code and closes
/// every connection; so does destroying a running uploader (without signals).
///
/// A creatable QML type; GUI thread only. The signals are emitted only on a change.
class WifiUploader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WifiUploader::ServerState serverState READ serverState NOTIFY serverStateChanged)
    Q_PROPERTY(QString statusString READ statusString NOTIFY statusStringChanged)

public:
    enum ServerState : int {
        ST_Idle = 0,
        ST_Running = 1,
    };
    Q_ENUM(ServerState)

    explicit WifiUploader(QObject *parent = nullptr);
    ~WifiUploader() override;

    ServerState serverState() const { return m_serverState; }
    /// Empty before the first start; the address while running; otherwise "Idle" or the start error.
    QString statusString() const { return m_statusString; }

    /// The addresses to listen on from the next start; by default QHostAddress::Any, every local
    /// IPv4 and IPv6 address.
    QList<QHostAddress> listenAddresses() const { return m_listenAddresses; }
    void setListenAddresses(const QList<QHostAddress> &addresses) { m_listenAddresses = addresses; }
    /// The folder served from the next start; empty (the default) for the setting `offlineMapsPath`.
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }
    /// The port listened on; 0 when idle.
    quint16 serverPort() const;

public slots:
    /// Starts (or restarts, with a new access code) the server on the port `wifiServerPort` as it
    /// is now. On failure the uploader is idle, its status the start error, and a warning is logged.
    void startListening();
    void stopListening();

signals:
    void serverStateChanged(WifiUploader::ServerState serverState);
    void statusStringChanged(QString statusString);

private:
    void handleRequest(HttpServerRequest *request, HttpServerResponse *response);
    void sendFolderPage(HttpServerResponse *response, const QString &base);
    void sendFolderFile(HttpServerResponse *response, const QString &base, const QString &name);
    void receiveUpload(HttpServerRequest *request, HttpServerResponse *response, const QString &base);
    /// The address a user types: the listening address, or for every address the machine's
    /// first IPv4 address on the network.
    QString shownAddress() const;
    void update_serverState(ServerState serverState);
    void update_statusString(const QString &statusString);

    HttpServer *m_server;
    QList<QHostAddress> m_listenAddresses;
    QString m_folder;
    QString m_servedFolder;  ///< the folder of the current run
    QByteArray m_accessCode; ///< the code of the current run; empty when idle
    ServerState m_serverState = ST_Idle;
    QString m_statusString;
};
