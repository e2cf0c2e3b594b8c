#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QRegularExpressionMatchIterator>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "genericonlinemap/utils.h"
#include "online/wifiuploader.h"
#include "online/wifiuploadreceiver.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/translator.h"

namespace {

/// One response as a raw client reads it from a connection that the server closes.
struct RawReply {
    int status = 0;
    QHash<QByteArray, QByteArray> headers; ///< names in lower case
    QByteArray body;
};

/// Sends the request bytes as they are ("Connection: close" in their head) and reads the answer
/// until the server closes the connection.
RawReply exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    RawReply reply;
    if (!socket.waitForConnected(20000))
        return reply;
    socket.write(request);
    // The uploader lives on this thread: run the event loop until it has closed the connection.
    QByteArray received;
    const bool closed = QTest::qWaitFor(
        [&] {
            received += socket.readAll();
            return socket.state() != QAbstractSocket::ConnectedState;
        },
        20000);
    received += socket.readAll();
    if (!closed)
        return reply;
    const int headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return reply;
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    reply.status = lines.first().split(' ').value(1).toInt();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        reply.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    reply.body = received.mid(headEnd + 4);
    if (reply.headers.contains("content-length"))
        reply.body.truncate(reply.headers.value("content-length").toInt());
    return reply;
}

