#include <QTest>

#include <QLoggingCategory>
#include <QTemporaryDir>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapscalibration.h"
#include "support/categoryrecorder.h"

namespace {

const char CATEGORY[] = "vordanthis.genericonlinemap.rastermaps";

// One line per layer: level, layers flag, name, chunks, size, bounds and points, as the parser
// filled them; the map's name first.
QString dump(const OruxmapsCalibration *calibration)
{
    if (!calibration)
        return QStringLiteral("null");
    QStringList lines{QStringLiteral("map '%1'").arg(calibration->mapName)};
    for (const OruxmapsMapLayer &layer : calibration->layers) {
        const OruxmapsMapChunks &c = layer.chunks;
        QStringList points;
        for (const OruxmapsCalibrationPoint &p : layer.calibrationPoints)
            points.append(QStringLiteral("%1(%2,%3)").arg(p.corner).arg(p.longitude).arg(p.latitude));
        lines.append(QStringLiteral("L%1 %2 '%3' chunks %4x%5 '%6' '%7' %8x%9 '%10' size %11x%12 "
                                    "lat %13..%14 lon %15..%16 points %17")
                         .arg(layer.layerLevel)
                         .arg(layer.layers ? QStringLiteral("true") : QStringLiteral("false"))
                         .arg(layer.name)
                         .arg(c.xMax)
                         .arg(c.yMax)
                         .arg(c.datum, c.projection)
                         .arg(c.imgWidth)
                         .arg(c.imgHeight)
                         .arg(c.fileName)
                         .arg(layer.width)
                         .arg(layer.height)
                         .arg(layer.minLat)
                         .arg(layer.maxLat)
                         .arg(layer.minLon)
                         .arg(layer.maxLon)
                         .arg(points.join(QLatin1Char(' '))));
    }
    return lines.join(QLatin1Char('\n'));
}

// A layer-level OruxTracker with every element the parser reads.
QString layerXml(int level, const QString &name, const QString &extra = QString())
{
    return QStringLiteral("<OruxTracker versionCode=\"2.1\"><MapCalibration layers=\"false\" layerLevel=\"%1\">"
                          "<MapName><![CDATA[%2]]></MapName>"
                          "<MapChunks xMax=\"4\" yMax=\"3\" datum=\"WGS 84\" projection=\"UTM,32\" img_height=\"128\" "
                          "img_width=\"256\" file_name=\"%2\"/>"
                          "<MapDimensions height=\"384\" width=\"1024\"/>"
                          "<MapBounds minLat=\"48.5\" maxLat=\"48.75\" minLon=\"9.25\" maxLon=\"9.5\"/>"
                          "<CalibrationPoints><CalibrationPoint corner=\"TL\" lon=\"9.25\" lat=\"48.75\"/>"
                          "<CalibrationPoint corner=\"BR\" lon=\"9.5\" lat=\"48.5\"/></CalibrationPoints>%3"
                          "</MapCalibration></OruxTracker>")
        .arg(level)
        .arg(name, extra);
}

QString mapXml(const QString &inner, const QString &name = QStringLiteral("Alb"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<OruxTracker xmlns=\"http://oruxtracker.com/app/res/calibration\" versionCode=\"3.0\">"
                          "<MapCalibration layers=\"true\" layerLevel=\"0\"><MapName>%1</MapName>%2"
                          "</MapCalibration></OruxTracker>\n")
        .arg(name, inner);
}

const QString FULL_12 = QStringLiteral("L12 false 'Alb 12' chunks 4x3 'WGS 84' 'UTM,32' 256x128 'Alb 12' size 1024x384 "
                                       "lat 48.5..48.75 lon 9.25..9.5 points TL(9.25,48.75) BR(9.5,48.5)");
const QString FULL_14 = QString(FULL_12)
                            .replace(QStringLiteral("L12"), QStringLiteral("L14"))
                            .replace(QStringLiteral("Alb 12"), QStringLiteral("Alb 14"));

} // namespace

