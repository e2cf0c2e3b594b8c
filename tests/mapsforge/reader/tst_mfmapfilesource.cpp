#include <QTest>
#include <QXmlStreamAttributes>

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mapfiletestsupport.h"
#include "mapsforge/reader/mfmapfileheader.h"
#include "mapsforge/reader/mfreadbuffer.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"

using namespace MapFileTest;

namespace {

const QString SOURCE = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge");
const QString MAPS = testpaths::build(VORDANTHIS_TEST_MAPS);
// The language the maps are read in.
const QString LANGUAGE = QStringLiteral("en");

struct OsmElement {
    QVector<qint64> nodeIds; // ways only
    double latitude = 0;     // nodes only
    double longitude = 0;
    QHash<QString, QString> tags;
};

struct OsmData {
    QHash<qint64, OsmElement> nodes;
    QVector<OsmElement> ways;
};

OsmData readOsm(const QString &path)
{
    OsmData data;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return data;
    QXmlStreamReader xml(&file);
    OsmElement *current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("node")) {
            OsmElement &node = data.nodes[attributes.value("id").toLongLong()];
            node.latitude = attributes.value("lat").toDouble();
            node.longitude = attributes.value("lon").toDouble();
            current = &node;
        } else if (xml.name() == QLatin1String("way")) {
            data.ways.append(OsmElement());
            current = &data.ways.last();
        } else if (xml.name() == QLatin1String("nd") && current) {
            current->nodeIds.append(attributes.value("ref").toLongLong());
        } else if (xml.name() == QLatin1String("tag") && current) {
            current->tags.insert(attributes.value("k").toString(), attributes.value("v").toString());
        }
    }
    return data;
}

// "key=value" of the tags a tag mapping keeps in its "pois" or "ways" section.
QSet<QString> mappedTags(const QString &path, const QString &section)
{
    QSet<QString> tags;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tags;
    QXmlStreamReader xml(&file);
    bool inSection = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == section)
            inSection = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == section)
            inSection = true;
        else if (inSection && xml.name() == QLatin1String("osm-tag"))
            tags.insert(xml.attributes().value("key") + QLatin1Char('=') + xml.attributes().value("value"));
    }
    return tags;
}

// The options of a writer options file: "key=value" a line, "#" starts a comment.
QHash<QString, QString> options(const QString &path)
{
    QHash<QString, QString> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const int separator = line.indexOf(QLatin1Char('='));
        if (!line.startsWith(QLatin1Char('#')) && separator > 0)
            result.insert(line.left(separator), line.mid(separator + 1));
    }
    return result;
}

QSet<QString> texts(const QVector<MFTag> &tags)
{
    QSet<QString> result;
    for (const MFTag &tag : tags)
        result.insert(tag.key + QLatin1Char('=') + tag.value);
    return result;
}

// The tags a record of the map carries for an OSM element: the mapped ones, then the fields the
// format keeps apart (the name in the reading language where the writer kept it).
QSet<QString> expectedTags(const OsmElement &element, const QSet<QString> &mapped, const QStringList &languages,
                           const QStringList &fieldKeys)
{
    QSet<QString> result;
    for (auto it = element.tags.constBegin(); it != element.tags.constEnd(); ++it) {
        const QString text = it.key() + QLatin1Char('=') + it.value();
        if (mapped.contains(text))
            result.insert(text);
    }
    if (element.tags.contains(QStringLiteral("name"))) {
        const QString localized = QStringLiteral("name:") + LANGUAGE;
        const bool translated = languages.contains(LANGUAGE) && element.tags.contains(localized);
        result.insert(QStringLiteral("name=") + element.tags.value(translated ? localized : QStringLiteral("name")));
    }
    for (const QString &key : fieldKeys) {
        if (element.tags.contains(key))
            result.insert(key + QLatin1Char('=') + element.tags.value(key));
    }
    return result;
}

struct Fixture {
    QString map;
    QString osm;
    QString mapping;
    QStringList languages;
};

} // namespace

Q_DECLARE_METATYPE(Fixture)

