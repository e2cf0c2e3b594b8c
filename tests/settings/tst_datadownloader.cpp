#include <QHttpMultiPart>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/progressobject.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "settings/datadownloader.h"
#include "settings/onlineservicetable.h"
#include "support/compressionbomb.h"
#include "support/fakehttpserver.h"
#include "support/peakmemory.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"

namespace {

// Writes every signal of a downloader (and of its progress dialog) into one ordered log.
class Recorder : public QObject
{
public:
    explicit Recorder(DataDownloader *downloader)
    {
        connect(downloader, &DataDownloader::showProgressDialog, this, [this](ProgressObject *progress) {
            log << "progressDialog:" + progress->title() + "|" + progress->message();
            lastProgress = progress;
            connect(progress, &ProgressObject::finished, this, [this] { log << "progressFinished"; });
        });
        connect(downloader, &DataDownloader::showMessageDialog, this,
                [this](const QString &title, const QString &message) { log << "message:" + title + "|" + message; });
        connect(downloader, &DataDownloader::downloadError, this, [this](QNetworkReply::NetworkError code) {
            log << "error:" + QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
        });
        connect(downloader, &DataDownloader::canceled, this, [this] {
            log << "canceled";
            ++ends;
        });
        connect(downloader, &DataDownloader::downloadFinished, this, [this](const QByteArray &data) {
            log << "finished:" + QString::fromUtf8(data);
            ++ends;
        });
    }

    // Waits for the end of a request, then lets late signals arrive so that a second end would show.
    bool waitForEnd(int ends_ = 1)
    {
        const bool ended = QTest::qWaitFor([&] { return ends >= ends_; }, 15000);
        QTest::qWait(100);
        return ended;
    }

    QStringList log;
    int ends = 0;
    QPointer<ProgressObject> lastProgress;
};

const QString ERROR_TEXT = QStringLiteral("could not load");

} // namespace

// In-memory requests against the loopback server: outcomes, signal order, time-outs and cancels.
class TestDataDownloader : public QObject
{
    Q_OBJECT

private slots:
    void signalOrder_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("progressMessage");
        QTest::addColumn<QString>("errorMessage");
        QTest::addColumn<QStringList>("expected");

