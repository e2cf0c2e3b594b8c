#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "genericonlinemap/utils.h"

// The shared file and text helpers.
class TestUtils : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(content) == content.size();
    }

    static void encodePolylineValue(QByteArray &encoded, qint64 value)
    {
        quint64 v = value < 0 ? ~(quint64(value) << 1) : quint64(value) << 1;
        while (v >= 0x20) {
            encoded.append(char((0x20 | (v & 0x1f)) + 63));
            v >>= 5;
        }
        encoded.append(char(v + 63));
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void sanitizeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "track 2024"
                               << "track 2024";
        QTest::newRow("run of forbidden characters") << "a<>b"
                                                     << "a b";
        QTest::newRow("each run once") << "a:b/c"
                                       << "a b c";
        QTest::newRow("leading dots") << ".profile"
                                      << " profile";
        QTest::newRow("dots only") << "..."
                                   << " ";
        QTest::newRow("inner dots stay") << "a.b..c"
                                         << "a.b..c";
        QTest::newRow("device name") << "CON"
                                     << " ";
        QTest::newRow("numbered device name") << "LPT3"
                                              << " ";
        QTest::newRow("COM1") << "COM1"
                              << " ";
        QTest::newRow("device names are upper case only") << "con"
                                                          << "con";
        QTest::newRow("device name inside a longer name") << "CONFIG"
                                                          << "CONFIG";
        QTest::newRow("COM without digit") << "COM"
                                           << "COM";
        QTest::newRow("control characters") << QString("a\tb\nc") << "a b c";
        QTest::newRow("a circumflex") << QString::fromUtf8("Ch\xC3\xA2teau") << "Ch teau";
        QTest::newRow("C1 characters") << QString("x") + QChar(0x80) + QChar(0x8B) + "y"
                                       << "x y";
        QTest::newRow("backslash and quotes") << "a\\\"b\"|?*"
                                              << "a b ";
        QTest::newRow("300 characters") << QString(300, 'x') << QString(255, 'x');
    }

    void sanitizeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(::sanitizeFileName(name), expected);
    }

    // Names shown from file names: control and bidirectional characters go, the rest stays.
    void plainNameFromFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QString::fromUtf8("Zürich Nord 2") << QString::fromUtf8("Zürich Nord 2");
        QTest::newRow("line breaks and a tab") << QString("Al\r\npi\tne") << "Alpine";
        QTest::newRow("right-to-left override") << QStringLiteral("\u202Egpj.exe") << "gpj.exe";
        QTest::newRow("marks, embeddings and isolates")
            << QStringLiteral("a\u200E\u200F\u061C\u202A\u202B\u202C\u202Db\u2066\u2067\u2068\u2069") << "ab";
        QTest::newRow("other C0 and C1 characters") << QString("a") + QChar(0x01) + QChar(0x7f) + QChar(0x85) + "b"
                                                    << "ab";
        QTest::newRow("markup stays text") << "<b>bold</b>"
                                           << "<b>bold</b>";
    }

    void plainNameFromFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(::plainNameFromFileName(name), expected);
    }

    void getUniqueFileName()
    {
        const QString dir = m_dir.filePath("unique");
        QVERIFY(QDir().mkpath(dir));
        QCOMPARE(::getUniqueFileName(dir, "track", "gpx"), dir + "/track.gpx");
        QVERIFY(writeFile(dir + "/track.gpx", "1"));
        QCOMPARE(::getUniqueFileName(dir + "/", "track", "gpx"), dir + "/track_0.gpx");
        QVERIFY(writeFile(dir + "/track_0.gpx", "1"));
        QCOMPARE(::getUniqueFileName(dir, " track ", "gpx"), dir + "/track_1.gpx");
        QCOMPARE(::getUniqueFileName(dir, "a<b", "kml"), dir + "/a b.kml");
        QCOMPARE(::getUniqueFileName("C:\\x\\", "t", "gpx"), QStringLiteral("C:\\x\\t.gpx"));
        QCOMPARE(::getUniqueFileName(dir, "<>", "gpx"), dir + "/.gpx");
        QVERIFY(!QFile::exists(dir + "/track_1.gpx"));
    }

    void createRandomId()
    {
        QSet<QString> ids;
        const QRegularExpression form("^[0-9a-f]{40}$");
        for (int i = 0; i < 1000; ++i) {
            const QString id = ::createRandomId();
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 1000);
    }

    void getFileSizeString_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0.00MB";
        QTest::newRow("1.5 MB") << qint64(1572864) << "1.50MB";
        QTest::newRow("just below 1 GB") << qint64(1073741823) << "1024.00MB";
        QTest::newRow("1 GB") << qint64(1073741824) << "1.00GB";
        QTest::newRow("2.5 GB") << qint64(2684354560LL) << "2.50GB";
    }

    void getFileSizeString()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(::getFileSizeString(bytes), text);
    }

    void getDurationString_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("minuteDigits");
        QTest::addColumn<bool>("showMilliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59.9999") << 59.9999 << 2 << false << "00:59";
        QTest::newRow("3600.25 with ms") << 3600.25 << 2 << true << "60:00.250";
        QTest::newRow("three minute digits") << 125.5 << 3 << false << "002:05";
        QTest::newRow("zero") << 0.0 << 2 << true << "00:00.000";
        QTest::newRow("more minutes than digits") << 6000.0 << 2 << false << "100:00";
    }

    void getDurationString()
    {
        QFETCH(double, seconds);
        QFETCH(int, minuteDigits);
        QFETCH(bool, showMilliseconds);
        QFETCH(QString, text);
        QCOMPARE(::getDurationString(seconds, minuteDigits, showMilliseconds), text);
    }

    void getTimeString_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<bool>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("with seconds and ms") << qint64(3723004) << true << true << "01:02:03.004";
        QTest::newRow("ms wins") << qint64(3723004) << false << true << "01:02:03.004";
        QTest::newRow("with seconds") << qint64(3723004) << true << false << "01:02:03";
        QTest::newRow("hours and minutes") << qint64(3723004) << false << false << "01:02";
        QTest::newRow("25 hours") << qint64(90000000) << false << false << "25:00";
        QTest::newRow("25 hours with all") << qint64(90061001) << true << true << "25:01:01.001";
        QTest::newRow("100 hours with seconds") << qint64(360005000) << true << false << "100:00:05";
        QTest::newRow("negative") << qint64(-1000) << true << false << "";
        QTest::newRow("zero") << qint64(0) << false << false << "00:00";
    }

    void getTimeString()
    {
        QFETCH(qint64, ms);
        QFETCH(bool, seconds);
        QFETCH(bool, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(::getTimeString(ms, seconds, milliseconds), text);
        QCOMPARE(::formatDuration(ms, seconds, milliseconds), text);
    }

    void decodeGooglePolyline_data()
    {
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QList<QGeoCoordinate>>("expected");
        // The published example at precision 5 read at precision 6.
        QTest::newRow("published example")
            << QByteArray("_p~iF~ps|U_ulLnnqC_mqNvxq`@")
            << QList<QGeoCoordinate>{QGeoCoordinate(3.85, -12.02), QGeoCoordinate(4.07, -12.095),
                                     QGeoCoordinate(4.3252, -12.6453)};
        QTest::newRow("empty") << QByteArray() << QList<QGeoCoordinate>();
        QTest::newRow("cut inside the longitude")
            << QByteArray("_p~iF~ps|U_ulL") << QList<QGeoCoordinate>{QGeoCoordinate(3.85, -12.02)};
        QTest::newRow("cut inside a value")
            << QByteArray("_p~iF~ps|U_") << QList<QGeoCoordinate>{QGeoCoordinate(3.85, -12.02)};
        QTest::newRow("precision 6 point")
            << QByteArray("_izlhA~rlgdF") << QList<QGeoCoordinate>{QGeoCoordinate(38.5, -120.2)};
    }

    void decodeGooglePolyline()
    {
        QFETCH(QByteArray, encoded);
        QFETCH(QList<QGeoCoordinate>, expected);
        const QList<QGeoCoordinate> points = ::decodeGooglePolyline(encoded);
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < points.size(); ++i) {
            QVERIFY2(qAbs(points.at(i).latitude() - expected.at(i).latitude()) < 1e-9, qPrintable(QString::number(i)));
            QVERIFY2(qAbs(points.at(i).longitude() - expected.at(i).longitude()) < 1e-9,
                     qPrintable(QString::number(i)));
        }
    }

    void decodeGooglePolylineSkipsInvalidPoints()
    {
        // 100 degrees of latitude, then back to 10: the first point is skipped, its delta kept.
        QByteArray encoded;
        encodePolylineValue(encoded, 100000000);
        encodePolylineValue(encoded, 0);
        encodePolylineValue(encoded, -90000000);
        encodePolylineValue(encoded, 5000000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^decodeGooglePolyline: invalid coordinate "));
        const QList<QGeoCoordinate> points = ::decodeGooglePolyline(encoded);
        QCOMPARE(points.size(), 1);
        QVERIFY(qAbs(points.at(0).latitude() - 10.0) < 1e-9);
        QVERIFY(qAbs(points.at(0).longitude() - 5.0) < 1e-9);
    }

    void decodeGooglePolylineKeepsFullPrecision()
    {
        // A long route of small steps ending far from the start: every point exact to the
        // micro-degree (32-bit floats are off by up to a metre here).
        QByteArray encoded;
        encodePolylineValue(encoded, 47123456);
        encodePolylineValue(encoded, 8654321);
        for (int i = 0; i < 10000; ++i) {
            encodePolylineValue(encoded, 1);
            encodePolylineValue(encoded, -3);
        }
        const QList<QGeoCoordinate> points = ::decodeGooglePolyline(encoded);
        QCOMPARE(points.size(), 10001);
        QVERIFY(qAbs(points.first().latitude() - 47.123456) < 1e-9);
        QVERIFY(qAbs(points.first().longitude() - 8.654321) < 1e-9);
        QVERIFY(qAbs(points.last().latitude() - 47.133456) < 1e-9);
        QVERIFY(qAbs(points.last().longitude() - 8.624321) < 1e-9);
    }

    void getMimeTypeForFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("gpx") << "TRACK.GPX"
                             << "application/gpx+xml";
        QTest::newRow("png") << "a.png"
                             << "image/png";
        QTest::newRow("text") << "notes.txt"
                              << "text/plain";
    }

    void getMimeTypeForFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QCOMPARE(::getMimeTypeForFile(file, "application/x-default"), type);
    }

    void copyFile()
    {
        const QString source = m_dir.filePath("source.bin");
        QByteArray content(2500000, Qt::Uninitialized);
        for (int i = 0; i < content.size(); ++i)
            content[i] = char(i * 7);
        QVERIFY(writeFile(source, content));
        const QString target = m_dir.filePath("target.bin");
        QVERIFY(writeFile(target, "old and longer content than nothing"));
        QVERIFY(::copyFile(source, target));
        QCOMPARE(readAll(target), content);
    }

    void copyFileMissingSourceKeepsTheTarget()
    {
        const QString target = m_dir.filePath("kept.bin");
        QVERIFY(writeFile(target, "keep me"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^copyFile: cannot open source "));
        QVERIFY(!::copyFile(m_dir.filePath("missing.bin"), target));
        QCOMPARE(readAll(target), QByteArray("keep me"));
        const QString absent = m_dir.filePath("absent.bin");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^copyFile: cannot open source "));
        QVERIFY(!::copyFile(m_dir.filePath("missing.bin"), absent));
        QVERIFY(!QFile::exists(absent));
    }

    void copyFileIntoAMissingFolderFails()
    {
        const QString source = m_dir.filePath("small.bin");
        QVERIFY(writeFile(source, "x"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^copyFile: .*t\\.bin: cannot be created: "));
        QVERIFY(!::copyFile(source, m_dir.filePath("no/such/folder/t.bin")));
    }

    void readFiles()
    {
        const QString path = m_dir.filePath("text.txt");
        QVERIFY(writeFile(path, QByteArray("Gr\xC3\xBC\xC3\x9F"
                                           "e\0after",
                                           14)));
        QCOMPARE(::readFileToByteArray(path).size(), 14);
        QCOMPARE(::readFileToString(path), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                             "e"));

        const QString empty = m_dir.filePath("empty.txt");
        QVERIFY(writeFile(empty, QByteArray()));
        QVERIFY(!::readFileToByteArray(empty).isNull());
        QVERIFY(::readFileToByteArray(empty).isEmpty());
        QVERIFY(!::readFileToString(empty).isNull());

        QVERIFY(::readFileToByteArray(m_dir.filePath("missing")).isNull());
        QVERIFY(::readFileToString(m_dir.filePath("missing")).isNull());
    }

    // A file whose modification time lies in the past: the creation time is its birth time
    // where the file system keeps one (then after the past time), else that modification time.
    void fileCreationTime()
    {
        const QString path = m_dir.filePath("dated.bin");
        const QDateTime beforeWriting = QDateTime::currentDateTimeUtc().addSecs(-2);
        QVERIFY(writeFile(path, "x"));
        const QDateTime past(QDate(2019, 5, 4), QTime(3, 2, 1), Qt::UTC);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        const QDateTime created = ::getFileCreationTime(path);
        QVERIFY(created.isValid());
        if (QFileInfo(path).birthTime().isValid())
            QVERIFY(created >= beforeWriting);
        else
            QCOMPARE(created, past);
        QCOMPARE(::getFileCreationTime(QFileInfo(path)), created);
        QVERIFY(!::getFileCreationTime(m_dir.filePath("missing")).isValid());
    }

    // "<dir>" stands for the temporary folder, which holds "styles/a.xml" and the link
    // "styles/out" to the folder above it.
    void isPathInsideFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        QTest::newRow("equal paths") << "<dir>/styles"
                                     << "<dir>/styles" << true;
        QTest::newRow("file inside") << "<dir>/styles/a.xml"
                                     << "<dir>/styles" << true;
        QTest::newRow("folder with a trailing slash") << "<dir>/styles/a.xml"
                                                      << "<dir>/styles/" << true;
        QTest::newRow("sibling with a common prefix") << "<dir>/styles2/a.xml"
                                                      << "<dir>/styles" << false;
        QTest::newRow("dot-dot out") << "<dir>/styles/../a.xml"
                                     << "<dir>/styles" << false;
        QTest::newRow("dot-dot staying inside") << "<dir>/styles/x/../a.xml"
                                                << "<dir>/styles" << true;
        QTest::newRow("dot-dot in the folder") << "<dir>/styles/a.xml"
                                               << "<dir>/other/../styles" << true;
        QTest::newRow("symbolic link out") << "<dir>/styles/out/b.xml"
                                           << "<dir>/styles" << false;
        QTest::newRow("symbolic link as the folder") << "<dir>/b.xml"
                                                     << "<dir>/styles/out" << true;
        QTest::newRow("path that does not exist yet") << "<dir>/styles/new/b.xml"
                                                      << "<dir>/styles" << true;
        QTest::newRow("parent of the folder") << "<dir>"
                                              << "<dir>/styles" << false;
        QTest::newRow("everything is inside the root") << "<dir>/styles/a.xml"
                                                       << "/" << true;
        QTest::newRow("resource inside") << ":/osmarender/symbols/a.svg"
                                         << ":/osmarender" << true;
        QTest::newRow("resource equal") << ":/osmarender/"
                                        << ":/osmarender" << true;
        QTest::newRow("resource dot-dot out") << ":/osmarender/../x.svg"
                                              << ":/osmarender" << false;
        QTest::newRow("resource dot-dot past the root") << ":/osmarender/../../x.svg"
                                                        << ":/" << false;
        QTest::newRow("resource sibling") << ":/osmarender2/a.svg"
                                          << ":/osmarender" << false;
        QTest::newRow("resource against a file folder") << ":/osmarender/a.svg"
                                                        << "<dir>" << false;
        QTest::newRow("file against a resource folder") << "<dir>/a.svg"
                                                        << ":/" << false;
        QTest::newRow("empty path") << ""
                                    << "<dir>" << false;
        QTest::newRow("empty folder") << "<dir>/a.xml"
                                      << "" << false;
    }
    void isPathInsideFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        QVERIFY(QDir().mkpath(m_dir.filePath("styles")));
        QVERIFY(writeFile(m_dir.filePath("styles/a.xml"), "<rendertheme/>"));
        const QString link = m_dir.filePath("styles/out");
        QVERIFY(QFileInfo(link).isSymLink() || QFile::link(m_dir.path(), link));
        path.replace("<dir>", m_dir.path());
        folder.replace("<dir>", m_dir.path());
        QCOMPARE(::isPathInsideFolder(path, folder), inside);
    }
};

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
