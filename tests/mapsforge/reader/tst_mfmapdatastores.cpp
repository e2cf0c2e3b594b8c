#include <QLoggingCategory>
#include <QTest>

#include <QMetaEnum>

#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mapfiletestsupport.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/reader/mfmultimapdatastore.h"

using namespace MapFileTest;

namespace {

// A store that answers every read with its own records (or null), for the combining rules.
class FixedStore : public MFMapDataStore
{
public:
    FixedStore(const MFBoundingBox &box, qint64 timestamp, QSharedPointer<MFMapReadResult> answer)
        : box(box)
        , timestamp(timestamp)
        , answer(std::move(answer))
    {
    }

    MFBoundingBox boundingBox() const override { return box; }
    void close() override { ++closed; }
    qint64 getDataTimestamp(const MFTile &) const override { return timestamp; }
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &) override { return answer; }
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &) override { return answer; }
    MFLatLong startPosition() const override { return box.getCenterPoint(); }
    int startZoomLevel() const override { return 7; }
    bool supportsTile(const MFTile &tile) const override { return tile.getBoundingBox().intersects(box); }

    MFBoundingBox box;
    qint64 timestamp;
    QSharedPointer<MFMapReadResult> answer;
    int closed = 0;
};

QSharedPointer<MFMapReadResult> resultOf(const QStringList &poiNames)
{
    auto result = QSharedPointer<MFMapReadResult>::create();
    for (const QString &name : poiNames)
        result->pois.append(
            QSharedPointer<MFPointOfInterest>::create(5, QVector<MFTag>{MFTag("name", name)}, MFLatLong(48.21, 16.37)));
    return result;
}

const MFTile OVERLAP_TILE(8937, 5680, 14, 256);
const MFTile FAR_TILE(0, 0, 14, 256);

} // namespace

