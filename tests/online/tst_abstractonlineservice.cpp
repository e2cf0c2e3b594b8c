// The base of the track-upload services: its option map inside onlineSharingServiceData and the
// in-memory document of a track.

#include <QBuffer>
#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/abstractmanager.h"
#include "online/abstractonlineservice.h"
#include "settings/globalsettings.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

const QString SETTINGS_KEY = QStringLiteral("onlineSharingServiceData");

class RelayManager : public AbstractManager
{
protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

class TestService : public AbstractOnlineService
{
public:
    TestService(const QString &id, AbstractManager *manager)
        : AbstractOnlineService(id, manager)
    {
    }
    void release() override { deleteLater(); }
    void uploadTrackAsync(Track *track) override { emit trackUploadFinished(track); }
};

// Two segments of two and three points, with altitudes, times and one point without altitude.
std::unique_ptr<Track> sampleTrack()
{
    auto track = std::make_unique<Track>(QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC),
                                         QStringLiteral("Über den Grat & zurück"), QString(), 0, 0, 0);
    qint64 seconds = 1767225600;
    for (int s = 0; s < 2; ++s) {
        auto *segment = new TrackSegment();
        for (int i = 0; i < 2 + s; ++i) {
            QGeoCoordinate c(47.25 + 0.001 * i, 11.5 + 0.002 * s);
            if (i != 1)
                c.setAltitude(600.5 + i);
            segment->points().append(new TrackPoint(c, QDateTime::fromSecsSinceEpoch(seconds += 10, Qt::UTC)));
        }
        track->trackSegments()->append(segment);
    }
    return track;
}

} // namespace

class TestAbstractOnlineService : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;
    RelayManager m_manager;

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_settings = GlobalSettings::instance();
    }

    void getSettingsOfAnUnknownIdIsEmpty_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("nothing stored") << QVariant();
        QTest::newRow("not a map") << QVariant(QStringLiteral("text"));
    }

    void getSettingsOfAnUnknownIdIsEmpty()
    {
        QFETCH(QVariant, stored);
        const QString id = QStringLiteral("new_%1").arg(QTest::currentDataTag()).replace(' ', '_');
        if (stored.isValid())
            m_settings->onlineSharingServiceDataRef().insert(id, stored);
        TestService service(id, &m_manager);
        QCOMPARE(service.serviceId(), id);
        QCOMPARE(service.parent(), &m_manager);
        QVERIFY(service.getSettings().isEmpty());
    }

    void setSettingsWritesOnlyItsOwnEntry()
    {
        m_settings->onlineSharingServiceDataRef().insert(QStringLiteral("strava"),
                                                         QVariantMap{{"access_token", "kept"}});
        TestService service(QStringLiteral("own"), &m_manager);
        QSignalSpy changed(m_settings, &GlobalSettings::onlineSharingServiceDataChanged);
        const QVariantMap options{{"vd_sm", 1}, {"vd_sd", 250.5}};
        service.setSettings(options);
        QCOMPARE(service.getSettings(), options);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_settings->onlineSharingServiceData().value("strava").toMap(),
                 (QVariantMap{{"access_token", "kept"}}));

        // The store sees it only with the next save.
        QCOMPARE(QSettings().value(SETTINGS_KEY).toMap().value("own"), QVariant());
        m_settings->saveSettings();
        QCOMPARE(QSettings().value(SETTINGS_KEY).toMap().value("own").toMap(), options);

        service.setSettings(QVariantMap{{"vd_sm", 0}});
        QCOMPARE(service.getSettings(), (QVariantMap{{"vd_sm", 0}}));
    }

    void writeTrackAsGpx_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("withTimes");
        QTest::newRow("gpx") << "gpx" << QByteArray("<gpx") << true;
        QTest::newRow("any other name") << "upload" << QByteArray("<gpx") << true;
        QTest::newRow("kml in capitals") << "x.KML" << QByteArray("<kml") << false;
    }

    void writeTrackAsGpx()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, root);
        QFETCH(bool, withTimes);
        const std::unique_ptr<Track> track = sampleTrack();
        std::unique_ptr<QBuffer> buffer(AbstractOnlineService::writeTrackAsGpx(track.get(), fileName));
        QVERIFY(buffer);
        QVERIFY(buffer->isOpen());
        QCOMPARE(buffer->parent(), nullptr);
        QCOMPARE(buffer->pos(), qint64(0));
        QVERIFY(buffer->data().contains(root));

        // Reading from the start gives the whole document back.
        std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(fileName, true));
        QVERIFY(reader);
        std::unique_ptr<Track> read(reader->read(buffer.get(), QStringLiteral("read"), 0));
        QVERIFY2(read, qPrintable(reader->errorString()));
        QVERIFY2(reader->errorString().isEmpty(), qPrintable(reader->errorString()));
        QCOMPARE(buffer->pos(), buffer->size());
        QCOMPARE(read->name(), track->name());
        const QList<TrackPoint *> written = track->getAllPoints();
        const QList<TrackPoint *> back = read->getAllPoints();
        QCOMPARE(back.size(), written.size());
        QCOMPARE(read->trackSegments()->count(), 2);
        for (int i = 0; i < written.size(); ++i) {
            QCOMPARE(back.at(i)->latitude(), written.at(i)->latitude());
            QCOMPARE(back.at(i)->longitude(), written.at(i)->longitude());
            if (withTimes)
                QCOMPARE(back.at(i)->time.toSecsSinceEpoch(), written.at(i)->time.toSecsSinceEpoch());
        }
    }
};

QTEST_GUILESS_MAIN(TestAbstractOnlineService)
#include "tst_abstractonlineservice.moc"
