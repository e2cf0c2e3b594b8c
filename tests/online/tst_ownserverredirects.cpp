// The requests to the program's own server that carry its access word or a track's points (the
// live-tracking service's track creation, the track-sharing upload's track creation and points)
// follow a redirect only within the server: one to another server (here another port of this
// machine) reaches nothing there and ends in the generic error.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "app/abstractmanager.h"
#include "online/vordanthislivetrackingservice.h"
#include "online/vordanthistrackuploadservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"
#include "support/urlcatcher.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/translator.h"

namespace {

class RelayManager : public AbstractManager
{
protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

// What the own server answers to a command when it does not redirect it.
FakeHttpResponse answer(const FakeHttpRequest &request)
{
    if (QUrlQuery(request.query).queryItemValue("cmd") == QLatin1String("addTrack"))
        return FakeHttpResponse::ok(R"({"user":"new-user","track":"new-track"})", "application/json");
    return FakeHttpResponse::ok("");
}

} // namespace

class TestOwnServerRedirects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    }

    // Each row starts without the tokens an earlier one took.
    void init()
    {
        GlobalSettings::instance()->liveTrackingPluginsDataRef().remove(QStringLiteral("102"));
        GlobalSettings::instance()->onlineSharingServiceDataRef().remove(VordanthisTrackUploadService::SERVICE_ID);
    }

    void cleanup() { OnlineServiceTable::setTestServer(QUrl()); }

    void redirects_data()
    {
        QTest::addColumn<QString>("path"); // the service's path on the own server
        QTest::addColumn<QString>("cmd");  // the command that is redirected
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("elsewhere");
        struct Request {
            const char *name;
            const char *path;
            const char *cmd;
        };
        const Request requests[] = {{"live tracking, new track", "/vordanthis/livetracking", "addTrack"},
                                    {"track sharing, new track", "/vordanthis/tracksharing", "addTrack"},
                                    {"track sharing, points", "/vordanthis/tracksharing", "logTrackPoints"}};
        for (const Request &request : requests) {
            for (int status : {302, 307}) {
                for (bool elsewhere : {true, false}) {
                    QTest::addRow("%s, %d %s", request.name, status, elsewhere ? "elsewhere" : "within")
                        << request.path << request.cmd << status << elsewhere;
                }
            }
        }
    }

    void redirects()
    {
        QFETCH(QString, path);
        QFETCH(QString, cmd);
        QFETCH(int, status);
        QFETCH(bool, elsewhere);
        FakeHttpServer origin;
        FakeHttpServer other;
        FakeHttpServer &target = elsewhere ? other : origin;
        // Both services take the own server from the one table.
        OnlineServiceTable::setTestServer(origin.url("/"));
        origin.setHandler(path, [&target, cmd, status](const FakeHttpRequest &request) {
            if (QUrlQuery(request.query).queryItemValue("cmd") != cmd)
                return answer(request);
            return FakeHttpResponse::redirect(target.url("/moved?cmd=" + cmd).toEncoded(), status);
        });
        target.setHandler(QStringLiteral("/moved"), answer);
        UrlCatcher urls;

        const bool live = path.endsWith(QLatin1String("livetracking"));
        RelayManager manager;
        Track track(QDateTime::currentDateTimeUtc(), QStringLiteral("Tour"), QString(), 0, 0, 0);
        auto *segment = new TrackSegment();
        segment->points().append(new TrackPoint(QGeoCoordinate(47.5, 11.25, 600), QDateTime::currentDateTimeUtc()));
        track.trackSegments()->append(segment);
        AbstractLiveTrackingService::resetProviderIdCounter(102);
        VordanthisLiveTrackingService liveService(BackgroundNetworkProcessor::instance());
        // Both send their messages with this signature: the live service itself, the upload
        // service through its manager.
        QObject *messageSource = live ? static_cast<QObject *>(&liveService) : &manager;
        QSignalSpy messages(messageSource, SIGNAL(showMessageDialog(QString, QString)));
        if (live) {
            liveService.addTrack(QStringLiteral("Ride"));
        } else {
            auto *service = new VordanthisTrackUploadService(&manager);
            service->uploadTrackAsync(&track);
            service->addTrack();
        }

        if (elsewhere) {
            QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
            QTest::qWait(300);
            QCOMPARE(messages.count(), 1);
            // The upload says that the track could not be uploaded; live tracking that it failed.
            QCOMPARE(messages.first().at(1).toString(), live ? Translator::instance()->strErrorDownloadingData()
                                                             : Translator::instance()->strTrackUploadFailed());
            QVERIFY(other.requests().isEmpty());
            QVERIFY(urls.urls.isEmpty());
        } else if (live) {
            QTRY_COMPARE_WITH_TIMEOUT(liveService.trackToken(), QStringLiteral("new-track"), 15000);
            QCOMPARE(messages.count(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(urls.urls.size(), 1, 15000);
            QCOMPARE(messages.count(), 0);
        }
        QCOMPARE(target.requestCount(QStringLiteral("/moved")), elsewhere ? 0 : 1);
        if (!elsewhere) {
            // Followed within the server, the access word went along.
            FakeHttpRequest moved;
            for (const FakeHttpRequest &request : target.requests()) {
                if (request.path == QLatin1String("/moved"))
                    moved = request;
            }
            if (cmd == QLatin1String("addTrack"))
                QCOMPARE(moved.header("accesstoken"), OnlineServiceTable::vordanthisAccessToken().toUtf8());
        }
    }
};

QTEST_MAIN(TestOwnServerRedirects)
#include "tst_ownserverredirects.moc"