// Map data stores: localized names, merging of results, and several stores read as one under
// each data policy.
class TestMFMapDataStores : public QObject
{
    Q_OBJECT

private slots:
    void extract_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        const QString wien = QStringLiteral("Wien\rde\bWien\ren\bVienna");
        QTest::newRow("exact code, other case") << wien << "EN"
                                                << "Vienna";
        QTest::newRow("no entry: the default") << wien << "fr"
                                               << "Wien";
        QTest::newRow("region falls back to its language") << wien << "en-GB"
                                                           << "Vienna";
        QTest::newRow("underscore region") << wien << "de_AT"
                                           << "Wien";
        QTest::newRow("no language") << wien << ""
                                     << "Wien";
        QTest::newRow("blank language") << wien << "  "
                                        << "Wien";
        QTest::newRow("plain name") << "Graz"
                                    << "en"
                                    << "Graz";
        QTest::newRow("entry without backspace skipped") << "Wien\ren Vienna\rfr\bVienne"
                                                         << "en"
                                                         << "Wien";
        QTest::newRow("entry with two backspaces skipped") << "Wien\ren\bVi\benna"
                                                           << "en"
                                                           << "Wien";
        QTest::newRow("exact code wins over an earlier fallback") << "Wien\ren\bVienna\ren-GB\bVienna (GB)"
                                                                  << "en-GB"
                                                                  << "Vienna (GB)";
        QTest::newRow("a code with a region is no fallback") << "Wien\ren-US\bVienna"
                                                             << "en-GB"
                                                             << "Wien";
        QTest::newRow("empty default name") << "\ren\bVienna"
                                            << ""
                                            << "";
        QTest::newRow("null text") << QString() << "en" << QString();
        QTest::newRow("blank text") << " \t"
                                    << "en" << QString();
    }

    void extract()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, name);
        const QString extracted = MFMapDataStore::extract(text, language);
        QCOMPARE(extracted, name);
        QCOMPARE(extracted.isNull(), name.isNull());
    }

    // Merging appends in order; deduplicating leaves out records equal to one already there,
    // including records appended by the same call.
    void mergeResults()
    {
        auto first = resultOf({"a", "b"});
        auto second = resultOf({"b", "c", "c"});
        second->ways.append(QSharedPointer<MFWay>::create(
            5, QVector<MFTag>{MFTag("highway", "primary")},
            QVector<QVector<MFLatLong>>{{MFLatLong(48.2, 16.3), MFLatLong(48.3, 16.4)}}, MFLatLong()));
        MFMapReadResult all;
        all.add(*first, false);
        all.add(*second, false);
        QCOMPARE(poiLabels(all), QStringList({"a", "b", "b", "c", "c"}));
        MFMapReadResult distinct;
        distinct.add(*first, true);
        distinct.add(*second, true);
        distinct.add(*second, true);
        QCOMPARE(poiLabels(distinct), QStringList({"a", "b", "c"}));
        QCOMPARE(distinct.ways.size(), 1);
        // Records are shared, not copied.
        QCOMPARE(distinct.pois.at(2).data(), second->pois.at(1).data());
    }

    // Record equality: layer, tags in order, position; for ways the label position and every
    // coordinate block. Equal records hash alike (0.0 and -0.0 are one coordinate).
    void recordEquality()
    {
        const QVector<MFTag> tags = {MFTag("amenity", "cafe"), MFTag("name", "X")};
        const MFPointOfInterest poi(5, tags, MFLatLong(0.0, 16.3));
        QVERIFY(poi.equals(MFPointOfInterest(5, tags, MFLatLong(-0.0, 16.3))));
        QCOMPARE(poi.hashCode(), MFPointOfInterest(5, tags, MFLatLong(-0.0, 16.3)).hashCode());
        QVERIFY(!poi.equals(MFPointOfInterest(6, tags, MFLatLong(0.0, 16.3))));
        QVERIFY(!poi.equals(MFPointOfInterest(5, {tags.at(1), tags.at(0)}, MFLatLong(0.0, 16.3))));
        QVERIFY(!poi.equals(MFPointOfInterest(5, tags, MFLatLong(0.0, 16.30001))));

        const QVector<QVector<MFLatLong>> line = {{MFLatLong(1, 2), MFLatLong(3, 4)}};
        const MFWay way(5, tags, line, MFLatLong());
        QVERIFY(way.equals(MFWay(5, tags, line, MFLatLong())));
        QCOMPARE(way.hashCode(), MFWay(5, tags, line, MFLatLong()).hashCode());
        QVERIFY(!way.equals(MFWay(5, tags, line, MFLatLong(1, 2))));
        QVERIFY(MFWay(5, tags, line, MFLatLong(1, 2)).equals(MFWay(5, tags, line, MFLatLong(1, 2))));
        QVERIFY(!way.equals(MFWay(5, tags, {{MFLatLong(1, 2)}, {MFLatLong(3, 4)}}, MFLatLong())));
        QVERIFY(!way.equals(MFWay(5, tags, {{MFLatLong(1, 2), MFLatLong(3, 4.5)}}, MFLatLong())));
        QVERIFY(!way.equals(MFWay(4, tags, line, MFLatLong())));
    }

    // Two map files that overlap and hold the same way and POI: every policy.
    void policiesOverMapFiles_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QStringList>("pois");
        QTest::addColumn<QStringList>("ways");
        QTest::newRow("first supporting") << int(MFMultiMapDataStore::FIRST_SUPPORTING) << QStringList{"Brunnen"}
                                          << QStringList{"Gemeinsam", "Nur A"};
        QTest::newRow("merge all") << int(MFMultiMapDataStore::MERGE_ALL) << QStringList{"Brunnen", "Brunnen"}
                                   << QStringList{"Gemeinsam", "Nur A", "Nur B", "Gemeinsam"};
        QTest::newRow("merge deduplicated") << int(MFMultiMapDataStore::MERGE_DEDUPLICATED) << QStringList{"Brunnen"}
                                            << QStringList{"Gemeinsam", "Nur A", "Nur B"};
    }

    void policiesOverMapFiles()
    {
        QFETCH(int, policy);
        QFETCH(QStringList, pois);
        QFETCH(QStringList, ways);
        const auto first = openMap(mapPath(QStringLiteral("overlap-a")));
        const auto second = openMap(mapPath(QStringLiteral("overlap-b")));
        QVERIFY(first && second);
        MFMultiMapDataStore store(static_cast<MFMultiMapDataStore::DataPolicy>(policy));
        QVERIFY(store.addMapDataStore(first, true, true));
        QVERIFY(store.addMapDataStore(second, false, false));

        MapsforgeWarnings recorder;
        const auto result = store.readMapData(OVERLAP_TILE);
        QVERIFY(result);
        QCOMPARE(poiLabels(*result), pois);
        QCOMPARE(wayLabels(*result), ways);
        QVERIFY(!result->isWater);
        const auto poisOnly = store.readPoiData(OVERLAP_TILE);
        QCOMPARE(poiLabels(*poisOnly), pois);
        QVERIFY(poisOnly->ways.isEmpty());
        QCOMPARE(poiLabels(*store.readMapData(OVERLAP_TILE, OVERLAP_TILE)), pois);
        QCOMPARE(wayLabels(*store.readLabels(OVERLAP_TILE)), ways);

        const qint64 expected =
            policy == MFMultiMapDataStore::FIRST_SUPPORTING
                ? first->getDataTimestamp(OVERLAP_TILE)
                : qMax(first->getDataTimestamp(OVERLAP_TILE), second->getDataTimestamp(OVERLAP_TILE));
        QCOMPARE(store.getDataTimestamp(OVERLAP_TILE), expected);

        // A tile no store supports: null under the first policy, empty when merging, time 0.
        QVERIFY(!store.supportsTile(FAR_TILE));
        const auto far = store.readMapData(FAR_TILE);
        if (policy == MFMultiMapDataStore::FIRST_SUPPORTING) {
            QVERIFY(!far);
        } else {
            QVERIFY(far);
            QVERIFY(far->pois.isEmpty() && far->ways.isEmpty());
        }
        QCOMPARE(store.getDataTimestamp(FAR_TILE), qint64(0));
        QCOMPARE(recorder.take(), QStringList());
    }

    // A store that answers null: the answer under the first policy, left out when merging; a
    // rectangle is supported when its upper-left tile is.
    void nullAnswers()
    {
        const MFBoundingBox box(48.0, 16.0, 48.5, 16.5);
        auto silent = QSharedPointer<FixedStore>::create(box, 10, QSharedPointer<MFMapReadResult>());
        auto speaking = QSharedPointer<FixedStore>::create(box, 20, resultOf({"x"}));
        MFMultiMapDataStore first(MFMultiMapDataStore::FIRST_SUPPORTING);
        first.addMapDataStore(silent, false, false);
        first.addMapDataStore(speaking, false, false);
        const MFTile tile(8937, 5680, 14, 256);
        QVERIFY(!first.readMapData(tile));
        QCOMPARE(first.getDataTimestamp(tile), qint64(10));
        MFMultiMapDataStore merged(MFMultiMapDataStore::MERGE_ALL);
        merged.addMapDataStore(silent, false, false);
        merged.addMapDataStore(speaking, false, false);
        QCOMPARE(poiLabels(*merged.readMapData(tile)), QStringList{"x"});
        QCOMPARE(merged.getDataTimestamp(tile), qint64(20));
        // The store's default rectangle read goes tile by tile and merges without deduplicating.
        QCOMPARE(poiLabels(*merged.readMapData(tile, MFTile(8938, 5681, 14, 256))), QStringList({"x", "x", "x", "x"}));
        QVERIFY(!merged.readMapData(MFTile(8000, 5680, 14, 256), MFTile(8937, 5680, 14, 256))->pois.size());

        merged.close();
        QCOMPARE(silent->closed, 1);
        QCOMPARE(speaking->closed, 1);
        QCOMPARE(merged.mapDatabases().size(), 2);
    }

    void emptyStore()
    {
        MFMultiMapDataStore store(MFMultiMapDataStore::MERGE_DEDUPLICATED);
        QVERIFY(!store.boundingBox().isValid());
        QCOMPARE(store.startPosition(), MFLatLong());
        QCOMPARE(store.startZoomLevel(), 0);
        QVERIFY(!store.supportsTile(OVERLAP_TILE));
        QCOMPARE(store.getDataTimestamp(OVERLAP_TILE), qint64(0));
        const auto result = store.readMapData(OVERLAP_TILE);
        QVERIFY(result && result->pois.isEmpty() && result->ways.isEmpty());
        QVERIFY(store.getPreferredLanguage().isNull());
    }

    // Three stores with the start flags only on the first: its start zoom level and position;
    // the bounding box covers all three. A store added twice is refused.
    void addingStores()
    {
        const auto basic = openMap(mapPath(QStringLiteral("basic")));
        const auto minimal = openMap(mapPath(QStringLiteral("minimal")));
        const auto other = openMap(mapPath(QStringLiteral("overlap-b")));
        QVERIFY(basic && minimal && other);
        MFMultiMapDataStore store(MFMultiMapDataStore::FIRST_SUPPORTING);
        QVERIFY(store.addMapDataStore(basic, true, true));
        QVERIFY(store.addMapDataStore(minimal, false, false));
        QVERIFY(store.addMapDataStore(other, false, false));
        QCOMPARE(store.startZoomLevel(), 15);
        QCOMPARE(store.startPosition(), MFLatLong(48.21, 16.37));
        const MFBoundingBox expected =
            basic->boundingBox().extendBoundingBox(minimal->boundingBox()).extendBoundingBox(other->boundingBox());
        QCOMPARE(store.boundingBox(), expected);
        QCOMPARE(store.boundingBox().maxLongitude, 16.39);

        MapsforgeWarnings recorder;
        QVERIFY(!store.addMapDataStore(minimal, true, true));
        QCOMPARE(recorder.take(), QStringList("Duplicate map database"));
        QCOMPARE(store.mapDatabases().size(), 3);
        QCOMPARE(store.startZoomLevel(), 15);

        // Without a start position of its own the store starts at the centre of its box.
        MFMultiMapDataStore centred(MFMultiMapDataStore::MERGE_ALL);
        QVERIFY(centred.addMapDataStore(minimal, true, false));
        QCOMPARE(centred.startPosition(), minimal->boundingBox().getCenterPoint());
        centred.setStartPosition(MFLatLong(1, 2));
        centred.setStartZoomLevel(9);
        QCOMPARE(centred.startPosition(), MFLatLong(1, 2));
        QCOMPARE(centred.startZoomLevel(), 9);
    }

    // A policy outside 0 to 2: null reads and timestamp 0, a warning for the single-tile map
    // and POI reads and the timestamp, a debug message for the others.
    void invalidPolicy()
    {
        const auto map = openMap(mapPath(QStringLiteral("overlap-a")));
        MFMultiMapDataStore store(static_cast<MFMultiMapDataStore::DataPolicy>(3));
        QVERIFY(store.addMapDataStore(map, true, true));
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge.debug=true"));
        MapsforgeWarnings recorder;
        QVERIFY(!store.readMapData(OVERLAP_TILE));
        QVERIFY(!store.readPoiData(OVERLAP_TILE));
        QCOMPARE(store.getDataTimestamp(OVERLAP_TILE), qint64(0));
        const QString invalid = QStringLiteral("Invalid data policy for multi map database");
        QCOMPARE(recorder.take(), QStringList({invalid, invalid, invalid}));
        QVERIFY(!store.readLabels(OVERLAP_TILE));
        QVERIFY(!store.readLabels(OVERLAP_TILE, OVERLAP_TILE));
        QVERIFY(!store.readMapData(OVERLAP_TILE, OVERLAP_TILE));
        QVERIFY(!store.readPoiData(OVERLAP_TILE, OVERLAP_TILE));
        QCOMPARE(recorder.take(), QStringList({invalid, invalid, invalid, invalid}));
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge.debug=false"));
        QVERIFY(!store.readLabels(OVERLAP_TILE));
        QCOMPARE(recorder.take(), QStringList());
    }

    // The policy is a registered enumeration with its numbers; stored numbers outside it fall
    // back to the default.
    void policyType()
    {
        MFMultiMapDataStore::registerMetaType();
        const int typeId = QMetaType::type("MFMultiMapDataStore::DataPolicy");
        QCOMPARE(typeId, qMetaTypeId<MFMultiMapDataStore::DataPolicy>());
        QVERIFY(QMetaType::typeFlags(typeId) & QMetaType::IsEnumeration);
        const QMetaEnum policies = QMetaEnum::fromType<MFMultiMapDataStore::DataPolicy>();
        QCOMPARE(policies.keyCount(), 3);
        QCOMPARE(policies.keyToValue("FIRST_SUPPORTING"), 0);
        QCOMPARE(policies.keyToValue("MERGE_ALL"), 1);
        QCOMPARE(policies.keyToValue("MERGE_DEDUPLICATED"), 2);
        QCOMPARE(QVariant::fromValue(MFMultiMapDataStore::MERGE_ALL).toInt(), 1);
        QCOMPARE(MFMultiMapDataStore::dataPolicyFromInt(0), MFMultiMapDataStore::FIRST_SUPPORTING);
        QCOMPARE(MFMultiMapDataStore::dataPolicyFromInt(1), MFMultiMapDataStore::MERGE_ALL);
        QCOMPARE(MFMultiMapDataStore::dataPolicyFromInt(2), MFMultiMapDataStore::MERGE_DEDUPLICATED);
        QCOMPARE(MFMultiMapDataStore::dataPolicyFromInt(3), MFMultiMapDataStore::MERGE_DEDUPLICATED);
        QCOMPARE(MFMultiMapDataStore::dataPolicyFromInt(-1), MFMultiMapDataStore::MERGE_DEDUPLICATED);
    }
};

QTEST_GUILESS_MAIN(TestMFMapDataStores)
#include "tst_mfmapdatastores.moc"
