#include <QTest>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfmapfileheader.h"
#include "mapsforge/reader/mfreadbuffer.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"

namespace {

const QString SOURCE = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge");
const QString MAPS = testpaths::build(VORDANTHIS_TEST_MAPS);
// The writer's zoom intervals when its options name none: base, minimum, maximum.
const QString DEFAULT_ZOOM_INTERVALS = QStringLiteral("5,0,7,10,8,11,14,12,21");

// The options of NAME.options: one "key=value" a line, "#" starts a comment.
QHash<QString, QString> writerOptions(const QString &name)
{
    QHash<QString, QString> options;
    QFile file(SOURCE + QLatin1Char('/') + name + QStringLiteral(".options"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return options;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const int separator = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || separator < 0)
            continue;
        options.insert(line.left(separator), line.mid(separator + 1));
    }
    return options;
}

QVector<double> numbers(const QString &text)
{
    QVector<double> result;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        result.append(part.toDouble());
    return result;
}

qint64 microdegrees(double degrees)
{
    return qRound64(degrees * 1000000.0);
}

// "key=value" of the tag elements (`tag`, with the attributes `key` and `value`) inside the
// elements named `section` of an XML file in our test data.
QSet<QString> tagsIn(const QString &fileName, const QString &section, const QString &tag, const QString &key,
                     const QString &value)
{
    QSet<QString> tags;
    QFile file(SOURCE + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return tags;
    QXmlStreamReader xml(&file);
    int depth = 0;
    int sectionDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && depth-- == sectionDepth)
            sectionDepth = -1;
        if (!xml.isStartElement())
            continue;
        ++depth;
        if (xml.name() == section)
            sectionDepth = depth;
        else if (sectionDepth >= 0 && xml.name() == tag)
            tags.insert(xml.attributes().value(key) + QLatin1Char('=') + xml.attributes().value(value));
    }
    return tags;
}

// The tags that our tag mapping keeps for POIs ("pois") or ways ("ways").
QSet<QString> mappedTags(const QString &section)
{
    return tagsIn(QStringLiteral("tag-mapping.xml"), section, QStringLiteral("osm-tag"), QStringLiteral("key"),
                  QStringLiteral("value"));
}

// The tags of the nodes ("node") or ways ("way") of NAME.osm.
QSet<QString> osmTags(const QString &name, const QString &element)
{
    return tagsIn(name + QStringLiteral(".osm"), element, QStringLiteral("tag"), QStringLiteral("k"),
                  QStringLiteral("v"));
}

QSet<QString> texts(const QVector<MFTag> &tags)
{
    QSet<QString> result;
    for (const MFTag &tag : tags)
        result.insert(tag.key + QLatin1Char('=') + tag.value);
    return result;
}

} // namespace

// Maps written by the map writer (scripts/make-map.sh) from our own .osm files: the header holds
// what the .osm and the writer options say.
class TestMFMapWriterOutput : public QObject
{
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList options = QDir(SOURCE).entryList({QStringLiteral("*.options")}, QDir::Files, QDir::Name);
        QVERIFY(!options.isEmpty());
        for (const QString &file : options)
            QTest::newRow(qPrintable(file)) << file.chopped(int(strlen(".options")));
    }
    void header()
    {
        QFETCH(QString, name);
        QFile file(MAPS + QStringLiteral("/writer-") + name + QStringLiteral(".map"));
        REQUIRE_INSTALLED(file.exists(), QStringLiteral("%1 of the map writer (osmosis)").arg(file.fileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QHash<QString, QString> options = writerOptions(name);

        MapsforgeWarnings recorder;
        MFReadBuffer buffer(&file);
        MFMapFileHeader header;
        header.readHeader(buffer, file.size());
        QCOMPARE(recorder.take(), QStringList());
        const auto info = header.getMapFileInfo();

        const QVector<double> box = numbers(options.value(QStringLiteral("bbox")));
        QCOMPARE(box.size(), 4);
        QCOMPARE(microdegrees(info->boundingBox.minLatitude), microdegrees(box.at(0)));
        QCOMPARE(microdegrees(info->boundingBox.minLongitude), microdegrees(box.at(1)));
        QCOMPARE(microdegrees(info->boundingBox.maxLatitude), microdegrees(box.at(2)));
        QCOMPARE(microdegrees(info->boundingBox.maxLongitude), microdegrees(box.at(3)));

        if (options.contains(QStringLiteral("map-start-position"))) {
            const QVector<double> start = numbers(options.value(QStringLiteral("map-start-position")));
            QCOMPARE(microdegrees(info->startPosition.latitude), microdegrees(start.at(0)));
            QCOMPARE(microdegrees(info->startPosition.longitude), microdegrees(start.at(1)));
        } else {
            QCOMPARE(info->startPosition, MFLatLong());
        }
        QCOMPARE(info->startZoomLevel, options.value(QStringLiteral("map-start-zoom"), QStringLiteral("0")).toInt());
        QCOMPARE(info->languagesPreference, options.value(QStringLiteral("preferred-languages")));
        QCOMPARE(info->comment, options.value(QStringLiteral("comment")));
        QCOMPARE(info->debugFile, options.value(QStringLiteral("debug-file")) == QLatin1String("true"));
        QVERIFY(info->createdBy.startsWith(QLatin1String("mapsforge-map-writer")));
        QCOMPARE(info->projectionName, QStringLiteral("Mercator"));
        QCOMPARE(info->tilePixelSize, 256);
        QVERIFY(info->fileVersion >= 3 && info->fileVersion <= 5);
        QVERIFY(info->mapDate >= Q_INT64_C(1200000000000));
        QCOMPARE(info->fileSize, file.size());

        // Each interval "base,minimum,maximum" is one sub-file serving its levels.
        const QVector<double> intervals =
            numbers(options.value(QStringLiteral("zoom-interval-conf"), DEFAULT_ZOOM_INTERVALS));
        QCOMPARE(info->numberOfSubFiles, intervals.size() / 3);
        int lowest = 255;
        int highest = 0;
        for (int i = 0; i + 2 < intervals.size(); i += 3) {
            const int base = int(intervals.at(i));
            const int minimum = int(intervals.at(i + 1));
            const int maximum = int(intervals.at(i + 2));
            lowest = qMin(lowest, minimum);
            highest = qMax(highest, maximum);
            for (int zoomLevel = minimum; zoomLevel <= maximum; ++zoomLevel) {
                const auto subFile = header.getSubFileParameter(zoomLevel);
                QVERIFY(subFile);
                QCOMPARE(subFile->baseZoomLevel, base);
                QCOMPARE(subFile->zoomLevelMin, minimum);
                QCOMPARE(subFile->zoomLevelMax, maximum);
                QVERIFY(subFile->startAddress + subFile->subFileSize <= file.size());
            }
        }
        QCOMPARE(info->zoomLevelMin, lowest);
        QCOMPARE(info->zoomLevelMax, highest);

        // The tag tables hold the tags of the .osm that our tag mapping keeps.
        QCOMPARE(texts(info->poiTags), osmTags(name, QStringLiteral("node")) & mappedTags(QStringLiteral("pois")));
        QCOMPARE(texts(info->wayTags), osmTags(name, QStringLiteral("way")) & mappedTags(QStringLiteral("ways")));
        QVERIFY(!info->poiTags.isEmpty());
        QVERIFY(!info->wayTags.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMFMapWriterOutput)
#include "tst_mfmapwriteroutput.moc"