// Maps that the map writer made from our own .osm files, read back: every POI the tag mapping
// keeps appears once at its position with its tags, every named way in each base tile that holds
// one of its nodes, names in the reading language, and nothing is reported as damaged.
class TestMFMapFileSource : public QObject
{
    Q_OBJECT

private slots:
    void againstSource_data()
    {
        QTest::addColumn<Fixture>("fixture");
        for (const char *name : {"town", "lake"}) {
            const QHash<QString, QString> writer =
                options(SOURCE + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".options"));
            QTest::newRow(name) << Fixture{
                MAPS + QStringLiteral("/writer-") + QLatin1String(name) + QStringLiteral(".map"),
                SOURCE + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".osm"),
                SOURCE + QLatin1Char('/') + writer.value(QStringLiteral("tag-conf-file")),
                writer.value(QStringLiteral("preferred-languages")).split(QLatin1Char(','), Qt::SkipEmptyParts)};
        }
        QTest::newRow("dense town") << Fixture{MAPS + QStringLiteral("/dense-town.map"),
                                               MAPS + QStringLiteral("/dense-town.osm"),
                                               SOURCE + QStringLiteral("/dense-town-mapping.xml"),
                                               {QStringLiteral("de"), QStringLiteral("en")}};
    }

    void againstSource()
    {
        QFETCH(Fixture, fixture);
        REQUIRE_INSTALLED(QFile::exists(fixture.map),
                          QStringLiteral("%1 of the map writer (osmosis)").arg(fixture.map));
        const OsmData osm = readOsm(fixture.osm);
        QVERIFY(!osm.nodes.isEmpty());
        const QSet<QString> poiTags = mappedTags(fixture.mapping, QStringLiteral("pois"));
        const QSet<QString> wayTags = mappedTags(fixture.mapping, QStringLiteral("ways"));
        QVERIFY(!poiTags.isEmpty() && !wayTags.isEmpty());

        // The sub-file of the highest zoom levels holds every record the writer kept.
        QFile file(fixture.map);
        QVERIFY(file.open(QIODevice::ReadOnly));
        MFReadBuffer buffer(&file);
        MFMapFileHeader header;
        header.readHeader(buffer, file.size());
        const auto subFile = header.getSubFileParameter(header.getZoomLevelMaximum());
        QVERIFY(subFile);
        const int base = subFile->baseZoomLevel;
        const int top = subFile->zoomLevelMax;
        const int shift = top - base;

        const QSharedPointer<MFMapFile> map = openMap(fixture.map, LANGUAGE);
        QVERIFY(map);
        MapsforgeWarnings recorder;
        // Each base tile read at the sub-file's highest zoom level: every row of its zoom table.
        QHash<QPair<qint64, qint64>, QSharedPointer<MFMapReadResult>> tiles;
        QVector<MFRecordPointer<MFPointOfInterest>> pois;
        for (qint64 x = subFile->boundaryTileLeft; x <= subFile->boundaryTileRight; ++x) {
            for (qint64 y = subFile->boundaryTileTop; y <= subFile->boundaryTileBottom; ++y) {
                const MFTile upperLeft(int(x << shift), int(y << shift), top, 256);
                const MFTile lowerRight(int(((x + 1) << shift) - 1), int(((y + 1) << shift) - 1), top, 256);
                const auto result = map->readMapData(upperLeft, lowerRight);
                QVERIFY(result);
                tiles.insert({x, y}, result);
                pois += result->pois;
            }
        }
        QCOMPARE(recorder.take(), QStringList());

        int keptPois = 0;
        for (const OsmElement &node : osm.nodes) {
            const QSet<QString> expected = expectedTags(node, poiTags, fixture.languages,
                                                        {QStringLiteral("addr:housenumber"), QStringLiteral("ele")});
            // The writer keeps a node with a mapped tag, and an address node (a house number
            // alone), which becomes a POI without tags.
            bool kept = node.tags.contains(QStringLiteral("addr:housenumber"));
            for (const QString &text : expected)
                kept = kept || poiTags.contains(text);
            if (!kept)
                continue;
            ++keptPois;
            int found = 0;
            for (const auto &poi : qAsConst(pois)) {
                if (qAbs(poi->position.latitude - node.latitude) <= 1e-6
                    && qAbs(poi->position.longitude - node.longitude) <= 1e-6 && texts(poi->tags) == expected)
                    ++found;
            }
            QVERIFY2(found == 1, qPrintable(QStringLiteral("%1 found %2 times")
                                                .arg(QStringList(expected.values()).join(QLatin1Char(',')))
                                                .arg(found)));
        }
        QVERIFY(keptPois > 0);
        QCOMPARE(pois.size(), keptPois);

        int namedWays = 0;
        for (const OsmElement &way : osm.ways) {
            if (!way.tags.contains(QStringLiteral("name")))
                continue;
            const QSet<QString> expected = expectedTags(way, wayTags, fixture.languages,
                                                        {QStringLiteral("addr:housenumber"), QStringLiteral("ref")});
            QSet<QPair<qint64, qint64>> crossed;
            for (const qint64 id : way.nodeIds) {
                const OsmElement &node = osm.nodes.value(id);
                crossed.insert({MFMercatorProjection::longitudeToTileX(node.longitude, base),
                                MFMercatorProjection::latitudeToTileY(node.latitude, base)});
            }
            ++namedWays;
            for (const auto &tile : qAsConst(crossed)) {
                const auto result = tiles.value(tile);
                QVERIFY(result);
                bool found = false;
                for (const auto &record : result->ways)
                    found = found || texts(record->tags) == expected;
                QVERIFY2(found,
                         qPrintable(way.tags.value(QStringLiteral("name")) + QStringLiteral(" missing in ")
                                    + QString::number(tile.first) + QLatin1Char('/') + QString::number(tile.second)));
            }
        }
        QVERIFY(namedWays > 0);
    }

    // The dense town reads without a warning at every base zoom level, tile by tile.
    void denseTownReadsCleanly()
    {
        const QString path = MAPS + QStringLiteral("/dense-town.map");
        REQUIRE_INSTALLED(QFile::exists(path), QStringLiteral("%1 of the map writer (osmosis)").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        MFReadBuffer buffer(&file);
        MFMapFileHeader header;
        MapsforgeWarnings recorder;
        header.readHeader(buffer, file.size());
        const QSharedPointer<MFMapFile> map = openMap(path, LANGUAGE);
        QVERIFY(map);
        int records = 0;
        for (int zoomLevel = header.getZoomLevelMinimum(); zoomLevel <= header.getZoomLevelMaximum(); ++zoomLevel) {
            const auto subFile = header.getSubFileParameter(zoomLevel);
            QVERIFY(subFile);
            if (zoomLevel != subFile->baseZoomLevel)
                continue;
            for (qint64 x = subFile->boundaryTileLeft; x <= subFile->boundaryTileRight; ++x) {
                for (qint64 y = subFile->boundaryTileTop; y <= subFile->boundaryTileBottom; ++y) {
                    for (const auto selector : {MFReadSelector::SELECT_ALL, MFReadSelector::SELECT_LABELS}) {
                        const auto result = map->readMapData(MFTile(int(x), int(y), zoomLevel, 256),
                                                             MFTile(int(x), int(y), zoomLevel, 256), selector);
                        QVERIFY(result);
                        records += result->pois.size() + result->ways.size();
                    }
                }
            }
        }
        QCOMPARE(recorder.take(), QStringList());
        QVERIFY(records > 1000);

        // The centre's zoom-16 tile is as dense as an old town centre.
        const MFLatLong centre = map->startPosition();
        const MFTile tile(MFMercatorProjection::longitudeToTileX(centre.longitude, 16),
                          MFMercatorProjection::latitudeToTileY(centre.latitude, 16), 16, 256);
        const auto result = map->readMapData(tile);
        int buildings = 0;
        int streets = 0;
        int namedPois = 0;
        for (const auto &way : result->ways) {
            buildings += !tagValue(way->tags, QStringLiteral("building")).isNull();
            streets += !tagValue(way->tags, QStringLiteral("highway")).isNull();
        }
        for (const auto &poi : result->pois)
            namedPois += !tagValue(poi->tags, QStringLiteral("name")).isNull();
        QVERIFY2(buildings >= 200, qPrintable(QString::number(buildings)));
        QVERIFY2(streets >= 24, qPrintable(QString::number(streets)));
        QVERIFY2(namedPois >= 24, qPrintable(QString::number(namedPois)));
        QCOMPARE(recorder.take(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMFMapFileSource)
#include "tst_mfmapfilesource.moc"
