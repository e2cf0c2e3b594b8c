// The HGT elevation provider: file names, reading and interpolating elevation files (also
// against GDAL's reader), and the asynchronous look-up with its messages, order and threads.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>

#include "elevation/hgtelevationdataprovider.h"
#include "elevationtestfiles.h"
#include "settings/globalsettings.h"
#include "support/fakeelevationdataprovider.h"
#include "support/requiredtool.h"
#include "support/testwait.h"

using elevationtest::makeHgt;
using elevationtest::makeHgtFiles;

namespace {

constexpr double NO_DATA = -32768.0;

// Coordinates of sample (row, column) of a cell with `side` samples per side.
double sampleLatitude(int cellLatitude, int row, int side)
{
    return cellLatitude + 1.0 - double(row) / (side - 1);
}

double sampleLongitude(int cellLongitude, int column, int side)
{
    return cellLongitude + double(column) / (side - 1);
}

// A provider whose look-up takes a while and says when it has ended.
class SlowProvider : public AbstractElevationDataProvider
{
public:
    explicit SlowProvider(std::atomic<bool> *ended)
        : m_ended(ended)
    {
    }

protected:
    LookupJob createLookupJob(const QList<QGeoCoordinate> &coordinates) override
    {
        std::atomic<bool> *ended = m_ended;
        return [coordinates, ended]() {
            QThread::msleep(300);
            ended->store(true);
            Lookup lookup;
            lookup.altitudes.fill(1.0, coordinates.size());
            return lookup;
        };
    }

private:
    std::atomic<bool> *m_ended;
};

} // namespace

