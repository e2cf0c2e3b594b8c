// Download and upload of one large file over 127.0.0.1 through the Wi-Fi uploader, each beside a
// bare baseline, with one QNetworkAccessManager client in the same process: for downloads a
// QTcpServer that writes a fixed head and then the file's bytes as the socket drains, without
// parsing the request; for uploads a QTcpServer that writes the bytes it receives to a file.
// Prints MB/s, the ratios (goal: the uploader within 1.5 times each baseline) and the peak
// memory of the process after each run (goal: not growing with the file size).
// Usage: bench_wifiuploader [size in MiB]   (default 1024)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

#include <sys/resource.h>

#include "online/wifiuploader.h"
#include "settings/globalsettings.h"

namespace {

const qint64 MIB = 1024 * 1024;
const qint64 CHUNK = 64 * 1024;

QTextStream out(stdout);

qint64 peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool writeSourceFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(int(MIB), '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 7 + i / 4096) & 0xff);
    for (qint64 written = 0; written < size; written += block.size()) {
        if (file.write(block.constData(), qMin<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

/// The bare download baseline: a fixed head, then the file as the socket drains.
class BareDownloadServer : public QObject
{
public:
    explicit BareDownloadServer(const QString &path)
        : m_path(path)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            auto *file = new QFile(m_path, socket);
            file->open(QIODevice::ReadOnly);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(file->size()) + "\r\nConnection: close\r\n\r\n");
            const auto pump = [socket, file] {
                while (socket->bytesToWrite() < 4 * CHUNK && !file->atEnd())
                    socket->write(file->read(CHUNK));
                if (file->atEnd() && socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            pump();
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QString m_path;
};

/// The bare upload baseline: the bytes after the request head go to a file until the announced
/// length has arrived; then a fixed answer.
class BareUploadServer : public QObject
{
public:
    explicit BareUploadServer(const QString &path)
        : m_path(path)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            auto *file = new QFile(m_path, socket);
            file->open(QIODevice::WriteOnly);
            auto head = std::make_shared<QByteArray>();
            auto remaining = std::make_shared<qint64>(-1);
            connect(socket, &QTcpSocket::readyRead, socket, [socket, file, head, remaining] {
                QByteArray data = socket->readAll();
                if (*remaining < 0) {
                    head->append(data);
                    const int end = head->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const int at = head->toLower().indexOf("content-length:");
                    *remaining = head->mid(at + 15, head->indexOf('\r', at) - at - 15).trimmed().toLongLong();
                    data = head->mid(end + 4);
                    head->clear();
                }
                file->write(data);
                *remaining -= data.size();
                if (*remaining == 0) {
                    file->close();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                }
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QString m_path;
};

/// Downloads the URL and drops the bytes; returns the elapsed milliseconds, or -1 on failure.
qint64 download(QNetworkAccessManager *manager, const QUrl &url, qint64 size)
{
    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    reply->setReadBufferSize(4 * CHUNK);
    qint64 received = 0;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        while (reply->bytesAvailable() > 0)
            received += reply->skip(reply->bytesAvailable());
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    received += reply->readAll().size();
    const qint64 elapsed = timer.elapsed();
    const bool ok = reply->error() == QNetworkReply::NoError && received == size;
    if (!ok)
        out << "download from " << url.toString() << " failed: " << reply->errorString() << ", " << received
            << " bytes\n";
    delete reply;
    return ok ? elapsed : -1;
}

/// Uploads the file as a multipart form in the field "file"; returns the elapsed milliseconds.
qint64 upload(QNetworkAccessManager *manager, const QUrl &url, const QString &path)
{
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"file\"; filename=\"upload.map\"");
    part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    auto *file = new QFile(path, form);
    file->open(QIODevice::ReadOnly);
    part.setBodyDevice(file);
    form->append(part);
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = manager->post(QNetworkRequest(url), form);
    form->setParent(reply);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 elapsed = timer.elapsed();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && (status == 200 || status == 303);
    if (!ok)
        out << "upload to " << url.toString() << " failed: " << reply->errorString() << " (" << status << ")\n";
    delete reply;
    return ok ? elapsed : -1;
}

QString rate(qint64 size, qint64 ms)
{
    return QString::number(ms > 0 ? double(size) / MIB / (ms / 1000.0) : 0.0, 'f', 1) + " MB/s";
}

void report(const char *what, qint64 size, qint64 uploaderMs, qint64 bareMs)
{
    out << what << ": uploader " << uploaderMs << " ms, " << rate(size, uploaderMs) << "; bare " << bareMs << " ms, "
        << rate(size, bareMs) << "; ratio (uploader time / bare time) "
        << QString::number(bareMs > 0 ? double(uploaderMs) / bareMs : 0.0, 'f', 2) << "; peak memory "
        << peakMemoryKiB() / 1024 << " MiB\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const qint64 size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024) * MIB;

    QTemporaryDir work;
    const QString served = work.filePath(QStringLiteral("served"));
    QDir().mkpath(served);
    if (QStorageInfo(work.path()).bytesAvailable() < 2 * size + 64 * MIB) {
        out << "not enough free space in " << work.path() << " for two copies of " << size / MIB << " MiB\n";
        return 1;
    }
    const QString source = served + QStringLiteral("/big.map");
    if (!writeSourceFile(source, size)) {
        out << "cannot write " << source << "\n";
        return 1;
    }
    out << "file: " << size / MIB << " MiB; peak memory before: " << peakMemoryKiB() / 1024 << " MiB\n";

    GlobalSettings::instance()->set_wifiServerPort(0);
    WifiUploader uploader;
    uploader.setListenAddresses({QHostAddress::LocalHost});
    uploader.setFolder(served);
    uploader.startListening();
    if (uploader.serverState() != WifiUploader::ST_Running) {
        out << "the uploader did not start\n";
        return 1;
    }
    const QString base = uploader.statusString();
    QNetworkAccessManager manager;

    BareDownloadServer bareDownload(source);
    const qint64 bareDownloadMs =
        download(&manager, QUrl(QStringLiteral("http://127.0.0.1:%1/big.map").arg(bareDownload.port())), size);
    const qint64 downloadMs = download(&manager, QUrl(base + QStringLiteral("files/big.map")), size);
    if (downloadMs < 0 || bareDownloadMs < 0)
        return 1;
    report("download", size, downloadMs, bareDownloadMs);

    // The uploads go to a folder of their own on the same volume, removed after each run.
    const QString received = work.filePath(QStringLiteral("received"));
    QDir().mkpath(received);
    BareUploadServer bareUpload(received + QStringLiteral("/bare.bin"));
    const qint64 bareUploadMs =
        upload(&manager, QUrl(QStringLiteral("http://127.0.0.1:%1/upload").arg(bareUpload.port())), source);
    QFile::remove(received + QStringLiteral("/bare.bin"));
    uploader.setFolder(received);
    uploader.startListening();
    const qint64 uploadMs = upload(&manager, QUrl(uploader.statusString() + QStringLiteral("upload")), source);
    const qint64 savedSize = QFileInfo(received + QStringLiteral("/upload.map")).size();
    if (uploadMs < 0 || bareUploadMs < 0 || savedSize != size) {
        out << "upload saved " << savedSize << " bytes\n";
        return 1;
    }
    report("upload", size, uploadMs, bareUploadMs);
    return 0;
}
