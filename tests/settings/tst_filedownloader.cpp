#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include "app/progressobject.h"
#include "settings/filedownloader.h"
#include "support/compressionbomb.h"
#include "support/fakehttpserver.h"
#include "support/fakehttpserverthread.h"
#include "support/filesizelimit.h"
#include "support/peakmemory.h"
#include "support/testzip.h"

namespace {

// Writes every signal of a file downloader (and of its progress dialogs) into one ordered log.
class Recorder : public QObject
{
public:
    Recorder(FileDownloader *downloader, const QString &root)
    {
        connect(downloader, &FileDownloader::showProgressDialog, this, [this](ProgressObject *progress) {
            log << "progressDialog";
            lastProgress = progress;
            connect(progress, &ProgressObject::finished, this, [this] {
                log << "progressFinished";
                ++dialogsClosed;
            });
        });
        connect(downloader, &FileDownloader::showMessageDialog, this,
                [this](const QString &title, const QString &message) { log << "message:" + title + "|" + message; });
        connect(downloader, &FileDownloader::canceled, this, [this] {
            log << "canceled";
            ++ends;
        });
        connect(downloader, &FileDownloader::downloadFinished, this,
                [this, root](const QString &path) { log << "finished:" + QDir(root).relativeFilePath(path); });
    }

    // Waits until the queue ended (dialog closed or canceled), then lets late signals arrive.
    bool waitForEnd()
    {
        const bool ended = QTest::qWaitFor([&] { return ends > 0 || dialogsClosed > 0; }, 15000);
        QTest::qWait(100);
        return ended;
    }

    QStringList log;
    int ends = 0;
    int dialogsClosed = 0;
    QPointer<ProgressObject> lastProgress;
};

QByteArray zipBytes(const QList<QPair<QString, QByteArray>> &entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    TestZipEntries zipEntries;
    for (const auto &entry : entries)
        zipEntries.append({entry.first, entry.second});
    makeZip(path, zipEntries);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// An archive of count entries, each of size bytes of zeros, compressed.
QByteArray zerosZipBytes(int count, int size)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zeros.zip");
    const QByteArray zeros(size, '\0');
    TestZipEntries entries;
    for (int i = 0; i < count; ++i)
        entries.append({QStringLiteral("N%1E011.hgt").arg(i, 5, 10, QLatin1Char('0')), zeros, true});
    makeZip(path, entries);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

const QByteArray CONTENT = "0123456789abcdefghij";
const QByteArray ETAG = "\"e1\"";
const QByteArray LAST_MODIFIED = "Tue, 01 Oct 2024 10:00:00 GMT";

QString downloadError(const QString &name)
{
    return "message:Error|Error while downloading file '" + name
           + "'. Make sure that there is sufficient free space available and that you are connected to the internet.";
}

// The message of a transfer that broke off: the file and the cause.
QString transferFailure(const QString &name, const QString &cause)
{
    return "message:Error|Error while downloading file '" + name + "': " + cause + ".";
}

} // namespace

// File downloads against the loopback server: queue, signal order, resume and unpacking.
class TestFileDownloader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    int m_run = 0;

    QString freshFolder()
    {
        const QString path = m_root.filePath(QStringLiteral("run%1").arg(++m_run));
        QDir().mkpath(path);
        return path;
    }

    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    void signalOrder_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("unzip");
        QTest::addColumn<bool>("silentExtraction");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("filesAfter");