class TestHgtElevationDataProvider : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_files;

    QString file(const QString &name) const { return m_files + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<QVector<double>>();
        qRegisterMetaType<QList<QGeoCoordinate>>();
        QVERIFY(m_dir.isValid());
        m_files = m_dir.filePath(QStringLiteral("files"));
        QVERIFY(QDir().mkpath(m_files));
        // N47E011: rising 2 m a row to the south from 100 m, with a void at row 40 and a block
        // of four voids at rows 30 and 31.
        QVERIFY(makeHgtFiles({
            {file("N47E011.hgt"), "--side", "121", "--pattern", "ramp-ns", "--base", "100", "--step", "2", "--void",
             "40,20", "--void", "30,30", "--void", "30,31", "--void", "31,30", "--void", "31,31"},
            {file("N47E012.hgt"), "--side", "121", "--pattern", "ramp-ew", "--base", "100", "--step", "2"},
            {file("N46E011.hgt"), "--side", "121", "--pattern", "plateau", "--base", "700"},
            {file("S01W001.hgt"), "--side", "11", "--pattern", "plateau", "--base", "-5"},
            {file("N00E000.hgt"), "--side", "0"},
            {file("N01E001.hgt"), "--side", "1201", "--pattern", "plateau", "--base", "3"},
            {file("N03E003.hgt"), "--side", "121", "--pattern", "plateau", "--extra-bytes", "1"},
        }));
        // The largest accepted size (sea level everywhere) and one sample per side more, sparse.
        QFile largest(file("N02E002.hgt"));
        QVERIFY(largest.open(QIODevice::WriteOnly));
        QVERIFY(largest.resize(qint64(3601) * 3601 * 2));
        QFile huge(file("N04E004.hgt"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(3602) * 3602 * 2));
    }

    void fileNames_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("name");
        QTest::newRow("Alps") << 46.5 << 7.5 << "N46E007.hgt";
        QTest::newRow("south-west of zero") << -0.5 << -0.5 << "S01W001.hgt";
        QTest::newRow("zero") << 0.0 << 0.0 << "N00E000.hgt";
        QTest::newRow("just west of the meridian") << 47.999 << -0.001 << "N47W001.hgt";
        QTest::newRow("Sydney") << -33.9 << 151.2 << "S34E151.hgt";
        QTest::newRow("date line") << -89.5 << -180.0 << "S90W180.hgt";
        QTest::newRow("not a coordinate") << 91.0 << 0.0 << "";
        QTest::newRow("not a number") << qQNaN() << 0.0 << "";
    }

    void fileNames()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, name);
        const QString folder = QStringLiteral("/data/dem");
        HgtElevationDataProvider provider(folder, nullptr);
        const QGeoCoordinate coordinate(latitude, longitude);
        QCOMPARE(provider.getHgtFileName(coordinate, false), name);
        QCOMPARE(provider.getHgtFileName(coordinate, true),
                 name.isEmpty() ? QString() : folder + QDir::separator() + name);
        // Without a folder there is no path at all, never one at the root.
        HgtElevationDataProvider noFolder(QString(), nullptr);
        QCOMPARE(noFolder.getHgtFileName(coordinate, true), QString());
    }

    void loadFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("arcSeconds");
        QTest::newRow("missing") << "N10E010.hgt" << -7 << -7;
        QTest::newRow("empty") << "N00E000.hgt" << -7 << -7;
        QTest::newRow("1201 samples") << "N01E001.hgt" << 1201 << 3;
        QTest::newRow("3601 samples") << "N02E002.hgt" << 3601 << 1;
        QTest::newRow("11 samples") << "S01W001.hgt" << 11 << 1;
        QTest::newRow("one byte too many") << "N03E003.hgt" << -7 << -7;
        QTest::newRow("larger than 3601 samples") << "N04E004.hgt" << -7 << -7;
        QTest::newRow("a folder") << "" << -7 << -7;
    }

    void loadFile()
    {
        QFETCH(QString, name);
        QFETCH(int, samples);
        QFETCH(int, arcSeconds);
        const QString path = file(name);
        for (const bool readData : {false, true}) {
            int samplesOut = -7;
            int arcSecondsOut = -7;
            const QByteArray data = HgtElevationDataProvider::loadHgtFile(path, &arcSecondsOut, &samplesOut, readData);
            QCOMPARE(samplesOut, samples);
            QCOMPARE(arcSecondsOut, arcSeconds);
            if (readData && samples > 0) {
                QCOMPARE(data.size(), samples * samples * 2);
                QCOMPARE(data, [&] {
                    QFile f(path);
                    f.open(QIODevice::ReadOnly);
                    return f.readAll();
                }());
            } else {
                QVERIFY(data.isEmpty());
            }
        }
        // Null outputs are allowed.
        QCOMPARE(HgtElevationDataProvider::loadHgtFile(path, nullptr, nullptr, true).size(),
                 samples > 0 ? samples * samples * 2 : 0);
    }

    void interpolation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("column");
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<double>("altitude");
        // Ramp to the south, 100 + 2 x row; ramp to the east, 100 + 2 x column (121 samples).
        QTest::newRow("sample") << "N47E011.hgt" << 10.0 << 20.0 << -1 << 120.0;
        QTest::newRow("first row") << "N47E011.hgt" << 1.0 << 0.0 << -1 << 102.0;
        // The north edge is the south edge of the cell above: floor() puts the point there.
        QTest::newRow("north edge") << "N47E011.hgt" << 0.0 << 0.0 << -1 << 340.0;
        QTest::newRow("between rows") << "N47E011.hgt" << 10.5 << 20.0 << -1 << 121.0;
        QTest::newRow("quarter between rows") << "N47E011.hgt" << 10.25 << 7.75 << -1 << 120.5;
        QTest::newRow("between columns") << "N47E012.hgt" << 3.0 << 20.5 << -1 << 141.0;
        QTest::newRow("middle of four") << "N47E012.hgt" << 3.5 << 60.5 << -1 << 221.0;
        // Samples 180, 182 (void), 182, 182: the void takes the largest, 182.
        QTest::newRow("a void among four") << "N47E011.hgt" << 40.5 << 19.5 << -1 << 181.5;
        QTest::newRow("beside the void") << "N47E011.hgt" << 39.5 << 21.5 << -1 << 179.0;
        QTest::newRow("four voids") << "N47E011.hgt" << 30.5 << 30.5 << -1 << NO_DATA;
        // The south edge lies on the last row; the row below is beyond the data.
        QTest::newRow("south edge") << "N47E011.hgt" << 120.0 << 60.0 << -1 << 340.0;
        QTest::newRow("beyond short data") << "N47E011.hgt" << 50.0 << 60.0 << 121 * 2 * 20 << NO_DATA;
        QTest::newRow("just inside short data") << "N47E011.hgt" << 19.0 << 60.0 << 121 * 2 * 20 << 138.0;
        QTest::newRow("no data at all") << "N47E011.hgt" << 5.0 << 5.0 << 0 << NO_DATA;
    }

    void interpolation()
    {
        QFETCH(QString, name);
        QFETCH(double, row);
        QFETCH(double, column);
        QFETCH(int, dataBytes);
        QFETCH(double, altitude);
        int samples = 0;
        int arcSeconds = 0;
        QByteArray data = HgtElevationDataProvider::loadHgtFile(file(name), &arcSeconds, &samples, true);
        QCOMPARE(samples, 121);
        if (dataBytes >= 0)
            data.truncate(dataBytes);
        const int cellLatitude = 47;
        const int cellLongitude = name == QLatin1String("N47E012.hgt") ? 12 : 11;
        const double latitude = cellLatitude + 1.0 - row / 120.0;
        const double longitude = cellLongitude + column / 120.0;
        const float value =
            HgtElevationDataProvider::getInterpolatedAltitude(latitude, longitude, arcSeconds, samples, &data);
        QVERIFY2(std::abs(value - altitude) < 1e-3, qPrintable(QString::number(value)));
    }

    void interpolationRejectsBadInput()
    {
        const QByteArray data(121 * 121 * 2, '\0');
        QCOMPARE(HgtElevationDataProvider::getInterpolatedAltitude(qQNaN(), 11.5, 1, 121, &data), float(NO_DATA));
        QCOMPARE(HgtElevationDataProvider::getInterpolatedAltitude(47.5, qInf(), 1, 121, &data), float(NO_DATA));
        QCOMPARE(HgtElevationDataProvider::getInterpolatedAltitude(47.5, 11.5, 1, 121, nullptr), float(NO_DATA));
        QCOMPARE(HgtElevationDataProvider::getInterpolatedAltitude(47.5, 11.5, 1, 1, &data), float(NO_DATA));
        QCOMPARE(HgtElevationDataProvider::getInterpolatedAltitude(47.5, 11.5, 1, 121, &data), 0.0f);
    }

    // GDAL's reader of ".hgt" files gives the sample under a point; at sample points our
    // bilinear value is that sample.
    void agreesWithGdal()
    {
        REQUIRE_TOOLS(QStringLiteral("gdallocationinfo"));
        const QString gdal = QStandardPaths::findExecutable(QStringLiteral("gdallocationinfo"));
        const QString path = m_dir.filePath(QStringLiteral("N45E009.hgt"));
        QVERIFY(makeHgt(path, {"--side", "1201", "--pattern", "hills", "--base", "250"}));
        int samples = 0;
        int arcSeconds = 0;
        const QByteArray data = HgtElevationDataProvider::loadHgtFile(path, &arcSeconds, &samples, true);
        QCOMPARE(samples, 1201);
        QCOMPARE(arcSeconds, 3);

        // Row 0 and column 1200 lie on the edges that belong to the neighbouring cells.
        const QList<int> steps{1, 2, 199, 360, 600, 777, 901, 1100, 1199, 1200};
        QByteArray input;
        QList<float> ours;
        for (const int row : steps) {
            for (const int column : steps) {
                if (column == 1200)
                    continue;
                const double latitude = sampleLatitude(45, row, samples);
                const double longitude = sampleLongitude(9, column, samples);
                input += QByteArray::number(longitude, 'f', 10) + ' ' + QByteArray::number(latitude, 'f', 10) + '\n';
                ours << HgtElevationDataProvider::getInterpolatedAltitude(latitude, longitude, arcSeconds, samples,
                                                                          &data);
            }
        }
        QProcess process;
        process.start(gdal, {QStringLiteral("-valonly"), QStringLiteral("-wgs84"), path});
        QVERIFY(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QList<QByteArray> values = process.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(values.size(), ours.size());
        int hills = 0;
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(ours.at(i), values.at(i).trimmed().toFloat());
            hills += ours.at(i) > 300 ? 1 : 0;
        }
        QVERIFY(hills > 10); // the points reach the hills, not only the plain around them
    }

    void lookupAnswersInOrder()
    {
        HgtElevationDataProvider provider(m_files, nullptr);
        provider.set_silentMode(true);
        QSignalSpy answers(&provider, &AbstractElevationDataProvider::altitudeDataReady);
        QSignalSpy messages(&provider, &AbstractElevationDataProvider::showMessageDialog);
        const QList<QGeoCoordinate> coordinates{
            {sampleLatitude(47, 60, 121), sampleLongitude(11, 3, 121)}, // 100 + 2 x 60
            {46.5, 11.5},                                               // plateau 700
            {10.5, 10.5},                                               // no file
            {-0.5, -0.5},                                               // 11 samples of -5
            {sampleLatitude(47, 3, 121), sampleLongitude(12, 30, 121)}, // 100 + 2 x 30
            {48.0 - 30.5 / 120, 11.0 + 30.5 / 120},                     // four voids
            {0.5, 0.5},                                                 // empty file
            QGeoCoordinate(),                                           // not a coordinate
            {sampleLatitude(47, 1, 121), sampleLongitude(11, 0, 121)},  // back to the first cell
        };
        provider.getAltitudeAsync(coordinates);
        TRY_COMPARE(answers.count(), 1);
        const QVector<double> expected{220.0, 700.0, NO_DATA, -5.0, 160.0, NO_DATA, NO_DATA, NO_DATA, 102.0};
        const QVector<double> altitudes = answers.at(0).at(0).value<QVector<double>>();
        QCOMPARE(altitudes.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(std::abs(altitudes.at(i) - expected.at(i)) < 1e-3, qPrintable(QString::number(i)));
        QCOMPARE(answers.at(0).at(1).value<QList<QGeoCoordinate>>(), coordinates);
        QCOMPARE(answers.at(0).at(2).toBool(), false);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(provider.pendingRequests(), 0);
    }

    void oneAnswerPerCallInCallOrder()
    {
        HgtElevationDataProvider provider(m_files, nullptr);
        QList<double> order;
        bool guiThread = true;
        connect(&provider, &AbstractElevationDataProvider::altitudeDataReady, this,
                [&](const QVector<double> &altitudes, const QList<QGeoCoordinate> &, bool) {
                    guiThread = guiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
                    order << altitudes.value(0);
                });
        QList<QGeoCoordinate> many;
        for (int i = 0; i < 20000; ++i)
            many << QGeoCoordinate(47.5, 11.5);
        provider.getAltitudeAsync(many);
        provider.getAltitudeAsync(QGeoCoordinate(46.5, 11.5));
        provider.getAltitudeAsync(QGeoCoordinate(-0.5, -0.5));
        QCOMPARE(provider.pendingRequests(), 3);
        TRY_COMPARE(order.size(), 3);
        QCOMPARE(order, QList<double>({220.0, 700.0, -5.0}));
        QVERIFY(guiThread);
    }

    void missingFilesMessage_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("silent") << true;
        QTest::newRow("not silent") << false;
    }

    void missingFilesMessage()
    {
        QFETCH(bool, silent);
        HgtElevationDataProvider provider(m_files, nullptr);
        provider.set_silentMode(silent);
        QStringList events;
        QString title;
        QString message;
        connect(&provider, &AbstractElevationDataProvider::showMessageDialog, this, [&](QString t, QString m) {
            events << QStringLiteral("message");
            title = t;
            message = m;
        });
        connect(&provider, &AbstractElevationDataProvider::altitudeDataReady, this,
                [&](const QVector<double> &altitudes) {
                    events << QStringLiteral("answer");
                    QCOMPARE(altitudes, QVector<double>({NO_DATA, 700.0, NO_DATA, NO_DATA}));
                });
        provider.getAltitudeAsync({{10.5, 10.5}, {46.5, 11.5}, {10.2, 10.9}, {-20.5, 30.5}});
        TRY_VERIFY(events.contains(QStringLiteral("answer")));
        if (silent) {
            QCOMPARE(events, QStringList({"answer"}));
            return;
        }
        QCOMPARE(events, QStringList({"message", "answer"}));
        QCOMPARE(title, QStringLiteral("Missing elevation files"));
        QVERIFY2(message.contains(QDir::toNativeSeparators(m_files)), qPrintable(message));
        const QStringList lines = message.split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(1), QStringList({"N10E010.hgt", "S21E030.hgt"}));
    }

    void folderFollowsTheSettings()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_elevationDataCachePath(QStringLiteral("/nowhere"));
        HgtElevationDataProvider provider(nullptr);
        QCOMPARE(provider.folder(), QStringLiteral("/nowhere"));
        settings->set_elevationDataCachePath(m_files);
        QCOMPARE(provider.folder(), m_files);
        QCOMPARE(provider.getHgtFileName(QGeoCoordinate(46.5, 11.5), true), file("N46E011.hgt"));
        QSignalSpy answers(&provider, &AbstractElevationDataProvider::altitudeDataReady);
        provider.getAltitudeAsync(QGeoCoordinate(46.5, 11.5));
        TRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(0).value<QVector<double>>(), QVector<double>({700.0}));
    }

    // A file replaced or removed in the folder is read again, not served from the cache.
    void changedFileIsReadAgain()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("N30E030.hgt"));
        QVERIFY(makeHgt(path, {"--side", "121", "--base", "10"}));
        HgtElevationDataProvider provider(folder.path(), nullptr);
        provider.set_silentMode(true);
        QSignalSpy answers(&provider, &AbstractElevationDataProvider::altitudeDataReady);
        const QGeoCoordinate point(30.5, 30.5);
        provider.getAltitudeAsync(point);
        TRY_COMPARE(answers.count(), 1);
        QVERIFY(makeHgt(path, {"--side", "61", "--base", "20"}));
        provider.getAltitudeAsync(point);
        TRY_COMPARE(answers.count(), 2);
        QVERIFY(QFile::remove(path));
        provider.getAltitudeAsync(point);
        TRY_COMPARE(answers.count(), 3);
        QCOMPARE(answers.at(0).at(0).value<QVector<double>>(), QVector<double>({10.0}));
        QCOMPARE(answers.at(1).at(0).value<QVector<double>>(), QVector<double>({20.0}));
        QCOMPARE(answers.at(2).at(0).value<QVector<double>>(), QVector<double>({NO_DATA}));
    }

    void destroyingWaitsForTheLookup()
    {
        std::atomic<bool> ended{false};
        auto *provider = new SlowProvider(&ended);
        QSignalSpy answers(provider, &AbstractElevationDataProvider::altitudeDataReady);
        provider->getAltitudeAsync(QGeoCoordinate(1, 1));
        provider->getAltitudeAsync(QGeoCoordinate(2, 2));
        QThread::msleep(20);
        delete provider;
        QVERIFY(ended.load());
        QCoreApplication::processEvents();
        QCOMPARE(answers.count(), 0);
    }

    void answerWhoseReceiverDeletesTheProvider()
    {
        auto *provider = new HgtElevationDataProvider(m_files, nullptr);
        QPointer<AbstractElevationDataProvider> guard(provider);
        int answers = 0;
        connect(provider, &AbstractElevationDataProvider::altitudeDataReady, this, [&]() {
            ++answers;
            delete guard.data();
        });
        provider->getAltitudeAsync(QGeoCoordinate(46.5, 11.5));
        provider->getAltitudeAsync(QGeoCoordinate(46.5, 11.5));
        TRY_VERIFY(guard.isNull());
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    void factorySeam()
    {
        QObject owner;
        AbstractElevationDataProvider *real = AbstractElevationDataProvider::create(&owner);
        QVERIFY(qobject_cast<HgtElevationDataProvider *>(real));
        QCOMPARE(real->parent(), &owner);
        QVERIFY(!real->silentMode());

        QList<FakeElevationDataProvider *> made;
        const auto previous =
            AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({812.0}, true, &made));
        AbstractElevationDataProvider *fake = AbstractElevationDataProvider::create(&owner);
        AbstractElevationDataProvider::setFactory(previous);
        QCOMPARE(made.size(), 1);
        QCOMPARE(fake, made.first());
        QCOMPARE(fake->parent(), &owner);
        QSignalSpy answers(fake, &AbstractElevationDataProvider::altitudeDataReady);
        fake->getAltitudeAsync({QGeoCoordinate(1, 1), QGeoCoordinate(2, 2)});
        TRY_COMPARE(answers.count(), 1);
        // Fewer values than coordinates: the rest is filled with "no data".
        QCOMPARE(answers.at(0).at(0).value<QVector<double>>(), QVector<double>({812.0, NO_DATA}));
        QCOMPARE(answers.at(0).at(2).toBool(), true);
        QVERIFY(qobject_cast<HgtElevationDataProvider *>(AbstractElevationDataProvider::create(&owner)));
    }
};

QTEST_GUILESS_MAIN(TestHgtElevationDataProvider)
#include "tst_hgtelevationdataprovider.moc"
