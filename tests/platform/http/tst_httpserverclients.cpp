#include <QCryptographicHash>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "platform/http/httpserver.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"
#include "platform/http/multipartformreader.h"
#include "support/testwait.h"

namespace {

QByteArray sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

/// Writes a file of `size` bytes of a pattern that differs from block to block.
void writePatternFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (qint64 written = 0, n = 0; written < size; ++n) {
        for (int i = 0; i < block.size(); ++i)
            block[i] = char((i * 31 + n * 7) ^ (i >> 8));
        const qint64 length = qMin<qint64>(block.size(), size - written);
        QCOMPARE(file.write(block.constData(), length), length);
        written += length;
    }
}

} // namespace

// A server built on the layer, reached by Qt's own HTTP client on 127.0.0.1: pages with
// keep-alive, streamed downloads, multipart uploads of large files and the redirect listener.
class TestHttpServerClients : public QObject
{
    Q_OBJECT

private:
    QNetworkAccessManager m_manager;
    QTemporaryDir m_dir;
    HttpServer *m_server = nullptr;
    QString m_downloadPath;
    QStringList m_uploadParts; ///< "name|fileName|size" (files) or "name|value" (fields)
    QStringList m_uploadedFiles;

    void startServer()
    {
        delete m_server;
        m_server = new HttpServer(this);
        QVERIFY(m_server->listen(
            {QHostAddress::LocalHost}, 0,
            [this](HttpServerRequest *request, HttpServerResponse *response) { handle(request, response); }));
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
    }

    void handle(HttpServerRequest *request, HttpServerResponse *response)
    {
        const QString path = request->path();
        if (path == QLatin1String("/page")) {
            response->setHeader("Content-Type", "text/html; charset=utf-8");
            response->end("<html><body><h1>Maps</h1></body></html>");
        } else if (path == QLatin1String("/download") || path == QLatin1String("/download-unsized")) {
            auto *file = new QFile(m_downloadPath);
            QVERIFY(file->open(QIODevice::ReadOnly));
            response->setHeader("Content-Type", "application/octet-stream");
            response->sendFile(file, path == QLatin1String("/download") ? file->size() : -1);
        } else if (path == QLatin1String("/upload")) {
            receiveUpload(request, response);
        } else {
            response->setStatus(404);
            response->end();
        }
    }

    /// Reads a multipart body as it arrives: files go straight to disk, fields to memory.
    void receiveUpload(HttpServerRequest *request, HttpServerResponse *response)
    {
        auto *reader = new MultipartFormReader(response);
        if (!reader->start(request->header("Content-Type"))) {
            response->setStatus(400);
            response->end();
            return;
        }
        request->setBodyDevice(reader);
        auto *file = new QFile(response);
        auto *field = new QByteArray;
        auto *fieldName = new QString;
        connect(reader, &QObject::destroyed, [field, fieldName] {
            delete field;
            delete fieldName;
        });
        connect(reader, &MultipartFormReader::partStarted,
                [this, file, field, fieldName](const MultipartFormPart &part) {
                    *fieldName = part.name;
                    field->clear();
                    if (part.hasFileName) {
                        file->setFileName(m_dir.filePath(QStringLiteral("upload-%1").arg(m_uploadedFiles.size())));
                        QVERIFY(file->open(QIODevice::WriteOnly));
                        m_uploadedFiles << file->fileName();
                        m_uploadParts << part.name + QLatin1Char('|') + part.fileName;
                    }
                });
        connect(reader, &MultipartFormReader::partData, [file, field](const QByteArray &data) {
            if (file->isOpen())
                QCOMPARE(file->write(data), qint64(data.size()));
            else
                field->append(data);
        });
        connect(reader, &MultipartFormReader::partFinished, [this, file, field, fieldName] {
            if (file->isOpen())
                file->close();
            else
                m_uploadParts << *fieldName + QLatin1Char('|') + QString::fromUtf8(*field);
        });
        connect(request, &HttpServerRequest::end, response, [reader, response] {
            response->setStatus(reader->finish() ? 200 : 400);
            response->end(reader->finish() ? "stored" : "broken");
        });
    }

    struct Result {
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body;
        QByteArray hash;
        qint64 size = 0;
    };

    /// Runs a request to its end; the body is hashed as it arrives.
    Result run(QNetworkReply *reply, bool keepBody = true)
    {
        Result result;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        connect(reply, &QNetworkReply::readyRead, reply, [&] {
            const QByteArray data = reply->readAll();
            hash.addData(data);
            result.size += data.size();
            if (keepBody)
                result.body += data;
        });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(60000);
        const QByteArray rest = reply->readAll();
        hash.addData(rest);
        result.size += rest.size();
        if (keepBody)
            result.body += rest;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.error = reply->error();
        result.hash = hash.result();
        delete reply;
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    void pagesOverOneKeptConnection()
    {
        startServer();
        for (int i = 0; i < 3; ++i) {
            const Result result = run(m_manager.get(QNetworkRequest(url(QStringLiteral("/page")))));
            QCOMPARE(result.error, QNetworkReply::NoError);
            QCOMPARE(result.status, 200);
            QCOMPARE(result.body, QByteArray("<html><body><h1>Maps</h1></body></html>"));
            QCOMPARE(m_server->connectionCount(), 1);
        }
        const Result missing = run(m_manager.get(QNetworkRequest(url(QStringLiteral("/nothing")))));
        QCOMPARE(missing.status, 404);
        QCOMPARE(m_server->connectionCount(), 1);
    }

    void streamedDownloads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("with Content-Length") << "/download";
        QTest::newRow("chunked, size unknown") << "/download-unsized";
    }