        QTest::newRow("file done") << "file.bin" << false << false
                                   << QStringList{"progressDialog", "finished:file.bin", "progressFinished"}
                                   << QStringList{"file.bin"};
        QTest::newRow("archive done") << "pack.zip" << true << false
                                      << QStringList{"progressDialog", "finished:pack.zip", "progressFinished"}
                                      << QStringList{"inner.txt", "other.txt"};
        QTest::newRow("404") << "missing.bin" << false << false
                             << QStringList{"progressDialog", transferFailure("missing.bin", "HTTP error 404"),
                                            "progressFinished", "canceled"}
                             << QStringList();
        QTest::newRow("time-out") << "never.bin" << false << false
                                  << QStringList{"progressDialog", transferFailure("never.bin", "time-out"),
                                                 "progressFinished", "canceled"}
                                  << QStringList();
        QTest::newRow("stall") << "stall.bin" << false << false
                               << QStringList{"progressDialog", transferFailure("stall.bin", "time-out"),
                                              "progressFinished", "canceled"}
                               << QStringList();
        QTest::newRow("cancel while running")
            << "cancel.bin" << false << false << QStringList{"progressDialog", "progressFinished", "canceled"}
            << QStringList();
        QTest::newRow("cancel from the dialog")
            << "dialogcancel.bin" << false << false << QStringList{"progressDialog", "progressFinished", "canceled"}
            << QStringList();
        QTest::newRow("cancel while idle") << "" << false << false << QStringList{"canceled"} << QStringList();
        QTest::newRow("compressed answer")
            << "bomb.bin" << false << false
            << QStringList{"progressDialog", downloadError("bomb.bin"), "progressFinished", "canceled"}
            << QStringList();
        QTest::newRow("archive yields nothing")
            << "notzip.zip" << true << false
            << QStringList{"progressDialog",
                           "message:Error|Error while extracting file 'notzip.zip'. Make sure that there is "
                           "sufficient free space available.",
                           "progressFinished", "canceled"}
            << QStringList();
        QTest::newRow("archive yields nothing, silently")
            << "notzip.zip" << true << true << QStringList{"progressDialog", "finished:notzip.zip", "progressFinished"}
            << QStringList();
        // An elevation archive of more files than tiles of the earth: refused unread, and said so.
        QTest::newRow("archive of 20,001 files")
            << "many.zip" << true << false
            << QStringList{"progressDialog",
                           "message:Error|Error while extracting file 'many.zip': it holds more than 20000 files.",
                           "progressFinished", "canceled"}
            << QStringList();
        // Small entries of zeros that together unpack to far more than the archive holds.
        QTest::newRow("archive of many zero-filled tiles")
            << "zeros.zip" << true << false
            << QStringList{"progressDialog",
                           "message:Error|Error while extracting file 'zeros.zip'. Make sure that there is "
                           "sufficient free space available.",
                           "progressFinished", "canceled"}
            << QStringList();
        // A byte now and then keeps the inactivity time-out away, not a deadline the owner set.
        QTest::newRow("dripping server") << "drip.bin" << false << false
                                         << QStringList{"progressDialog", transferFailure("drip.bin", "time-out"),
                                                        "progressFinished", "canceled"}
                                         << QStringList();
        QTest::newRow("file cannot be created")
            << "blocked/file.bin" << false << false
            << QStringList{"progressDialog",
                           "message:Error|Error while creating file 'file.bin'. Make sure that there is sufficient "
                           "free space available.",
                           "progressFinished", "canceled"}
            << QStringList();
        // The disk takes the first bytes and refuses the last ones, which wait in the file's
        // buffer until the end: no success, and no cut file left behind.
        QTest::newRow("full disk at the last bytes")
            << "full.bin" << false << false
            << QStringList{"progressDialog",
                           "message:Error|Error while creating file 'full.bin'. Make sure that there is sufficient "
                           "free space available.",
                           "progressFinished", "canceled"}
            << QStringList();
    }

    void signalOrder()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, unzip);
        QFETCH(bool, silentExtraction);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, filesAfter);

        FakeHttpServer server;
        server.setResponse("/file.bin", FakeHttpResponse::ok(CONTENT));
        server.setResponse("/blocked/file.bin", FakeHttpResponse::ok(CONTENT));
        server.setResponse("/full.bin", FakeHttpResponse::ok(CONTENT.repeated(200)));
        server.setResponse("/pack.zip", FakeHttpResponse::ok(zipBytes({{"inner.txt", "in"}, {"sub/other.txt", "o"}})));
        server.setResponse("/notzip.zip", FakeHttpResponse::ok("plain text"));
        FakeHttpResponse never;
        never.neverAnswer = true;
        server.setResponse("/never.bin", never);
        server.setResponse("/cancel.bin", never);
        server.setResponse("/dialogcancel.bin", never);
        FakeHttpResponse stall = FakeHttpResponse::ok(CONTENT);
        stall.stallAfterBytes = 5;
        server.setResponse("/stall.bin", stall);
        server.setResponse("/bomb.bin", FakeHttpResponse::ok(compressionBomb(BombEncoding::Gzip, 64 * 1024 * 1024))
                                            .withHeader("Content-Encoding", "gzip"));
        if (scenario == "many.zip") {
            QList<QPair<QString, QByteArray>> tiles;
            for (int i = 0; i <= FileDownloader::MAX_ARCHIVE_FILES; ++i)
                tiles.append({QStringLiteral("t%1.hgt").arg(i), "h"});
            server.setResponse("/many.zip", FakeHttpResponse::ok(zipBytes(tiles)));
        } else if (scenario == "zeros.zip") {
            server.setResponse("/zeros.zip", FakeHttpResponse::ok(zerosZipBytes(3000, 64 * 1024)));
        }
        FakeHttpResponse drip = FakeHttpResponse::ok(QByteArray(400, 'd'));
        drip.chunkSize = 1;
        drip.chunkIntervalMs = 100;
        server.setResponse("/drip.bin", drip);

        const QString folder = freshFolder();
        QString target = folder;
        if (scenario.startsWith("blocked/")) {
            writeFile(folder + "/blocked", "a file where the folder should be");
            target = folder + "/blocked";
        }
        FileDownloader downloader;
        downloader.update_timeoutMs(scenario.contains("cancel") ? 0 : 1000);
        if (scenario == "drip.bin")
            downloader.update_deadlineMs(1500);
        downloader.update_silentExtraction(silentExtraction);
        Recorder recorder(&downloader, target);
        connect(&server, &FakeHttpServer::requestReceived, this, [&] {
            if (scenario == "cancel.bin")
                downloader.cancelDownloads();
            else if (scenario == "dialogcancel.bin")
                emit recorder.lastProgress->cancel();
        });

        std::unique_ptr<FileSizeLimit> fullDisk(scenario == "full.bin" ? new FileSizeLimit(100) : nullptr);
        QVERIFY(!fullDisk || fullDisk->isActive());
        if (scenario.isEmpty())
            downloader.cancelDownloads();
        else
            downloader.addDownload(FileDownloadInfo(server.url("/" + scenario).toString(), target, unzip));
        QVERIFY(recorder.waitForEnd());
        fullDisk.reset();
        QCOMPARE(recorder.log, expected);
        QVERIFY(recorder.ends <= 1);
        QCOMPARE(downloader.pendingDownloadCount(), 0);
        QVERIFY(!downloader.isRunning());
        if (!scenario.startsWith("blocked/"))
            QCOMPARE(filesIn(target), filesAfter);
        if (scenario == "file.bin")
            QCOMPARE(readAll(target + "/file.bin"), CONTENT);
    }

    // A fast answer while the writes fall behind (the thread is busy): what arrives waits in
    // a bounded buffer instead of filling memory.
    void fastAnswerKeepsMemoryBounded()
    {
        FakeHttpResponse huge;
        huge.streamedBodySize = 3LL * 1024 * 1024 * 1024;
        FakeHttpServerThread server([&huge](FakeHttpServer &threaded) { threaded.setResponse("/huge.bin", huge); });
        const QString folder = freshFolder();
        FileDownloader downloader;
        downloader.update_timeoutMs(20000);
        Recorder recorder(&downloader, folder);
        qint64 received = 0;
        bool stalled = false;
        connect(&downloader, &FileDownloader::downloadProgress, this, [&](qlonglong bytes, qlonglong) {
            received = bytes;
            if (!stalled && bytes > 0) {
                stalled = true;
                QThread::msleep(3000);
            }
        });

        const PeakMemory memory;
        downloader.addDownload(FileDownloadInfo(server.url("/huge.bin").toString(), folder, false));
        QVERIFY(QTest::qWaitFor([&] { return received >= 128 * 1024 * 1024 || recorder.ends > 0; }, 120000));
        downloader.cancelDownloads();
        QCOMPARE(recorder.log.first(), QStringLiteral("progressDialog"));
        QVERIFY2(received >= 128 * 1024 * 1024, qPrintable(recorder.log.join('\n')));
        if (memory.isMeasuring()) {
            const qint64 bound = 64 * 1024 + PeakMemory::allocatorSlackKb();
            QVERIFY2(memory.growthKb() < bound,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(memory.growthKb()).arg(bound)));
        }
        QCOMPARE(filesIn(folder), QStringList());
    }

    void queueRunsInOrderWithOneDialog()
    {
        FakeHttpServer server;
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            server.setResponse(QStringLiteral("/") + name, FakeHttpResponse::ok(name));
        const QString folder = freshFolder();
        FileDownloader downloader;
        Recorder recorder(&downloader, folder);
        int maxConcurrent = 0;
        connect(&server, &FakeHttpServer::requestReceived, this, [&] {
            maxConcurrent = qMax(maxConcurrent, server.requests().size() - recorder.log.filter("finished").size());
        });
        downloader.addDownloads(
            {server.url("/a.txt").toString(), server.url("/b.txt").toString(), server.url("/c.txt").toString()}, folder,
            false);
        QCOMPARE(downloader.pendingDownloadCount(), 3);
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log, (QStringList{"progressDialog", "finished:a.txt", "finished:b.txt", "finished:c.txt",
                                            "progressFinished"}));
        QCOMPARE(maxConcurrent, 1);
        QCOMPARE(readAll(folder + "/b.txt"), QByteArray("b.txt"));
    }

    void existingNameGetsAFreeName()
    {
        FakeHttpServer server;
        server.setResponse("/track.gpx", FakeHttpResponse::ok("new"));
        const QString folder = freshFolder();
        writeFile(folder + "/track.gpx", "old");
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        downloader.addDownload(FileDownloadInfo(server.url("/track.gpx").toString(), folder, false));
        QVERIFY(finished.wait(10000));
        QCOMPARE(QFileInfo(finished.at(0).at(0).toString()).fileName(), QStringLiteral("track_0.gpx"));
        QCOMPARE(readAll(folder + "/track.gpx"), QByteArray("old"));
        QCOMPARE(readAll(folder + "/track_0.gpx"), QByteArray("new"));
    }

    void resume_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("rangeMode");
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<QByteArray>("keptValidator");
        QTest::addColumn<QByteArray>("rangeSent");
        QTest::addColumn<QByteArray>("ifRangeSent");
        QTest::addColumn<QStringList>("methods");

        const int honour = FakeHttpResponse::RM_Honour;
        const QByteArray etag = ETAG;
        QTest::newRow("continued") << "/file" << honour << CONTENT.left(8) << etag << QByteArray("bytes=8-") << etag
                                   << QStringList{"HEAD", "GET"};
        QTest::newRow("continued by date") << "/dated" << honour << CONTENT.left(8) << LAST_MODIFIED
                                           << QByteArray("bytes=8-") << LAST_MODIFIED << QStringList{"HEAD", "GET"};
        QTest::newRow("no validator kept") << "/file" << honour << QByteArray("XXXXXXXX") << QByteArray()
                                           << QByteArray() << QByteArray() << QStringList{"HEAD", "GET"};
        QTest::newRow("head names another version")
            << "/file" << honour << QByteArray("XXXXXXXX") << QByteArray("\"old\"") << QByteArray() << QByteArray()
            << QStringList{"HEAD", "GET"};
        QTest::newRow("no ranges offered") << "/file" << int(FakeHttpResponse::RM_None) << CONTENT.left(8) << etag
                                           << QByteArray() << QByteArray() << QStringList{"HEAD", "GET"};
        QTest::newRow("range ignored with 200")
            << "/file" << int(FakeHttpResponse::RM_AdvertiseIgnore) << QByteArray("XXXXXXXX") << etag
            << QByteArray("bytes=8-") << etag << QStringList{"HEAD", "GET"};
        QTest::newRow("already complete")
            << "/file" << honour << CONTENT << etag << QByteArray("bytes=20-") << etag << QStringList{"HEAD", "GET"};
        QTest::newRow("partial longer than resource") << "/file" << honour << CONTENT + "TRAILING" << etag
                                                      << QByteArray() << QByteArray() << QStringList{"HEAD", "GET"};
        QTest::newRow("no partial file") << "/file" << honour << QByteArray("<none>") << QByteArray() << QByteArray()
                                         << QByteArray() << QStringList{"GET"};
        QTest::newRow("capitalised Bytes") << "/capital" << int(FakeHttpResponse::RM_None) << CONTENT.left(4) << etag
                                           << QByteArray("bytes=4-") << etag << QStringList{"HEAD", "GET"};
        QTest::newRow("redirected head") << "/moved" << honour << CONTENT.left(8) << etag << QByteArray("bytes=8-")
                                         << etag << QStringList{"HEAD", "HEAD", "GET", "GET"};
    }

    void resume()
    {
        QFETCH(QString, route);
        QFETCH(int, rangeMode);
        QFETCH(QByteArray, partial);
        QFETCH(QByteArray, keptValidator);
        QFETCH(QByteArray, rangeSent);
        QFETCH(QByteArray, ifRangeSent);
        QFETCH(QStringList, methods);

        FakeHttpServer server;
        FakeHttpResponse file = FakeHttpResponse::ok(CONTENT).withHeader("ETag", ETAG);
        file.rangeMode = FakeHttpResponse::RangeMode(rangeMode);
        server.setResponse("/file", file);
        FakeHttpResponse dated = FakeHttpResponse::ok(CONTENT).withHeader("Last-Modified", LAST_MODIFIED);
        dated.rangeMode = FakeHttpResponse::RM_Honour;
        server.setResponse("/dated", dated);
        server.setResponse("/moved", FakeHttpResponse::redirect(server.url("/file").toEncoded()));
        // Offers ranges with an unusual capital letter, but answers them in full.
        server.setResponse("/capital",
                           FakeHttpResponse::ok(CONTENT).withHeader("Accept-Ranges", "Bytes").withHeader("ETag", ETAG));

        const QString folder = freshFolder();
        const QString name = route.mid(1);
        if (partial != "<none>")
            writeFile(folder + "/" + name, partial);
        if (!keptValidator.isEmpty())
            writeFile(folder + "/" + name + ".resume", keptValidator + "\n");
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy canceled(&downloader, &FileDownloader::canceled);
        downloader.addDownload(FileDownloadInfo(server.url(route).toString(), folder, false, true));
        QVERIFY(finished.wait(10000));
        QCOMPARE(canceled.count(), 0);
        QCOMPARE(finished.at(0).at(0).toString(), folder + "/" + name);
        QCOMPARE(readAll(folder + "/" + name), CONTENT);
        // The validator goes with the completed file.
        QCOMPARE(filesIn(folder), QStringList{name});

        QStringList seenMethods;
        QByteArray range;
        QByteArray ifRange;
        for (const FakeHttpRequest &request : server.requests()) {
            seenMethods << QString::fromLatin1(request.method);
            if (request.method == "GET" && !request.header("range").isEmpty()) {
                range = request.header("range");
                ifRange = request.header("if-range");
            }
        }
        QCOMPARE(seenMethods, methods);
        QCOMPARE(range, rangeSent);
        QCOMPARE(ifRange, ifRangeSent);
    }

    // A download broken off is resumed later, when the file on the server may have changed in
    // between: the same version continues where it stopped, another one comes back whole and
    // replaces the old bytes, whatever validator the server uses.
    void resumeAfterTheFileChanged_data()
    {
        QTest::addColumn<QByteArray>("validatorHeader");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("headTellsTheChange");
        QTest::addColumn<QByteArray>("rangeOfLastGet");

        QTest::newRow("ETag, unchanged") << QByteArray("ETag") << false << true << QByteArray("bytes=40000-");
        QTest::newRow("ETag, changed") << QByteArray("ETag") << true << true << QByteArray();
        QTest::newRow("ETag, changed after the HEAD")
            << QByteArray("ETag") << true << false << QByteArray("bytes=40000-");
        QTest::newRow("Last-Modified, unchanged")
            << QByteArray("Last-Modified") << false << true << QByteArray("bytes=40000-");
        QTest::newRow("Last-Modified, changed") << QByteArray("Last-Modified") << true << true << QByteArray();
        QTest::newRow("Last-Modified, changed after the HEAD")
            << QByteArray("Last-Modified") << true << false << QByteArray("bytes=40000-");
    }

    void resumeAfterTheFileChanged()
    {
        QFETCH(QByteArray, validatorHeader);
        QFETCH(bool, changed);
        QFETCH(bool, headTellsTheChange);
        QFETCH(QByteArray, rangeOfLastGet);

        const QByteArray oldBody(100000, 'o');
        const QByteArray newBody(100000, 'n');
        const bool byDate = validatorHeader == "Last-Modified";
        const QByteArray oldVersion = byDate ? QByteArray("Tue, 01 Oct 2024 10:00:00 GMT") : QByteArray("\"v1\"");
        const QByteArray newVersion = byDate ? QByteArray("Wed, 02 Oct 2024 10:00:00 GMT") : QByteArray("\"v2\"");
        bool firstAttempt = true;
        FakeHttpServer server;
        server.setHandler("/map.bin", [&](const FakeHttpRequest &request) {
            const bool serveNew = changed && !firstAttempt && (request.method == "GET" || headTellsTheChange);
            FakeHttpResponse response = FakeHttpResponse::ok(serveNew ? newBody : oldBody)
                                            .withHeader(validatorHeader, serveNew ? newVersion : oldVersion);
            response.rangeMode = FakeHttpResponse::RM_Honour;
            if (firstAttempt)
                response.stallAfterBytes = 40000;
            return response;
        });

        const QString folder = freshFolder();
        const QString url = server.url("/map.bin").toString();
        {
            FileDownloader downloader;
            downloader.update_timeoutMs(1000);
            QSignalSpy canceled(&downloader, &FileDownloader::canceled);
            downloader.addDownload(FileDownloadInfo(url, folder, false, true));
            QVERIFY(canceled.wait(10000));
        }
        QCOMPARE(readAll(folder + "/map.bin"), oldBody.left(40000));
        QCOMPARE(readAll(folder + "/map.bin.resume"), oldVersion + "\n");

        firstAttempt = false;
        server.clearRequests();
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        downloader.addDownload(FileDownloadInfo(url, folder, false, true));
        QVERIFY(finished.wait(10000));
        QCOMPARE(readAll(folder + "/map.bin"), changed ? newBody : oldBody);
        QCOMPARE(filesIn(folder), QStringList{"map.bin"});
        const FakeHttpRequest lastGet = server.requests().last();
        QCOMPARE(lastGet.method, QByteArray("GET"));
        QCOMPARE(lastGet.header("range"), rangeOfLastGet);
        QCOMPARE(lastGet.header("if-range"), rangeOfLastGet.isEmpty() ? QByteArray() : oldVersion);
    }

    // A server that answers a range with bytes of another version, or from another place,
    // while the HEAD did not tell: the partial file is not continued with them but the
    // download starts again from zero.
    void foreignRangeAnswerRestarts_data()
    {
        QTest::addColumn<QByteArray>("answerValidator");
        QTest::addColumn<qint64>("answerStart");

        QTest::newRow("another version, If-Range ignored") << QByteArray("\"v2\"") << qint64(40000);
        QTest::newRow("no version named") << QByteArray() << qint64(40000);
        QTest::newRow("range from the start") << QByteArray("\"v1\"") << qint64(0);
        QTest::newRow("range from elsewhere") << QByteArray("\"v1\"") << qint64(30000);
    }

    void foreignRangeAnswerRestarts()
    {
        QFETCH(QByteArray, answerValidator);
        QFETCH(qint64, answerStart);
        const QByteArray oldBody(100000, 'o');
        const QByteArray newBody(100000, 'n');
        FakeHttpServer server;
        server.setHandler("/map.bin", [&](const FakeHttpRequest &request) {
            // The HEAD names no version; a range is answered as asked for, but the bytes are
            // those the row gives.
            if (request.method == "HEAD")
                return FakeHttpResponse::ok(newBody).withHeader("Accept-Ranges", "bytes");
            FakeHttpResponse response = FakeHttpResponse::ok(newBody);
            if (!answerValidator.isEmpty())
                response.withHeader("ETag", answerValidator);
            if (!request.header("range").isEmpty()) {
                response.status = 206;
                response.body = newBody.mid(int(answerStart));
                response.withHeader("Content-Range", "bytes " + QByteArray::number(answerStart) + "-99999/100000");
            }
            return response;
        });
        const QString folder = freshFolder();
        writeFile(folder + "/map.bin", oldBody.left(40000));
        writeFile(folder + "/map.bin.resume", "\"v1\"\n");

        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy canceled(&downloader, &FileDownloader::canceled);
        downloader.addDownload(FileDownloadInfo(server.url("/map.bin").toString(), folder, false, true));
        QVERIFY(finished.wait(15000));
        QCOMPARE(canceled.count(), 0);
        const QByteArray written = readAll(folder + "/map.bin");
        QCOMPARE(written.size(), newBody.size());
        QVERIFY(written == newBody);
        QCOMPARE(filesIn(folder), QStringList{"map.bin"});

        QStringList methods;
        QList<QByteArray> ranges;
        for (const FakeHttpRequest &request : server.requests()) {
            methods << QString::fromLatin1(request.method);
            ranges << request.header("range");
        }
        QCOMPARE(methods, QStringList({"HEAD", "GET", "GET"}));
        QCOMPARE(ranges, QList<QByteArray>({QByteArray(), QByteArray("bytes=40000-"), QByteArray()}));
    }

    // A download is whole or it failed: a part answered to a request for the whole file
    // fails; a resume answered with a part that does not reach the end of the file starts
    // again from zero, once; a part that ends before the end it names fails.
    void partialAnswers_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<QByteArray>("wholeAnswer");
        QTest::addColumn<QByteArray>("rangeAnswer");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("requests");

        const QStringList once{"GET"};
        const QStringList restarted{"HEAD", "GET bytes=8-", "GET"};
        QTest::newRow("part for the whole file")
            << false << QByteArray("bytes 0-9/20") << QByteArray() << false << once;
        QTest::newRow("every byte as a part for the whole file")
            << false << QByteArray("bytes 0-19/20") << QByteArray() << false << once;
        QTest::newRow("resume answered short of the end")
            << true << QByteArray() << QByteArray("bytes 8-13/20") << true << restarted;
        QTest::newRow("resume answered without a total")
            << true << QByteArray() << QByteArray("bytes 8-19/*") << true << restarted;
        QTest::newRow("resume and restart answered with parts")
            << true << QByteArray("bytes 0-9/20") << QByteArray("bytes 8-13/20") << false << restarted;
        QTest::newRow("part ending before its end") << true << QByteArray() << QByteArray("bytes 8-19/20 short")
                                                    << false << QStringList{"HEAD", "GET bytes=8-"};
    }

    void partialAnswers()
    {
        QFETCH(bool, resume);
        QFETCH(QByteArray, wholeAnswer);
        QFETCH(QByteArray, rangeAnswer);
        QFETCH(bool, done);
        QFETCH(QStringList, requests);

        // A range is answered with rangeAnswer (its Content-Range and the bytes it names, six
        // fewer when it says "short"), a request for the whole file with wholeAnswer when set.
        const auto part = [](const QByteArray &contentRange) {
            const QList<QByteArray> words = contentRange.split(' ');
            const QList<QByteArray> bounds = words.at(1).split('/').first().split('-');
            const int first = bounds.at(0).toInt();
            const int last = bounds.at(1).toInt() - (words.size() > 2 ? 6 : 0);
            FakeHttpResponse response = FakeHttpResponse::ok(CONTENT.mid(first, last - first + 1));
            response.status = 206;
            response.withHeader("Content-Range", words.at(0) + ' ' + words.at(1));
            return response;
        };
        FakeHttpServer server;
        server.setHandler("/file", [&](const FakeHttpRequest &request) {
            FakeHttpResponse response = FakeHttpResponse::ok(CONTENT);
            if (request.method == "GET" && !request.header("range").isEmpty() && !rangeAnswer.isEmpty())
                response = part(rangeAnswer);
            else if (request.method == "GET" && request.header("range").isEmpty() && !wholeAnswer.isEmpty())
                response = part(wholeAnswer);
            response.withHeader("Accept-Ranges", "bytes").withHeader("ETag", ETAG);
            return response;
        });
        const QString folder = freshFolder();
        if (resume) {
            writeFile(folder + "/file", CONTENT.left(8));
            writeFile(folder + "/file.resume", ETAG);
        }
        FileDownloader downloader;
        Recorder recorder(&downloader, folder);
        downloader.addDownload(FileDownloadInfo(server.url("/file").toString(), folder, false, resume));
        QVERIFY(recorder.waitForEnd());
        if (done) {
            QCOMPARE(recorder.log, (QStringList{"progressDialog", "finished:file", "progressFinished"}));
            QCOMPARE(readAll(folder + "/file"), CONTENT);
        } else {
            QCOMPARE(recorder.log,
                     (QStringList{"progressDialog", downloadError("file"), "progressFinished", "canceled"}));
            // What a download that may not be resumed left is gone; a resumable one keeps
            // only bytes of the file.
            if (resume)
                QVERIFY(CONTENT.startsWith(readAll(folder + "/file")));
            else
                QCOMPARE(filesIn(folder), QStringList());
        }
        QStringList seen;
        for (const FakeHttpRequest &request : server.requests())
            seen << QString::fromLatin1((request.method + ' ' + request.header("range")).trimmed());
        QCOMPARE(seen, requests);
    }

    void failedResumeKeepsThePartialFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QByteArray>("partialAfter");
        QTest::newRow("HTTP error on the GET") << "error" << CONTENT.left(8);
        QTest::newRow("HTTP error on the HEAD") << "headerror" << CONTENT.left(8);
        QTest::newRow("stall after more bytes") << "stall" << CONTENT.left(11);
    }

    void failedResumeKeepsThePartialFile()
    {
        QFETCH(QString, failure);
        QFETCH(QByteArray, partialAfter);
        FakeHttpServer server;
        server.setHandler("/file", [failure](const FakeHttpRequest &request) {
            FakeHttpResponse response = FakeHttpResponse::ok(CONTENT).withHeader("ETag", ETAG);
            response.rangeMode = FakeHttpResponse::RM_Honour;
            if (failure == "headerror" || (failure == "error" && request.method == "GET"))
                return FakeHttpResponse::error(503, "busy, try later");
            if (failure == "stall" && request.method == "GET")
                response.stallAfterBytes = 3;
            return response;
        });
        const QString folder = freshFolder();
        writeFile(folder + "/file", CONTENT.left(8));
        writeFile(folder + "/file.resume", ETAG);
        FileDownloader downloader;
        downloader.update_timeoutMs(1000);
        QSignalSpy canceled(&downloader, &FileDownloader::canceled);
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        downloader.addDownload(FileDownloadInfo(server.url("/file").toString(), folder, false, true));
        QVERIFY(canceled.wait(10000));
        QTest::qWait(100);
        QCOMPARE(canceled.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(readAll(folder + "/file"), partialAfter);
        QCOMPARE(readAll(folder + "/file.resume"), ETAG);
    }

    // The stall rule ends a transfer that receives too little over its window, however well it
    // keeps the inactivity time-out away, and lets a slow but steady one run for hours. Its clock
    // steps with the server's chunks: the test takes no hours, and no busy machine makes a steady
    // transfer look stalled.
    void stallRule_data()
    {
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<int>("chunks");
        QTest::addColumn<int>("msPerChunk");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("stalls");
        QTest::newRow("one byte every 4 s") << 1 << 400 << 4000 << 5 << true;
        QTest::newRow("16 KB every 10 s, for more than three hours") << 16 * 1024 << 1100 << 10000 << 1 << false;
    }

    void stallRule()
    {
        QFETCH(int, chunkSize);
        QFETCH(int, chunks);
        QFETCH(int, msPerChunk);
        QFETCH(int, intervalMs);
        QFETCH(bool, stalls);
        const QByteArray body(chunkSize * chunks, 's');
        FakeHttpServer server;
        FakeHttpResponse response = FakeHttpResponse::ok(body).withHeader("ETag", ETAG);
        response.rangeMode = FakeHttpResponse::RM_Honour;
        response.chunkSize = chunkSize;
        response.chunkIntervalMs = intervalMs;
        server.setResponse("/slow.bin", response);
        qint64 clock = 0;
        connect(&server, &FakeHttpServer::chunkSent, this, [&clock, msPerChunk] { clock += msPerChunk; });

        const QString folder = freshFolder();
        FileDownloader downloader;
        // Nothing but the stall rule may end these transfers.
        downloader.update_timeoutMs(0);
        downloader.setStallClock([&clock] { return clock; });
        Recorder recorder(&downloader, folder);
        qint64 endedAt = -1;
        connect(&downloader, &FileDownloader::canceled, this, [&] { endedAt = clock; });
        // As a map is downloaded: without asking resume.
        downloader.addDownload(FileDownloadInfo(server.url("/slow.bin").toString(), folder, false));
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends > 0 || recorder.dialogsClosed > 0; }, 120000));
        QTest::qWait(50);
        if (stalls) {
            QCOMPARE(recorder.log, (QStringList{"progressDialog", transferFailure("slow.bin", "the transfer stalled"),
                                                "progressFinished", "canceled"}));
            // Ended once a window had passed, and within the next (what the server sent while
            // the end was under way moved the clock on).
            QVERIFY2(endedAt >= FileDownloader::STALL_WINDOW_MS && endedAt <= 2 * FileDownloader::STALL_WINDOW_MS,
                     qPrintable(QString::number(endedAt)));
            // What arrived stays, with the version it belongs to.
            QCOMPARE(filesIn(folder), (QStringList{"slow.bin", "slow.bin.resume"}));
            QVERIFY(body.startsWith(readAll(folder + "/slow.bin")));
            QCOMPARE(readAll(folder + "/slow.bin.resume"), ETAG + "\n");
        } else {
            QCOMPARE(recorder.log, (QStringList{"progressDialog", "finished:slow.bin", "progressFinished"}));
            QVERIFY(clock > 3 * 60 * 60 * 1000);
            QVERIFY(readAll(folder + "/slow.bin") == body);
            QCOMPARE(filesIn(folder), QStringList{"slow.bin"});
        }
    }

    // A download that asks no resume (a map, a file of an action file) breaks off; where the
    // server offers ranges, what arrived stays with its version, and the next download of it
    // continues with a range, under the name the first one had. The message names the file and
    // the cause.
    void brokenOffDownloadIsContinued_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<QString>("message");

        QTest::newRow("stalled") << "stall" << true << false << transferFailure("map.bin", "the transfer stalled");
        QTest::newRow("timed out") << "time-out" << true << false << transferFailure("map.bin", "time-out");
        QTest::newRow("timed out, beside an earlier file of the name")
            << "time-out" << true << true << transferFailure("map_0.bin", "time-out");
        QTest::newRow("refused on the next try's HEAD, then continued")
            << "head-error" << true << false << transferFailure("map.bin", "time-out");
        QTest::newRow("timed out, no ranges offered")
            << "time-out" << false << false << transferFailure("map.bin", "time-out");
    }

    void brokenOffDownloadIsContinued()
    {
        QFETCH(QString, cause);
        QFETCH(bool, ranges);
        QFETCH(bool, earlierFile);
        QFETCH(QString, message);

        const QByteArray body(100000, 'm');
        int attempt = 1;
        qint64 clock = 0;
        FakeHttpServer server;
        server.setHandler("/map.bin", [&](const FakeHttpRequest &request) {
            if (attempt == 2 && cause == "head-error" && request.method == "HEAD")
                return FakeHttpResponse::error(503, "busy, try later");
            FakeHttpResponse response = FakeHttpResponse::ok(body).withHeader("ETag", ETAG);
            response.rangeMode = ranges ? FakeHttpResponse::RM_Honour : FakeHttpResponse::RM_None;
            if (attempt == 1 && cause == "stall") {
                response.chunkSize = 1000;
                response.chunkIntervalMs = 5;
            } else if (attempt == 1) {
                response.stallAfterBytes = 40000;
            }
            return response;
        });
        // A thousand bytes each half minute: too little for the stall rule.
        connect(&server, &FakeHttpServer::chunkSent, this, [&clock] { clock += 30000; });
        const QString folder = freshFolder();
        if (earlierFile)
            writeFile(folder + "/map.bin", "an earlier map");
        const QString name = earlierFile ? "map_0.bin" : "map.bin";
        const QString url = server.url("/map.bin").toString();

        const auto download = [&](QStringList *log) {
            FileDownloader downloader;
            downloader.update_timeoutMs(1000);
            downloader.setStallClock([&clock] { return clock; });
            Recorder recorder(&downloader, folder);
            downloader.addDownload(FileDownloadInfo(url, folder, false));
            QVERIFY(recorder.waitForEnd());
            *log = recorder.log;
        };
        QStringList log;
        download(&log);
        QCOMPARE(log, (QStringList{"progressDialog", message, "progressFinished", "canceled"}));
        QStringList kept = earlierFile ? QStringList{"map.bin"} : QStringList();
        if (ranges)
            kept << name << name + ".resume";
        QCOMPARE(filesIn(folder), kept);
        const QByteArray partial = ranges ? readAll(folder + "/" + name) : QByteArray();
        QVERIFY(body.startsWith(partial));
        QVERIFY(!ranges || (partial.size() > 0 && partial.size() < body.size()));

        server.clearRequests();
        attempt = 2;
        if (cause == "head-error") {
            // A server that refuses for a while leaves the partial file as it was.
            download(&log);
            QCOMPARE(log, (QStringList{"progressDialog", transferFailure(name, "HTTP error 503"), "progressFinished",
                                       "canceled"}));
            QCOMPARE(filesIn(folder), kept);
            QCOMPARE(readAll(folder + "/" + name), partial);
            server.clearRequests();
            attempt = 3;
        }
        download(&log);
        QCOMPARE(log, (QStringList{"progressDialog", "finished:" + name, "progressFinished"}));
        QVERIFY(readAll(folder + "/" + name) == body);
        QCOMPARE(filesIn(folder), earlierFile ? (QStringList{"map.bin", name}) : QStringList{name});
        if (earlierFile)
            QCOMPARE(readAll(folder + "/map.bin"), QByteArray("an earlier map"));
        QStringList seen;
        for (const FakeHttpRequest &request : server.requests())
            seen << QString::fromLatin1(
                (request.method + ' ' + request.header("range") + ' ' + request.header("if-range")).trimmed());
        const QString range = "GET bytes=" + QString::number(partial.size()) + "- " + QString::fromLatin1(ETAG);
        QCOMPARE(seen, ranges ? (QStringList{"HEAD", range}) : QStringList{"GET"});
    }

    void unsafeFileNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("encoded parent folders") << "/..%2F..%2Fevil.zip"
                                                << "evil.zip";
        QTest::newRow("encoded backslash") << "/a%5C..%5Cb.zip"
                                           << "a_.._b.zip";
        QTest::newRow("dots only") << "/%2E%2E"
                                   << "download";
        QTest::newRow("folder URL") << "/dir/"
                                    << "download";
        QTest::newRow("hidden name") << "/.bashrc"
                                     << "bashrc";
    }

    void unsafeFileNamesStayInTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, savedAs);
        FakeHttpServer server;
        server.setHandler(QUrl::fromPercentEncoding(path.toUtf8()),
                          [](const FakeHttpRequest &) { return FakeHttpResponse::ok("x"); });
        server.setHandler(path, [](const FakeHttpRequest &) { return FakeHttpResponse::ok("x"); });
        const QString folder = freshFolder();
        const QString target = folder + "/inner";
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy canceled(&downloader, &FileDownloader::canceled);
        downloader.addDownload(
            FileDownloadInfo("http://127.0.0.1:" + QString::number(server.port()) + path, target, false));
        QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty() || !canceled.isEmpty(); }, 10000));
        QCOMPARE(FileDownloader::fileNameForUrl("http://h" + path), savedAs);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (!finished.isEmpty())
            QCOMPARE(finished.at(0).at(0).toString(), target + "/" + savedAs);
    }

    void destroyedWhileReceivingLeavesNoPartialFile_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::newRow("plain download") << false;
        QTest::newRow("resumable download") << true;
    }

    void destroyedWhileReceivingLeavesNoPartialFile()
    {
        QFETCH(bool, resume);
        FakeHttpServer server;
        FakeHttpResponse stall = FakeHttpResponse::ok(CONTENT);
        stall.stallAfterBytes = 5;
        server.setResponse("/part.bin", stall);
        const QString folder = freshFolder();
        {
            FileDownloader downloader;
            downloader.update_timeoutMs(0);
            downloader.addDownload(FileDownloadInfo(server.url("/part.bin").toString(), folder, false, resume));
            QVERIFY(QTest::qWaitFor([&] { return server.requestCount("/part.bin") == 1; }, 10000));
            QTest::qWait(200);
            QVERIFY(downloader.isRunning());
            QVERIFY(QFileInfo::exists(folder + "/part.bin"));
        }
        QCOMPARE(QFileInfo::exists(folder + "/part.bin"), resume);
    }

    void recordWithoutTargetFolderFails()
    {
        FileDownloader downloader;
        Recorder recorder(&downloader, QString());
        downloader.addDownload(FileDownloadInfo("http://127.0.0.1:1/x.bin", QString(), false));
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log.size(), 4);
        QVERIFY(recorder.log.at(1).startsWith("message:Error|Error while creating file 'x.bin'"));
        QCOMPARE(recorder.log.last(), QStringLiteral("canceled"));
    }

    void addDuringUnpackingWaitsForTheArchive()
    {
        FakeHttpServer server;
        server.setResponse("/pack.zip", FakeHttpResponse::ok(zipBytes({{"inner.txt", "in"}})));
        server.setResponse("/after.txt", FakeHttpResponse::ok("after"));
        const QString folder = freshFolder();
        FileDownloader downloader;
        Recorder recorder(&downloader, folder);
        QStringList titles;
        connect(&downloader, &FileDownloader::showProgressDialog, this, [&](ProgressObject *progress) {
            connect(progress, &ProgressObject::titleChanged, this, [&, progress] {
                titles << progress->title();
                // The archive is being unpacked now: it still counts, and a new record waits behind it.
                if (progress->title() == "Extracting") {
                    QCOMPARE(downloader.pendingDownloadCount(), 1);
                    downloader.addDownload(FileDownloadInfo(server.url("/after.txt").toString(), folder, false));
                    QCOMPARE(downloader.pendingDownloadCount(), 2);
                }
            });
        });
        downloader.addDownload(FileDownloadInfo(server.url("/pack.zip").toString(), folder, true));
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log,
                 (QStringList{"progressDialog", "finished:pack.zip", "finished:after.txt", "progressFinished"}));
        QCOMPARE(titles, (QStringList{"Extracting", "Downloading"}));
        QCOMPARE(server.requestCount("/pack.zip"), 1);
        QCOMPARE(filesIn(folder), (QStringList{"after.txt", "inner.txt"}));
    }

    void downloadInfo_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("plain") << "https://host/f.zip"
                               << "https://host/f.zip";
        QTest::newRow("prefilled scheme") << "http://https://host/f.zip"
                                          << "https://host/f.zip";
        QTest::newRow("no scheme") << "host/f.zip"
                                   << "http://host/f.zip";
        QTest::newRow("scheme in the query") << "https://host/get?u=http://other/x.zip"
                                             << "https://host/get?u=http://other/x.zip";
        QTest::newRow("no scheme, scheme in the query") << "host/get?u=http://other/x.zip"
                                                        << "http://host/get?u=http://other/x.zip";
        QTest::newRow("empty") << ""
                               << "http://";
    }

    void downloadInfo()
    {
        QFETCH(QString, url);
        QFETCH(QString, normalized);
        const FileDownloadInfo info(url, "/tmp/x", false, true, 3);
        QCOMPARE(info.url, normalized);
        QCOMPARE(info.targetPath, QStringLiteral("/tmp/x"));
        QVERIFY(!info.unzip);
        QVERIFY(info.resume);
        QCOMPARE(info.kind, 3);
        QVERIFY(info.id.startsWith("download_3_"));
    }

    void downloadInfoDefaults()
    {
        const FileDownloadInfo info;
        QCOMPARE(info.url, QStringLiteral("http://"));
        QVERIFY(info.unzip);
        QVERIFY(!info.resume);
        QCOMPARE(info.kind, 5);
        QVERIFY(!info.isValid());
        QVERIFY(FileDownloadInfo("h/f", "/t").isValid());
        // Records made in the same second still get their own id.
        QSet<QString> ids;
        for (int i = 0; i < 50; ++i)
            ids.insert(FileDownloadInfo("h/f", "/t", true, false, 1).id);
        QCOMPARE(ids.size(), 50);
        QVariant travelling = QVariant::fromValue(FileDownloadInfo("h/f", "/t", false, false, 2));
        QCOMPARE(travelling.value<FileDownloadInfo>().kind, 2);
    }
};

QTEST_GUILESS_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