        const QString dialog = "progressDialog:Downloading|loading";
        const QString message = "message:Error|" + ERROR_TEXT;
        QTest::newRow("success") << "ok"
                                 << "loading" << ERROR_TEXT
                                 << QStringList{dialog, "progressFinished", "finished:payload"};
        QTest::newRow("success without dialog") << "ok"
                                                << ""
                                                << "" << QStringList{"finished:payload"};
        QTest::newRow("redirect") << "redirect"
                                  << ""
                                  << "" << QStringList{"finished:payload"};
        QTest::newRow("404") << "404"
                             << "loading" << ERROR_TEXT
                             << QStringList{dialog, message, "error:ContentNotFoundError", "progressFinished",
                                            "canceled"};
        QTest::newRow("404 without texts") << "404"
                                           << ""
                                           << "" << QStringList{"error:ContentNotFoundError", "canceled"};
        QTest::newRow("500") << "500"
                             << "" << ERROR_TEXT << QStringList{message, "error:InternalServerError", "canceled"};
        QTest::newRow("connection dropped")
            << "drop"
            << "" << ERROR_TEXT << QStringList{message, "error:RemoteHostClosedError", "canceled"};
        QTest::newRow("time-out before any data")
            << "never"
            << "loading" << ERROR_TEXT << QStringList{dialog, message, "progressFinished", "canceled"};
        QTest::newRow("time-out without texts") << "never"
                                                << ""
                                                << "" << QStringList{"canceled"};
        QTest::newRow("stall after some data")
            << "stall"
            << "loading" << ERROR_TEXT << QStringList{dialog, message, "progressFinished", "canceled"};
        QTest::newRow("slow but steady") << "steady"
                                         << "" << ERROR_TEXT << QStringList{"finished:" + QString(40, 'x')};
        // A byte now and then keeps the time-out away, not the deadline.
        QTest::newRow("dripping answer") << "drip"
                                         << "loading" << ERROR_TEXT
                                         << QStringList{dialog, message, "progressFinished", "canceled"};
        QTest::newRow("cancel while running")
            << "cancel"
            << "loading" << ERROR_TEXT << QStringList{dialog, "progressFinished", "canceled"};
        QTest::newRow("cancel from the dialog")
            << "dialogcancel"
            << "loading" << ERROR_TEXT << QStringList{dialog, "progressFinished", "canceled"};
        QTest::newRow("cancel while idle") << "idle"
                                           << "loading" << ERROR_TEXT << QStringList{"canceled"};
    }

    void signalOrder()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, progressMessage);
        QFETCH(QString, errorMessage);
        QFETCH(QStringList, expected);

        FakeHttpServer server;
        server.setResponse("/ok", FakeHttpResponse::ok("payload"));
        server.setResponse("/redirect", FakeHttpResponse::redirect(server.url("/ok").toEncoded()));
        server.setResponse("/404", FakeHttpResponse::error(404, "missing"));
        server.setResponse("/500", FakeHttpResponse::error(500, "broken"));
        FakeHttpResponse drop;
        drop.dropConnection = true;
        server.setResponse("/drop", drop);
        FakeHttpResponse never;
        never.neverAnswer = true;
        server.setResponse("/never", never);
        server.setResponse("/cancel", never);
        server.setResponse("/dialogcancel", never);
        FakeHttpResponse stall = FakeHttpResponse::ok("0123456789");
        stall.stallAfterBytes = 5;
        server.setResponse("/stall", stall);
        // 40 bytes over about two seconds, far longer than the time-out, but never quiet for long.
        FakeHttpResponse steady = FakeHttpResponse::ok(QByteArray(40, 'x'));
        steady.chunkSize = 2;
        steady.chunkIntervalMs = 100;
        server.setResponse("/steady", steady);
        FakeHttpResponse drip = FakeHttpResponse::ok(QByteArray(400, 'x'));
        drip.chunkSize = 1;
        drip.chunkIntervalMs = 100;
        server.setResponse("/drip", drip);

        DataDownloader downloader;
        downloader.update_progressMessage(progressMessage);
        downloader.update_errorMessage(errorMessage);
        downloader.update_timeoutMs(scenario == "cancel" || scenario == "dialogcancel" ? 0 : 1000);
        // Longer than the steady answer takes.
        downloader.update_deadlineMs(4000);
        Recorder recorder(&downloader);
        connect(&server, &FakeHttpServer::requestReceived, this, [&] {
            if (scenario == "cancel")
                downloader.cancelDownload();
            else if (scenario == "dialogcancel")
                emit recorder.lastProgress->cancel();
        });

        if (scenario == "idle")
            downloader.cancelDownload();
        else
            downloader.downloadUrl(server.url("/" + scenario).toString());
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log, expected);
        QCOMPARE(recorder.ends, 1);
        QVERIFY(!downloader.isRunning());
        QTest::qWait(0);
        QVERIFY(recorder.lastProgress.isNull() || scenario == "idle");
    }

    void successiveRequestsKeepOnlyTheirAnswer()
    {
        FakeHttpServer server;
        server.setResponse("/first", FakeHttpResponse::ok("first answer"));
        server.setResponse("/second", FakeHttpResponse::ok("2nd"));
        DataDownloader downloader;
        QSignalSpy finished(&downloader, &DataDownloader::downloadFinished);
        downloader.downloadUrl(server.url("/first").toString());
        QVERIFY(finished.wait(10000));
        downloader.downloadUrl(server.url("/second").toString());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).toByteArray(), QByteArray("first answer"));
        QCOMPARE(finished.at(1).at(0).toByteArray(), QByteArray("2nd"));
    }

    void postAndHeadersReachTheServer()
    {
        FakeHttpServer server;
        server.setHandler("/echo",
                          [](const FakeHttpRequest &r) { return FakeHttpResponse::ok(r.method + ":" + r.body); });
        DataDownloader downloader;
        QSignalSpy finished(&downloader, &DataDownloader::downloadFinished);
        QNetworkRequest request(server.url("/echo"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Authorization", "Bearer token");
        downloader.sendPostRequest(request, "{\"a\":1}");
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).toByteArray(), QByteArray("POST:{\"a\":1}"));
        QCOMPARE(server.requests().at(0).header("authorization"), QByteArray("Bearer token"));
    }

    void multiPartUploadShowsProgress()
    {
        FakeHttpServer server;
        server.setHandler("/upload", [](const FakeHttpRequest &r) {
            return FakeHttpResponse::ok(QByteArray::number(r.body.contains("file content")));
        });
        DataDownloader downloader;
        downloader.update_progressMessage("sending");
        downloader.update_showUploadProgress(true);
        Recorder recorder(&downloader);
        QStringList messages;
        connect(&downloader, &DataDownloader::showProgressDialog, this, [&](ProgressObject *progress) {
            connect(progress, &ProgressObject::messageChanged, this,
                    [&messages, progress] { messages << progress->message(); });
        });
        auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"file\"; filename=\"a.gpx\"");
        part.setBody("file content");
        multiPart->append(part);
        QPointer<QHttpMultiPart> guard(multiPart);
        downloader.sendMultiPartRequest(QNetworkRequest(server.url("/upload")), multiPart);
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log.first(), QStringLiteral("progressDialog:Uploading|sending"));
        QCOMPARE(recorder.log.last(), QStringLiteral("finished:1"));
        QVERIFY(!messages.isEmpty());
        QVERIFY(messages.last().startsWith("Uploading data ("));
        TRY_VERIFY(guard.isNull());
    }

    // Qt sends a redirected request's headers again, and for 307 its body as well: by default a
    // redirect to another origin (here another port of this machine) takes them along; with
    // sameOriginRedirectsOnly nothing reaches the other origin and the request ends as a network
    // error, while a redirect within the origin is still followed.
    void sameOriginRedirectsOnly_data()
    {
        QTest::addColumn<bool>("sameOriginOnly");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QString>("arrived"); // what the target answers; empty: nothing arrives
        QTest::newRow("302 elsewhere, by default") << false << 302 << true << "GET:";
        QTest::newRow("307 elsewhere, by default") << false << 307 << true << "POST:secret body";
        QTest::newRow("302 elsewhere, same origin only") << true << 302 << true << "";
        QTest::newRow("307 elsewhere, same origin only") << true << 307 << true << "";
        QTest::newRow("302 within the origin") << true << 302 << false << "GET:";
        QTest::newRow("307 within the origin") << true << 307 << false << "POST:secret body";
    }

    void sameOriginRedirectsOnly()
    {
        QFETCH(bool, sameOriginOnly);
        QFETCH(int, status);
        QFETCH(bool, elsewhere);
        QFETCH(QString, arrived);
        FakeHttpServer origin;
        FakeHttpServer other;
        FakeHttpServer &target = elsewhere ? other : origin;
        target.setHandler("/target",
                          [](const FakeHttpRequest &r) { return FakeHttpResponse::ok(r.method + ":" + r.body); });
        origin.setResponse("/start", FakeHttpResponse::redirect(target.url("/target").toEncoded(), status));
        DataDownloader downloader;
        QVERIFY(downloader.update_sameOriginRedirectsOnly(sameOriginOnly) == sameOriginOnly);
        Recorder recorder(&downloader);
        QNetworkRequest request(origin.url("/start"));
        request.setRawHeader("Authorization", "Bearer secret");
        downloader.sendPostRequest(request, "secret body");
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.ends, 1);
        if (arrived.isEmpty()) {
            QCOMPARE(recorder.log, QStringList({"error:InsecureRedirectError", "canceled"}));
            QVERIFY(other.requests().isEmpty());
            QCOMPARE(origin.requestCount("/start"), 1);
        } else {
            QCOMPARE(recorder.log, QStringList{"finished:" + arrived});
            QCOMPARE(target.requestCount("/target"), 1);
            QCOMPARE(target.requests().last().header("authorization"), QByteArray("Bearer secret"));
        }
    }

    void downloadProgressIsForwarded()
    {
        FakeHttpServer server;
        FakeHttpResponse slow = FakeHttpResponse::ok("abcdefgh");
        slow.chunkSize = 2;
        slow.chunkIntervalMs = 150; // the network layer reports progress at most every 100 ms
        server.setResponse("/slow", slow);
        DataDownloader downloader;
        QSignalSpy progress(&downloader, &DataDownloader::downloadProgress);
        QSignalSpy finished(&downloader, &DataDownloader::downloadFinished);
        downloader.downloadUrl(server.url("/slow").toString());
        QVERIFY(finished.wait(10000));
        QVERIFY(progress.size() > 1);
        qlonglong previous = 0;
        for (const QList<QVariant> &args : qAsConst(progress)) {
            QVERIFY(args.at(0).toLongLong() >= previous);
            QCOMPARE(args.at(1).toLongLong(), 8);
            previous = args.at(0).toLongLong();
        }
        QCOMPARE(previous, 8);
        QCOMPARE(finished.at(0).at(0).toByteArray(), QByteArray("abcdefgh"));
    }

    void propertiesSignalOnlyOnChange()
    {
        DataDownloader downloader;
        QCOMPARE(downloader.timeoutMs(), 5000);
        QSignalSpy changed(&downloader, &DataDownloader::timeoutMsChanged);
        QVERIFY(!downloader.update_timeoutMs(5000));
        QVERIFY(downloader.update_timeoutMs(100));
        QCOMPARE(changed.count(), 1);
        QVERIFY(downloader.update_errorMessage("x"));
        QVERIFY(!downloader.update_errorMessage("x"));
        QVERIFY(!downloader.sameOriginRedirectsOnly());
        QSignalSpy redirects(&downloader, &DataDownloader::sameOriginRedirectsOnlyChanged);
        QVERIFY(downloader.update_sameOriginRedirectsOnly(true));
        QVERIFY(!downloader.update_sameOriginRedirectsOnly(true));
        QCOMPARE(redirects.count(), 1);
    }

    void replyLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<bool>("taken");
        QTest::newRow("below the limit") << 1000 << 999 << 0 << true;
        QTest::newRow("at the limit") << 1000 << 1000 << 0 << true;
        QTest::newRow("one byte over") << 1000 << 1001 << 0 << false;
        QTest::newRow("in blocks, at the limit") << 1000 << 1000 << 100 << true;
        QTest::newRow("in blocks, over") << 1000 << 5000 << 100 << false;
        QTest::newRow("no limit") << 0 << 200000 << 0 << true;
    }

    void replyLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        QFETCH(int, chunkSize);
        QFETCH(bool, taken);
        FakeHttpServer server;
        FakeHttpResponse response = FakeHttpResponse::ok(QByteArray(size, 'x'));
        response.chunkSize = chunkSize;
        response.chunkIntervalMs = chunkSize > 0 ? 5 : 0;
        server.setResponse("/big", response);
        DataDownloader downloader;
        downloader.update_errorMessage(ERROR_TEXT);
        QVERIFY(downloader.update_maxReplyBytes(limit) == (limit != 0));
        Recorder recorder(&downloader);
        WarningRecorder warnings;
        // The query may carry a key: the warning names the address without it.
        downloader.downloadUrl(server.url("/big?apikey=secretkey").toString());
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.ends, 1);
        QVERIFY(!downloader.isRunning());
        if (taken) {
            QCOMPARE(recorder.log, QStringList{"finished:" + QString(size, 'x')});
            QVERIFY(warnings.warnings().isEmpty());
        } else {
            QCOMPARE(recorder.log, QStringList({"message:Error|" + ERROR_TEXT, "canceled"}));
            QCOMPARE(warnings.warnings().size(), 1);
            QVERIFY(warnings.warnings().first().startsWith("reply too large: "));
            QVERIFY(warnings.warnings().first().contains("/big"));
            QVERIFY(!warnings.warnings().first().contains("secretkey"));
        }
    }

    // Every request asks for the body as it is; one that comes compressed all the same is
    // refused before it is inflated, with or without a limit, and the next request is served.
    void encodedAnswerIsRefused_data()
    {
        QTest::addColumn<int>("encoding"); // a BombEncoding
        QTest::addColumn<QByteArray>("encodingName");
        QTest::addColumn<qlonglong>("limit");
        QTest::newRow("gzip bomb, 4 MiB limit") << int(BombEncoding::Gzip) << QByteArray("gzip") << 4LL * 1024 * 1024;
        QTest::newRow("deflate bomb, 4 MiB limit")
            << int(BombEncoding::Deflate) << QByteArray("deflate") << 4LL * 1024 * 1024;
        QTest::newRow("gzip bomb, no limit") << int(BombEncoding::Gzip) << QByteArray("GZIP") << 0LL;
    }

    void encodedAnswerIsRefused()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, encodingName);
        QFETCH(qlonglong, limit);
        FakeHttpServer server;
        server.setResponse("/bomb.json",
                           FakeHttpResponse::ok(compressionBomb(BombEncoding(encoding), 1LL << 30), "application/json")
                               .withHeader("Content-Encoding", encodingName));
        FakeHttpServer other;
        other.setResponse("/next.json", FakeHttpResponse::ok("next"));
        DataDownloader downloader;
        downloader.update_errorMessage(ERROR_TEXT);
        downloader.update_maxReplyBytes(limit);
        Recorder recorder(&downloader);
        WarningRecorder warnings;

        const PeakMemory memory;
        downloader.downloadUrl(server.url("/bomb.json").toString());
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log, QStringList({"message:Error|" + ERROR_TEXT, "canceled"}));
        QCOMPARE(warnings.warnings().size(), 1);
        QVERIFY2(warnings.warnings().first().startsWith("reply with content encoding"),
                 qPrintable(warnings.warnings().first()));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().header("accept-encoding"), QByteArray("identity"));
        if (memory.isMeasuring()) {
            const qint64 bound = 64 * 1024 + PeakMemory::allocatorSlackKb();
            QVERIFY2(memory.growthKb() < bound,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(memory.growthKb()).arg(bound)));
        }

        recorder.log.clear();
        downloader.downloadUrl(other.url("/next.json").toString());
        QVERIFY(recorder.waitForEnd(2));
        QCOMPARE(recorder.log, QStringList{"finished:next"});
    }

    // Whatever a caller sets, the shared manager asks for the body as it is.
    void everyRequestAsksForIdentity()
    {
        FakeHttpServer server;
        server.setResponse("/plain", FakeHttpResponse::ok("plain"));
        DataDownloader downloader;
        Recorder recorder(&downloader);
        QNetworkRequest request(server.url("/plain"));
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
        downloader.sendGetRequest(request);
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.log, QStringList{"finished:plain"});
        QCOMPARE(server.requests().first().header("accept-encoding"), QByteArray("identity"));
    }

    void serviceTable()
    {
        using T = OnlineServiceTable;
        const T::Service services[] = {
            T::OS_DrinkingWater,    T::OS_Nominatim,         T::OS_Osrm,       T::OS_MapQuest,
            T::OS_MapQuestKeysPage, T::OS_MapQuestRoutePage, T::OS_Vordanthis, T::OS_Strava};
        for (T::Service service : services) {
            // The drinking-water service and the own server have none until the user sets one.
            if (service == T::OS_DrinkingWater || service == T::OS_Vordanthis)
                QCOMPARE(T::address(service), QString());
            else
                QVERIFY2(T::address(service).startsWith("https://"), qPrintable(T::address(service)));
        }
        QVERIFY(T::address(T::OS_Nominatim).endsWith('/'));
        QVERIFY(!T::address(T::OS_Osrm).endsWith('/'));
        QVERIFY(T::address(T::OS_MapQuest).endsWith("/directions/v2/"));
        QVERIFY(T::address(T::OS_Strava).endsWith('/'));

        FakeHttpServer server;
        T::setTestServer(server.url("/"));
        QStringList addresses;
        for (T::Service service : services) {
            const QString address = T::address(service);
            QVERIFY2(address.startsWith(server.url("/").toString()), qPrintable(address));
            QVERIFY(!addresses.contains(address));
            addresses << address;
        }
        QCOMPARE(T::address(T::OS_DrinkingWater), server.url("/drinkingwater/").toString());
        QCOMPARE(T::address(T::OS_Osrm) + "/route/v1/", server.url("/osrm/route/v1/").toString());
        T::setTestServer(QUrl());
        QVERIFY(T::address(T::OS_Nominatim).startsWith("https://"));
    }

    // The base addresses that a service's settings map may override (the tests' loopback
    // server), and the fallback to the built-in one.
    void storedAddress_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("plainHttp");
        QTest::addColumn<QString>("expected"); // empty: the built-in address
        const int loopbackOnly = OnlineServiceTable::PH_LoopbackOnly;
        const int anywhere = OnlineServiceTable::PH_Anywhere;
        QTest::newRow("none") << "" << loopbackOnly << "";
        QTest::newRow("https") << "https://tracks.example.org" << loopbackOnly << "https://tracks.example.org/";
        QTest::newRow("https with a path")
            << "https://tracks.example.org/base" << loopbackOnly << "https://tracks.example.org/base/";
        QTest::newRow("loopback http") << "http://127.0.0.1:9/" << loopbackOnly << "http://127.0.0.1:9/";
        QTest::newRow("localhost http") << "http://localhost:9" << loopbackOnly << "http://localhost:9/";
        QTest::newRow("http elsewhere, loopback only") << "http://tracks.example.org/" << loopbackOnly << "";
        QTest::newRow("http elsewhere, anywhere")
            << "http://tracks.example.org" << anywhere << "http://tracks.example.org/";
        QTest::newRow("other scheme") << "ftp://tracks.example.org/" << anywhere << "";
        QTest::newRow("no host") << "https:///x" << anywhere << "";
        QTest::newRow("query") << "https://tracks.example.org/?a=1" << anywhere << "";
        QTest::newRow("fragment") << "https://tracks.example.org/#a" << anywhere << "";
        QTest::newRow("percent-encoded") << "https://tracks.example.org/%12/" << anywhere << "";
        QTest::newRow("braces") << "https://tracks.example.org/{lat}/" << anywhere << "";
        QTest::newRow("not a URL") << "https://tracks example" << anywhere << "";
    }

    void storedAddress()
    {
        QFETCH(QString, stored);
        QFETCH(int, plainHttp);
        QFETCH(QString, expected);
        const QString builtIn = QStringLiteral("https://built.example.org");
        WarningRecorder warnings;
        QCOMPARE(OnlineServiceTable::storedAddress(stored, builtIn, OnlineServiceTable::PlainHttp(plainHttp)),
                 expected.isEmpty() ? builtIn + '/' : expected);
        // A refused address is named by the built-in one it gives way to, never by itself.
        QCOMPARE(warnings.warnings().size(), expected.isEmpty() && !stored.isEmpty() ? 1 : 0);
        for (const QString &warning : warnings.warnings()) {
            QVERIFY(warning.contains(builtIn));
            QVERIFY(!warning.contains(QStringLiteral("tracks")));
        }
        // A service without a built-in address has none while the stored one is unusable.
        QCOMPARE(OnlineServiceTable::storedAddress(stored, QString(), OnlineServiceTable::PlainHttp(plainHttp)),
                 expected);
    }

    void headerValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("usable");
        QTest::newRow("word") << "Vordanthis" << true;
        QTest::newRow("blanks and letters") << QString::fromUtf8("a b ä") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("line break") << "a\r\nX-Other: 1" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("delete") << QString("a") + QChar(0x7f) << false;
    }

    void headerValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, usable);
        QCOMPARE(OnlineServiceTable::isUsableHeaderValue(value), usable);
        QVERIFY(!OnlineServiceTable::vordanthisAccessToken().isEmpty());
        QVERIFY(OnlineServiceTable::isUsableHeaderValue(OnlineServiceTable::vordanthisAccessToken()));
    }

    void sharedManagerIsOne()
    {
        QNetworkAccessManager *manager = getSharedNetworkAccessManager();
        QVERIFY(hasSharedNetworkAccessManager());
        QCOMPARE(getSharedNetworkAccessManager(), manager);
        QVERIFY(!manager->parent());
    }
};

QTEST_GUILESS_MAIN(TestDataDownloader)
#include "tst_datadownloader.moc"
