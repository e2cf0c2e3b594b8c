#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "online/backgroundfiledownloader.h"
#include "settings/filedownloader.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/testwait.h"

// The process-wide download starter: one downloader per download, records passed back unchanged.
class TestBackgroundFileDownloader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void instanceIsOneAndUnownedWhenFirstAskedWithoutParent()
    {
        QVERIFY(!BackgroundFileDownloader::isSupported());
        BackgroundFileDownloader *first = BackgroundFileDownloader::instance();
        QVERIFY(first);
        QVERIFY(!first->parent());
        QObject owner;
        QCOMPARE(BackgroundFileDownloader::instance(&owner), first);
        QVERIFY(!first->parent());
    }

    // The settings keep their own default, which must say what the platform can do.
    void settingDefaultsToWhatThePlatformSupports()
    {
        QCOMPARE(GlobalSettings::instance()->useBackgroundDownloader(), BackgroundFileDownloader::isSupported());
    }

    void downloadsRunSideBySideAndReportTheirRecords()
    {
        FakeHttpServer server;
        FakeHttpResponse slow = FakeHttpResponse::ok("slow content");
        slow.delayMs = 1000;
        server.setResponse("/slow.map", slow);
        server.setResponse("/fast.map", FakeHttpResponse::ok("fast content"));

        BackgroundFileDownloader *starter = BackgroundFileDownloader::instance();
        QSignalSpy finished(starter, &BackgroundFileDownloader::downloadFinished);
        QSignalSpy dialogs(starter, &BackgroundFileDownloader::showProgressDialog);
        const FileDownloadInfo slowInfo(server.url("/slow.map").toString(), m_dir.path(), false, false, 1);
        const FileDownloadInfo fastInfo(server.url("/fast.map").toString(), m_dir.path(), false, true, 3);
        starter->addDownload(slowInfo);
        starter->addDownload(fastInfo);
        QCOMPARE(starter->findChildren<FileDownloader *>().size(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
        QCOMPARE(dialogs.count(), 2);
        const auto fast = finished.at(0).at(0).value<FileDownloadInfo>();
        QCOMPARE(fast.url, fastInfo.url);
        QCOMPARE(fast.targetPath, fastInfo.targetPath);
        QCOMPARE(fast.unzip, fastInfo.unzip);
        QCOMPARE(fast.resume, fastInfo.resume);
        QCOMPARE(fast.kind, 3);
        QCOMPARE(fast.id, fastInfo.id);
        QCOMPARE(finished.at(0).at(1).toString(), m_dir.filePath("fast.map"));
        QCOMPARE(finished.at(0).at(2).toBool(), false);
        QCOMPARE(finished.at(1).at(0).value<FileDownloadInfo>().id, slowInfo.id);
        TRY_VERIFY(starter->findChildren<FileDownloader *>().isEmpty());
    }

    void failedDownloadReportsOnlyItsMessage()
    {
        FakeHttpServer server;
        BackgroundFileDownloader *starter = BackgroundFileDownloader::instance();
        QSignalSpy finished(starter, &BackgroundFileDownloader::downloadFinished);
        QSignalSpy messages(starter, &BackgroundFileDownloader::showMessageDialog);
        starter->addDownload(FileDownloadInfo(server.url("/gone.map").toString(), m_dir.path(), false, false, 1));
        QVERIFY(messages.wait(10000));
        TRY_VERIFY(starter->findChildren<FileDownloader *>().isEmpty());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error"));
        QVERIFY(!QFile::exists(m_dir.filePath("gone.map")));
    }
};

QTEST_GUILESS_MAIN(TestBackgroundFileDownloader)
#include "tst_backgroundfiledownloader.moc"