// The calibration file parser: the tree it expects, its level counter, partial results after
// an XML error, the ceilings on size and counts, and its debug lines.
class TestOruxmapsCalibration : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("map%1.xml").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.genericonlinemap.rastermaps.debug=true"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("debug");

        const QString depth1 = QStringLiteral("debug: Depth 1: true 0");
        QTest::newRow("two layers in file order, the outer name")
            << mapXml(layerXml(12, QStringLiteral("Alb 12")) + layerXml(14, QStringLiteral("Alb 14")))
            << QStringLiteral("map 'Alb'\n") + FULL_12 + QLatin1Char('\n') + FULL_14 << QStringList{depth1};
        QTest::newRow("two layers of one level are both kept")
            << mapXml(layerXml(12, QStringLiteral("Alb 12")) + layerXml(12, QStringLiteral("Alb 12")))
            << QStringLiteral("map 'Alb'\n") + FULL_12 + QLatin1Char('\n') + FULL_12 << QStringList{depth1};
        QTest::newRow("without points and dimensions: no points, size -1")
            << mapXml(QStringLiteral("<OruxTracker><MapCalibration layers=\"true\" layerLevel=\"9\"/></OruxTracker>"))
            << QStringLiteral("map 'Alb'\nL9 true '' chunks 0x0 '' '' 0x0 '' size -1x-1 lat 0..0 lon 0..0 points ")
            << QStringList{depth1};
        QTest::newRow("layers=\"True\" counts as false")
            << mapXml(QStringLiteral("<OruxTracker><MapCalibration layers=\"True\" layerLevel=\"3\"/></OruxTracker>"))
            << QStringLiteral("map 'Alb'\nL3 false '' chunks 0x0 '' '' 0x0 '' size -1x-1 lat 0..0 lon 0..0 points ")
            << QStringList{depth1};
        QTest::newRow("missing and non-numeric attributes give 0 or an empty text")
            << mapXml(QStringLiteral("<OruxTracker><MapCalibration layerLevel=\"12a\"/>"
                                     "<MapChunks xMax=\"0x10\" yMax=\"3 rows\" img_width=\"1.5\"/>"
                                     "<MapDimensions width=\"512\" height=\"-\"/>"
                                     "<MapBounds minLat=\"48,5\" maxLat=\"4.85e1\"/>"
                                     "<CalibrationPoints><CalibrationPoint lon=\"x\"/></CalibrationPoints>"
                                     "</OruxTracker>"))
            << QStringLiteral("map 'Alb'\nL0 false '' chunks 0x0 '' '' 0x0 '' size 512x0 lat 0..48.5 lon 0..0 "
                              "points (0,0)")
            << QStringList{depth1};
        QTest::newRow("attribute names are case-sensitive, element prefixes ignored")
            << QStringLiteral("<o:OruxTracker xmlns:o=\"urn:o\"><o:MapCalibration><o:MapName>P</o:MapName>"
                              "<o:OruxTracker><o:MapCalibration LayerLevel=\"5\" layers=\"true\"/>"
                              "<o:MapDimensions Width=\"7\" height=\"8\"/></o:OruxTracker>"
                              "</o:MapCalibration></o:OruxTracker>")
            << QStringLiteral("map 'P'\nL0 true '' chunks 0x0 '' '' 0x0 '' size 0x8 lat 0..0 lon 0..0 points ")
            << QStringList{QStringLiteral("debug: Depth 1: false 0")};
        QTest::newRow("a CalibrationPoint outside CalibrationPoints is skipped")
            << mapXml(QStringLiteral("<OruxTracker><CalibrationPoint corner=\"TL\" lon=\"1\" lat=\"2\"/>"
                                     "<CalibrationPoints><CalibrationPoint corner=\"BR\" lon=\"3\" lat=\"4\"/>"
                                     "</CalibrationPoints><CalibrationPoint corner=\"BL\" lon=\"5\" lat=\"6\"/>"
                                     "</OruxTracker>"))
            << QStringLiteral("map 'Alb'\nL0 false '' chunks 0x0 '' '' 0x0 '' size -1x-1 lat 0..0 lon 0..0 "
                              "points BR(3,4)")
            << QStringList{depth1};
        QTest::newRow("other elements between the levels do not count")
            << mapXml(QStringLiteral("<Extra><Deeper>") + layerXml(12, QStringLiteral("Alb 12"))
                      + QStringLiteral("</Deeper></Extra>"))
            << QStringLiteral("map 'Alb'\n") + FULL_12 << QStringList{depth1};
        QTest::newRow("cut off after the first layer: that layer")
            << mapXml(layerXml(12, QStringLiteral("Alb 12")) + layerXml(14, QStringLiteral("Alb 14")))
                   .section(QStringLiteral("<OruxTracker versionCode=\"2.1\">"), 0, 1)
            << QStringLiteral("map 'Alb'\n") + FULL_12 << QStringList{depth1};
        QTest::newRow("an element inside MapName ends reading, completed layers stay")
            << mapXml(layerXml(12, QStringLiteral("Alb 12"))
                      + QStringLiteral("<OruxTracker><MapCalibration layerLevel=\"14\"><MapName>A<b/></MapName>"
                                       "</MapCalibration></OruxTracker>"))
            << QStringLiteral("map 'Alb'\n") + FULL_12 << QStringList{depth1};
        // Qt stops expanding entities after a few thousand characters.
        QTest::newRow("an entity that expands beyond the limit ends reading")
            << mapXml(layerXml(12, QStringLiteral("Alb 12"))
                      + QStringLiteral("<OruxTracker><MapName>&d;</MapName></OruxTracker>"))
                   .replace(QStringLiteral("?>\n"),
                            QStringLiteral("?>\n<!DOCTYPE OruxTracker [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                           "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"))
            << QStringLiteral("map 'Alb'\n") + FULL_12 << QStringList{depth1};
        QTest::newRow("a mismatched end tag ends reading")
            << mapXml(layerXml(12, QStringLiteral("Alb 12")) + QStringLiteral("<OruxTracker></Oruxtracker>"))
            << QStringLiteral("map 'Alb'\n") + FULL_12 << QStringList{depth1};
        QTest::newRow("a layer directly under the outer MapCalibration: null")
            << mapXml(QStringLiteral("<MapChunks xMax=\"1\"/><MapDimensions width=\"1\"/><MapBounds minLat=\"1\"/>"
                                     "<CalibrationPoints><CalibrationPoint lat=\"1\"/></CalibrationPoints>"))
            << QStringLiteral("null")
            << QStringList{depth1, QStringLiteral("debug: Depth 1 MapChunks"),
                           QStringLiteral("debug: Depth 1 MapDimensions"), QStringLiteral("debug: Depth 1 MapBounds"),
                           QStringLiteral("debug: Depth 1 CalibrationPoints")};
        // The counter is raised by every start tag of OruxTracker: the end of an inner one
        // completes the layer around it, and the elements after it at level 2 are skipped.
        QTest::newRow("an OruxTracker inside a layer completes it early")
            << mapXml(QStringLiteral("<OruxTracker><MapCalibration layerLevel=\"7\"/><OruxTracker/>"
                                     "<MapName>late</MapName></OruxTracker>"))
            << QStringLiteral("map 'Alb'\nL7 false '' chunks 0x0 '' '' 0x0 '' size -1x-1 lat 0..0 lon 0..0 points ")
            << QStringList{depth1};
        QTest::newRow("an empty file: null") << QString() << QStringLiteral("null") << QStringList();
        QTest::newRow("not XML: null") << QStringLiteral("PK\x03\x04 zip") << QStringLiteral("null") << QStringList();
    }

    void parse()
    {
        QFETCH(QString, xml);
        QFETCH(QString, expected);
        QFETCH(QStringList, debug);
        const QString path = write(xml.toUtf8());
        CategoryRecorder recorder(CATEGORY);
        const auto calibration = OruxmapsCalibration::parseCalibrationFile(path);
        QCOMPARE(dump(calibration.get()), expected);
        QCOMPARE(recorder.messages(), debug);
        if (calibration) {
            for (const OruxmapsMapLayer &layer : calibration->layers) {
                QVERIFY(!layer.projectionHandle);
                QVERIFY(layer.flipY);
                QVERIFY(!layer.drawable);
            }
        }
    }

    void missingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.xml"));
        CategoryRecorder recorder(CATEGORY);
        QVERIFY(!OruxmapsCalibration::parseCalibrationFile(path));
        QCOMPARE(recorder.messages(), QStringList{QStringLiteral("debug: Error opening file: ") + path});
    }

    // Layers beyond the ceiling end reading as an XML error would; points beyond it are skipped.
    void ceilings()
    {
        QString points;
        for (int i = 0; i < OruxmapsCalibration::MAX_CALIBRATION_POINTS + 10; ++i)
            points += QStringLiteral("<CalibrationPoint corner=\"P%1\" lon=\"%1\" lat=\"1\"/>").arg(i);
        QString layers;
        for (int i = 0; i < OruxmapsCalibration::MAX_LAYERS + 3; ++i) {
            layers += QStringLiteral("<OruxTracker><MapCalibration layerLevel=\"%1\"/>%2</OruxTracker>")
                          .arg(i)
                          .arg(i == 0 ? QStringLiteral("<CalibrationPoints>") + points
                                            + QStringLiteral("</CalibrationPoints>")
                                      : QString());
        }
        const QString path = write(mapXml(layers).toUtf8());
        CategoryRecorder recorder(CATEGORY);
        const auto calibration = OruxmapsCalibration::parseCalibrationFile(path);
        QVERIFY(calibration);
        QCOMPARE(calibration->layers.size(), OruxmapsCalibration::MAX_LAYERS);
        QCOMPARE(calibration->layers.constLast().layerLevel, OruxmapsCalibration::MAX_LAYERS - 1);
        QCOMPARE(calibration->layers.constFirst().calibrationPoints.size(),
                 OruxmapsCalibration::MAX_CALIBRATION_POINTS);
        QCOMPARE(calibration->layers.constFirst().calibrationPoints.constLast().corner,
                 QStringLiteral("P%1").arg(OruxmapsCalibration::MAX_CALIBRATION_POINTS - 1));
        QCOMPARE(calibration->mapName, QStringLiteral("Alb"));
        QCOMPARE(recorder.messages(), (QStringList{QStringLiteral("debug: Depth 1: true 0"),
                                                   QStringLiteral("debug: Calibration points beyond 256 skipped"),
                                                   QStringLiteral("debug: Reading stops after 256 layers: ") + path}));
    }

    // A file beyond the size limit is not read at all.
    void sizeLimit()
    {
        QByteArray large = mapXml(layerXml(12, QStringLiteral("Alb 12"))).toUtf8();
        large.append(QByteArray(int(OruxmapsCalibration::MAX_FILE_SIZE) - large.size() + 1, ' '));
        const QString largePath = write(large);
        CategoryRecorder recorder(CATEGORY);
        QVERIFY(!OruxmapsCalibration::parseCalibrationFile(largePath));
        QCOMPARE(recorder.messages(),
                 QStringList{QStringLiteral("debug: Calibration file larger than 4194304 bytes: ") + largePath});
        large.chop(1);
        QVERIFY(OruxmapsCalibration::parseCalibrationFile(write(large)));
    }

    // A tag of 40000 attributes, which would cost the XML reader seconds, refuses the file.
    void tagLimit()
    {
        QString attributes;
        for (int i = 0; i < 40000; ++i)
            attributes += QStringLiteral(" a%1=\"1\"").arg(i);
        const QString path = write(
            mapXml(QStringLiteral("<OruxTracker><MapCalibration layerLevel=\"1\"%1/></OruxTracker>").arg(attributes))
                .toUtf8());
        CategoryRecorder recorder(CATEGORY);
        QVERIFY(!OruxmapsCalibration::parseCalibrationFile(path));
        QCOMPARE(recorder.messages().constLast(),
                 QStringLiteral("debug: Calibration file refused, a tag is longer than 65536 bytes: ") + path);
    }
};

QTEST_GUILESS_MAIN(TestOruxmapsCalibration)
#include "tst_oruxmapscalibration.moc"