    void streamedDownloads()
    {
        QFETCH(QString, path);
        m_downloadPath = m_dir.filePath(QStringLiteral("download.bin"));
        writePatternFile(m_downloadPath, 24 * 1024 * 1024 + 17);
        startServer();
        const Result result = run(m_manager.get(QNetworkRequest(url(path))), false);
        QCOMPARE(result.error, QNetworkReply::NoError);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.size, QFileInfo(m_downloadPath).size());
        QCOMPARE(result.hash, sha256(m_downloadPath));
    }

    void multipartUploadsReadBackByteEqual()
    {
        const QString largePath = m_dir.filePath(QStringLiteral("large.map"));
        writePatternFile(largePath, 48 * 1024 * 1024 + 3);
        const QByteArray smallData("line one\r\n--not a boundary\r\n\r\nline three\r\n");
        startServer();
        m_uploadParts.clear();
        m_uploadedFiles.clear();

        auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart title;
        title.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"title\""));
        title.setBody(QStringLiteral("Dolomiten \u00fcbersicht").toUtf8());
        multiPart->append(title);
        QHttpPart small;
        small.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"file\"; filename=\"small.gpx\""));
        small.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/gpx+xml"));
        small.setBody(smallData);
        multiPart->append(small);
        QHttpPart large;
        large.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"file\"; filename=\"large.map\""));
        auto *largeFile = new QFile(largePath, multiPart);
        QVERIFY(largeFile->open(QIODevice::ReadOnly));
        large.setBodyDevice(largeFile);
        multiPart->append(large);

        QNetworkReply *reply = m_manager.post(QNetworkRequest(url(QStringLiteral("/upload"))), multiPart);
        multiPart->setParent(reply);
        const Result result = run(reply);
        QCOMPARE(result.error, QNetworkReply::NoError);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.body, QByteArray("stored"));
        QCOMPARE(m_uploadParts, (QStringList{QString::fromUtf8("title|Dolomiten \xc3\xbc"
                                                               "bersicht"),
                                             "file|small.gpx", "file|large.map"}));
        QCOMPARE(m_uploadedFiles.size(), 2);
        QFile smallStored(m_uploadedFiles.at(0));
        QVERIFY(smallStored.open(QIODevice::ReadOnly));
        QCOMPARE(smallStored.readAll(), smallData);
        QCOMPARE(QFileInfo(m_uploadedFiles.at(1)).size(), QFileInfo(largePath).size());
        QCOMPARE(sha256(m_uploadedFiles.at(1)), sha256(largePath));
    }

    void redirectListener()
    {
        // The way a one-shot listener uses the layer: listen on every local address, wait for
        // the request's end, answer from its query and delete the server after answering.
        QPointer<HttpServer> server = new HttpServer(this);
        QString code;
        const bool listening = server->listen(
            {QHostAddress::AnyIPv4, QHostAddress::AnyIPv6}, 0,
            [&server, &code](HttpServerRequest *request, HttpServerResponse *response) {
                QObject::connect(request, &HttpServerRequest::end, response, [&server, &code, request, response] {
                    const QUrlQuery query(request->url());
                    QByteArray body = "Something went wrong during authorization.";
                    response->setStatus(401);
                    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
                        if (item.first == QLatin1String("code")) {
                            code = item.second;
                            response->setStatus(200);
                            body = "Success! You can now close the browser.";
                            break;
                        }
                    }
                    response->setHeader("content-length", QByteArray::number(body.size()));
                    response->setHeader("content-type", "text/plain");
                    response->end(body);
                    server->deleteLater();
                });
            });
        QVERIFY(listening);
        QVERIFY(server->isListening());
        const QUrl target(QStringLiteral("http://127.0.0.1:%1/?state=s&code=4%2F0Ab-x&scope=read&code=second")
                              .arg(server->serverPort()));
        QNetworkReply *reply = m_manager.get(QNetworkRequest(target));
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
            QCOMPARE(reply->rawHeaderList().count("content-length") + reply->rawHeaderList().count("Content-Length"),
                     1);
        });
        const Result result = run(reply);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.body, QByteArray("Success! You can now close the browser."));
        QCOMPARE(code, QStringLiteral("4/0Ab-x"));
        TRY_VERIFY(server.isNull());
    }
};

QTEST_GUILESS_MAIN(TestHttpServerClients)
#include "tst_httpserverclients.moc"