QByteArray getRequest(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

/// The parts of an upload: (file name, content).
using UploadFiles = QList<QPair<QByteArray, QByteArray>>;

const QByteArray BOUNDARY = "----vordanthisTestBoundary7MA4YWxk";

/// A form body with one part per (file name, content) in the field "file".
QByteArray formBody(const UploadFiles &files)
{
    QByteArray body;
    for (const auto &file : files) {
        body += "--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + file.first
                + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + file.second + "\r\n";
    }
    return body + "--" + BOUNDARY + "--\r\n";
}

QByteArray uploadHead(const QByteArray &code, qint64 contentLength)
{
    return "POST /" + code + "/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary="
           + BOUNDARY + "\r\nContent-Length: " + QByteArray::number(contentLength) + "\r\nConnection: close\r\n\r\n";
}

QByteArray uploadRequest(const QByteArray &code, const QByteArray &body)
{
    return uploadHead(code, body.size()) + body;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

/// Every entry of the folder, hidden ones included, sorted.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(UploadFiles)

// The uploader's requests on 127.0.0.1 against a raw client: the access code, paths confined to
// the folder, the folder page, downloads and uploads.
class TestWifiUploaderRequests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_folder;          ///< the served folder
    QByteArray m_previousCode; ///< the code of the start before the current one
    QByteArray m_code;
    WifiUploader *m_uploader = nullptr;
    const QByteArray m_mapBytes = QByteArray("map\0data\r\n--", 12).repeated(5000);

    quint16 port() const { return m_uploader->serverPort(); }

    QByteArray currentCode() const
    {
        const QRegularExpression status(QStringLiteral("/([0-9a-z]{8})/$"));
        return status.match(m_uploader->statusString()).captured(1).toLatin1();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_root.isValid());
        // The served folder, a file outside it, and what must never be served from it.
        m_folder = m_root.filePath(QStringLiteral("Offline maps"));
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/sub")));
        QVERIFY(writeFile(m_root.filePath(QStringLiteral("secret.txt")), "secret outside the folder"));
        QVERIFY(writeFile(m_folder + QStringLiteral("/a.map"), m_mapBytes));
        QVERIFY(writeFile(m_folder + QStringLiteral("/B <b>fett Zürich.map"), "zurich"));
        QVERIFY(writeFile(m_folder + QStringLiteral("/.hidden"), "hidden"));
        QVERIFY(writeFile(m_folder + QStringLiteral("/sub/inner.map"), "inner"));
        QVERIFY(QFile::link(m_root.filePath(QStringLiteral("secret.txt")), m_folder + QStringLiteral("/link.map")));

        GlobalSettings::instance()->set_wifiServerPort(0);
        m_uploader = new WifiUploader(this);
        m_uploader->setListenAddresses({QHostAddress::LocalHost});
        m_uploader->setFolder(m_folder);
        m_uploader->startListening();
        m_previousCode = currentCode();
        // Restart, so that the code of an earlier start is known; draw again on the rare equal code.
        do {
            m_uploader->startListening();
            m_code = currentCode();
        } while (m_code == m_previousCode);
        QCOMPARE(m_uploader->serverState(), WifiUploader::ST_Running);
    }

    // Every target, with its expected status; nothing but the folder page itself lists a file.
    void requestTargets_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");

        QTest::newRow("no code") << QByteArray("/") << 403;
        QTest::newRow("no code, a file") << QByteArray("/files/a.map") << 403;
        QTest::newRow("no code, the style sheet") << QByteArray("/style.css") << 403;
        QTest::newRow("wrong code") << QByteArray("/zzzzzzzz/") << 403;
        QTest::newRow("code cut short") << QByteArray("/@code@").left(6) + "/" << 403;
        QTest::newRow("previous start's code") << QByteArray("/@previous@/") << 403;
        QTest::newRow("previous start's code, a file") << QByteArray("/@previous@/files/a.map") << 403;
        QTest::newRow("absolute form without code") << QByteArray("http://127.0.0.1/files/a.map") << 403;

        QTest::newRow("page") << QByteArray("/@code@/") << 200;
        QTest::newRow("page, absolute form") << QByteArray("http://127.0.0.1/@code@/") << 200;
        QTest::newRow("page, query") << QByteArray("/@code@/?x=1") << 200;
        QTest::newRow("page without the last slash") << QByteArray("/@code@") << 303;
        QTest::newRow("style sheet") << QByteArray("/@code@/style.css") << 200;
        QTest::newRow("file") << QByteArray("/@code@/files/a.map") << 200;
        QTest::newRow("file, encoded name") << QByteArray("/@code@/files/B%20%3Cb%3Efett%20Z%C3%BCrich.map") << 200;

        QTest::newRow("..") << QByteArray("/@code@/files/..") << 404;
        QTest::newRow("../secret.txt") << QByteArray("/@code@/files/../secret.txt") << 404;
        QTest::newRow("%2e%2e%2f") << QByteArray("/@code@/files/%2e%2e%2fsecret.txt") << 404;
        QTest::newRow("%2F into a sub-folder") << QByteArray("/@code@/files/sub%2Finner.map") << 404;
        QTest::newRow("sub-folder path") << QByteArray("/@code@/files/sub/inner.map") << 404;
        QTest::newRow("backslash") << QByteArray("/@code@/files/sub%5Cinner.map") << 404;
        QTest::newRow("absolute path") << QByteArray("/@code@/files/%2Fetc%2Fpasswd") << 404;
        QTest::newRow("absolute path, plain") << QByteArray("/@code@/files//etc/passwd") << 404;
        QTest::newRow("NUL") << QByteArray("/@code@/files/a.map%00") << 404;
        QTest::newRow(".") << QByteArray("/@code@/files/.") << 404;
        QTest::newRow("not in the folder") << QByteArray("/@code@/files/missing.map") << 404;
        QTest::newRow("a folder") << QByteArray("/@code@/files/sub") << 404;
        QTest::newRow("hidden file") << QByteArray("/@code@/files/.hidden") << 404;
        QTest::newRow("link to a file outside") << QByteArray("/@code@/files/link.map") << 404;
        QTest::newRow("unknown route") << QByteArray("/@code@/admin") << 404;
        QTest::newRow("files without a name") << QByteArray("/@code@/files/") << 404;
    }

    void requestTargets()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        target.replace("@code@", m_code).replace("@previous@", m_previousCode);

        const RawReply reply = exchange(port(), getRequest(target));
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.body.contains("secret outside the folder"));
        QVERIFY(!reply.body.contains("inner.map"));
        if (status == 403) {
            QVERIFY(!reply.body.contains("a.map"));
            QVERIFY(!reply.body.contains(m_code));
            QVERIFY(reply.body.contains(Translator::instance()->strWifiUploaderAccessDenied().toUtf8()));
        } else if (status == 404) {
            QVERIFY(reply.body.contains(Translator::instance()->strWifiUploaderNotFound().toUtf8()));
            QVERIFY(!reply.body.contains(m_mapBytes));
        } else if (status == 303) {
            QCOMPARE(reply.headers.value("location"), "/" + m_code + "/");
        }
    }

    void folderPageListsTheRegularFilesAsText()
    {
        const RawReply reply = exchange(port(), getRequest("/" + m_code + "/"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
        QCOMPARE(reply.headers.value("cache-control"), QByteArray("no-store"));
        const QString page = QString::fromUtf8(reply.body);

        const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>"));
        QStringList links;
        QStringList names;
        for (QRegularExpressionMatchIterator it = link.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            links << match.captured(1);
            names << match.captured(2);
        }
        const QString base = QStringLiteral("/%1/files/").arg(QString::fromLatin1(m_code));
        QCOMPARE(links, QStringList({base + QStringLiteral("a.map"),
                                     base + QStringLiteral("B%20%3Cb%3Efett%20Z%C3%BCrich.map")}));
        QCOMPARE(names, QStringList({QStringLiteral("a.map"), QStringLiteral("B &lt;b&gt;fett Zürich.map")}));
        QVERIFY(!page.contains(QStringLiteral("<b>")));
        QVERIFY(page.contains(getFileSizeString(m_mapBytes.size())));
        QVERIFY(page.contains(QStringLiteral("action=\"/%1/upload\"").arg(QString::fromLatin1(m_code))));
        QVERIFY(page.contains(QStringLiteral("name=\"file\"")));
        QVERIFY(!page.contains(QStringLiteral("<script")));
        QVERIFY(!page.contains(QStringLiteral("link.map")));
        QVERIFY(!page.contains(QStringLiteral("hidden")));
        QVERIFY(!page.contains(QStringLiteral("inner")));
        QVERIFY(!page.contains(QStringLiteral("{{")));
        QVERIFY(page.contains(Translator::instance()->strWifiUploader()));
    }

    void downloadsAreAttachmentsWithTheirBytes()
    {
        const RawReply reply = exchange(port(), getRequest("/" + m_code + "/files/B%20%3Cb%3Efett%20Z%C3%BCrich.map"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray("zurich"));
        QCOMPARE(reply.headers.value("content-type"), QByteArray("application/octet-stream"));
        QCOMPARE(reply.headers.value("content-disposition"),
                 QByteArray("attachment; filename*=UTF-8''B%20%3Cb%3Efett%20Z%C3%BCrich.map"));
        QCOMPARE(reply.headers.value("x-content-type-options"), QByteArray("nosniff"));

        const RawReply map = exchange(port(), getRequest("/" + m_code + "/files/a.map"));
        QCOMPARE(map.status, 200);
        QCOMPARE(map.body, m_mapBytes);

        const RawReply css = exchange(port(), getRequest("/" + m_code + "/style.css"));
        QCOMPARE(css.headers.value("content-type"), QByteArray("text/css; charset=utf-8"));
        QVERIFY(css.body.contains("Bootstrap v3"));
    }

    void uploads_data()
    {
        QTest::addColumn<UploadFiles>("files");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("saved"); ///< the new files, in order of the parts

        using Files = UploadFiles;
        QTest::newRow("plain name") << Files{{"new.map", "new"}} << 303 << QStringList{"new.map"};
        QTest::newRow("../../x.map") << Files{{"../../x.map", "x"}} << 303 << QStringList{"x.map"};
        QTest::newRow("C:\\maps\\x.map") << Files{{"C:\\maps\\x.map", "x"}} << 303 << QStringList{"x.map"};
        QTest::newRow(".hidden") << Files{{".hidden", "h"}} << 303 << QStringList{"hidden"};
        QTest::newRow("name with markup") << Files{{"<i>x.map", "i"}} << 303 << QStringList{"i x.map"};
        QTest::newRow("existing name") << Files{{"a.map", "other"}} << 303 << QStringList{"a_0.map"};
        QTest::newRow("existing name twice")
            << Files{{"a.map", "1"}, {"a.map", "2"}} << 303 << QStringList{"a_0.map", "a_1.map"};
        QTest::newRow("existing name without suffix") << Files{{"sub", "s"}} << 303 << QStringList{"sub_0"};
        QTest::newRow("empty file") << Files{{"empty.map", ""}} << 303 << QStringList{"empty.map"};
        QTest::newRow("empty name") << Files{{"", "lost"}} << 400 << QStringList{};
        QTest::newRow("name of dots") << Files{{"dir/..", "lost"}} << 400 << QStringList{};
        QTest::newRow("empty name after a good one") << Files{{"first.map", "1"}, {"", "lost"}} << 400 << QStringList{};
    }

    void uploads()
    {
        QFETCH(UploadFiles, files);
        QFETCH(int, status);
        QFETCH(QStringList, saved);

        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(QStringLiteral("a.map")), "original"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        const QStringList before = entries(folder.path());
        m_uploader->setFolder(folder.path());
        m_uploader->startListening();
        const QByteArray code = currentCode();

        const RawReply reply = exchange(port(), uploadRequest(code, formBody(files)));
        QCOMPARE(reply.status, status);
        if (status == 303)
            QCOMPARE(reply.headers.value("location"), "/" + code + "/");
        else
            QVERIFY(reply.body.contains(Translator::instance()->strWifiUploadError().toUtf8()));

        QStringList expected = before + saved;
        expected.sort();
        TRY_COMPARE(entries(folder.path()), expected);
        QCOMPARE(readFile(folder.filePath(QStringLiteral("a.map"))), QByteArray("original"));
        for (int i = 0; i < saved.size(); ++i)
            QCOMPARE(readFile(folder.filePath(saved.at(i))), files.at(i).second);

        m_uploader->setFolder(m_folder);
        m_uploader->startListening();
        m_code = currentCode();
    }

    // A body that breaks off, a malformed one, one without its closing boundary, one that is no
    // form at all, and one announced larger than the free space: nothing stays behind.
    void brokenUploadsLeaveNothing_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status"); ///< 0: the client breaks the connection

        const QByteArray big = QByteArray(256 * 1024, 'm');
        const QByteArray body = formBody({{"big.map", big}});
        QTest::newRow("cut off") << uploadHead("@code@", body.size()) + body.left(body.size() / 2) << 0;
        QTest::newRow("no closing boundary") << uploadRequest("@code@", body.left(body.size() - 8)) << 400;
        const QByteArray malformed =
            "--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"m.map\"\r\n\r\n" + big
            + "\r\n--" + BOUNDARY + "\r\nno header line\r\n\r\nx\r\n--" + BOUNDARY + "--\r\n";
        QTest::newRow("malformed part head") << uploadRequest("@code@", malformed) << 400;
        QTest::newRow("not a form") << QByteArray(
            "POST /@code@/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
            "Content-Length: 4\r\nConnection: close\r\n\r\nmap!")
                                    << 400;
        QTest::newRow("more than the free space") << uploadHead("@code@", qint64(1) << 60) + body.left(1000) << 507;
        QTest::newRow("wrong code") << uploadRequest("zzzzzzzz", body) << 403;
    }

    void brokenUploadsLeaveNothing()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        request.replace("@code@", m_code);
        const QStringList before = entries(m_folder);

        if (status == 0) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port());
            QVERIFY(socket.waitForConnected(20000));
            socket.write(request);
            // The part is being written to a hidden temporary file ...
            TRY_VERIFY(entries(m_folder).size() == before.size() + 1);
            QVERIFY(entries(m_folder).filter(QRegularExpression(QStringLiteral("^\\."))).size()
                    == before.filter(QRegularExpression(QStringLiteral("^\\."))).size() + 1);
            socket.abort();
        } else {
            const RawReply reply = exchange(port(), request);
            QCOMPARE(reply.status, status);
            if (status != 403)
                QVERIFY(reply.body.contains(Translator::instance()->strWifiUploadError().toUtf8()));
        }
        // ... and removed when the upload fails.
        TRY_COMPARE(entries(m_folder), before);
    }

    void uploadNames_data()
    {
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "x.map"
                               << "x.map";
        QTest::newRow("unix path") << "../../x.map"
                                   << "x.map";
        QTest::newRow("windows path") << "C:\\maps\\x.map"
                                      << "x.map";
        QTest::newRow("leading dots") << "..hidden.map"
                                      << "hidden.map";
        QTest::newRow("blanks") << "  x.map  "
                                << "x.map";
        QTest::newRow("control characters") << QStringLiteral("a\u0001b.map") << "a b.map";
        QTest::newRow("reserved name") << "C:\\CON"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("folder only") << "maps/"
                                     << "";
        QTest::newRow("dots") << "a/.."
                              << "";
        QTest::newRow("non-ASCII kept") << QStringLiteral("Zürich.map") << QStringLiteral("Zürich.map");
        QTest::newRow("right-to-left override") << QStringLiteral("\u202Egpj.exe") << "gpj.exe";
        QTest::newRow("every embedding and isolate")
            << QStringLiteral("a\u202A\u202B\u202C\u202D\u202Eb\u2066\u2067\u2068\u2069.map") << "ab.map";
        QTest::newRow("only bidirectional controls") << QStringLiteral("\u202E\u2066") << "";
    }

    void uploadNames()
    {
        QFETCH(QString, clientName);
        QFETCH(QString, name);
        QCOMPARE(WifiUploadReceiver::uploadFileName(clientName), name);
    }

    void stoppedUploaderAnswersNothing()
    {
        const quint16 oldPort = port();
        m_uploader->stopListening();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, oldPort);
        QVERIFY(!socket.waitForConnected(2000));
    }
};

QTEST_GUILESS_MAIN(TestWifiUploaderRequests)
#include "tst_wifiuploaderrequests.moc"
