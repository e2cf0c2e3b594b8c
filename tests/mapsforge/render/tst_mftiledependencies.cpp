#include <QTest>

#include "mapsforge/labeltestsupport.h"
#include "mapsforge/render/mftiledependencies.h"

namespace {

const MFTile FROM(34322, 22708, 16, 256);
const MFTile TO(34323, 22708, 16, 256);
const MFTile OTHER(34322, 22709, 16, 256);

QSharedPointer<MFMapElementContainer> label(double x = 10, double y = 20, int priority = 3)
{
    return QSharedPointer<BoxLabel>::create(MFPoint(x, y), priority);
}

} // namespace

// The record of labels crossing tile borders and of tiles in progress.
class TestMFTileDependencies : public QObject
{
    Q_OBJECT

private slots:
    void neverStoredPairIsEmptyAndCreatesNothing()
    {
        MFTileDependencies dependencies;
        QVERIFY(dependencies.getOverlappingElements(FROM, TO).isEmpty());
        QVERIFY(!dependencies.hasTileData(FROM));
        dependencies.addOverlappingElement(FROM, OTHER, label());
        QVERIFY(dependencies.getOverlappingElements(FROM, TO).isEmpty());
        QVERIFY(!dependencies.hasTileData(TO));
    }

    void sameObjectTwiceIsOneEntry()
    {
        MFTileDependencies dependencies;
        const auto element = label();
        dependencies.addOverlappingElement(FROM, TO, element);
        dependencies.addOverlappingElement(FROM, TO, element);
        QCOMPARE(dependencies.getOverlappingElements(FROM, TO), MFTileDependencies::LabelSet({element}));
    }

    void equalLookingObjectsAreBothKept()
    {
        MFTileDependencies dependencies;
        const auto first = label();
        const auto second = label();
        QVERIFY(first->equals(second.data()));
        dependencies.addOverlappingElement(FROM, TO, first);
        dependencies.addOverlappingElement(FROM, TO, second);
        QCOMPARE(dependencies.getOverlappingElements(FROM, TO), MFTileDependencies::LabelSet({first, second}));
    }

    void directionMatters()
    {
        MFTileDependencies dependencies;
        dependencies.addOverlappingElement(FROM, TO, label());
        QVERIFY(dependencies.getOverlappingElements(TO, FROM).isEmpty());
    }

    void removingOnePairKeepsTheOthers()
    {
        MFTileDependencies dependencies;
        const auto kept = label(1, 2, 5);
        dependencies.addOverlappingElement(FROM, TO, label());
        dependencies.addOverlappingElement(FROM, OTHER, kept);
        dependencies.removeTileData(FROM, TO);
        QVERIFY(dependencies.getOverlappingElements(FROM, TO).isEmpty());
        QCOMPARE(dependencies.getOverlappingElements(FROM, OTHER), MFTileDependencies::LabelSet({kept}));
        dependencies.removeTileData(FROM, OTHER);
        QVERIFY(dependencies.hasTileData(FROM));
    }

    void removingATileForgetsAllItsPairs()
    {
        MFTileDependencies dependencies;
        const auto kept = label();
        dependencies.addOverlappingElement(FROM, TO, label());
        dependencies.addOverlappingElement(FROM, OTHER, label());
        dependencies.addOverlappingElement(TO, FROM, kept);
        dependencies.removeTileData(FROM);
        QVERIFY(!dependencies.hasTileData(FROM));
        QVERIFY(dependencies.getOverlappingElements(FROM, OTHER).isEmpty());
        QCOMPARE(dependencies.getOverlappingElements(TO, FROM), MFTileDependencies::LabelSet({kept}));
    }

    void tilesInProgress()
    {
        MFTileDependencies dependencies;
        dependencies.removeTileInProgress(FROM);
        QVERIFY(!dependencies.isTileInProgress(FROM));
        dependencies.addTileInProgress(FROM);
        dependencies.addTileInProgress(FROM);
        QVERIFY(dependencies.isTileInProgress(FROM));
        QVERIFY(!dependencies.isTileInProgress(MFTile(FROM.tileX, FROM.tileY, 17, 256)));
        dependencies.removeTileInProgress(TO);
        QVERIFY(dependencies.isTileInProgress(FROM));
        dependencies.removeTileInProgress(FROM);
        QVERIFY(!dependencies.isTileInProgress(FROM));
    }

    void clearEmptiesBoth()
    {
        MFTileDependencies dependencies;
        dependencies.addOverlappingElement(FROM, TO, label());
        dependencies.addTileInProgress(FROM);
        dependencies.clear();
        QVERIFY(!dependencies.hasTileData(FROM));
        QVERIFY(!dependencies.isTileInProgress(FROM));
    }

    void sharesTheLabels()
    {
        MFTileDependencies dependencies;
        QWeakPointer<MFMapElementContainer> weak;
        {
            const auto element = label();
            weak = element;
            dependencies.addOverlappingElement(FROM, TO, element);
        }
        QVERIFY(weak.toStrongRef());
        dependencies.removeTileData(FROM);
        QVERIFY(!weak.toStrongRef());
    }

    void leastRecentlyUsedTileIsForgotten()
    {
        MFTileDependencies dependencies(3);
        QWeakPointer<MFMapElementContainer> weak;
        {
            const auto element = label();
            weak = element;
            dependencies.addTileInProgress(FROM);
            dependencies.addOverlappingElement(FROM, TO, element);
        }
        dependencies.addTileInProgress(TO);
        dependencies.addTileInProgress(OTHER);
        // FROM was used last before TO and OTHER; drawing it again makes TO the eldest.
        dependencies.addTileInProgress(FROM);
        const MFTile fourth(FROM.tileX + 5, FROM.tileY, FROM.zoomLevel, FROM.tileSize);
        dependencies.addTileInProgress(fourth);
        QCOMPARE(dependencies.trackedTiles(), 3);
        QVERIFY(!dependencies.isTileInProgress(TO));
        QVERIFY(dependencies.isTileInProgress(FROM));
        QVERIFY(dependencies.isTileInProgress(OTHER));
        QVERIFY(dependencies.isTileInProgress(fourth));
        QVERIFY(weak.toStrongRef());

        // Labels given to a tile use it too; the eldest, FROM, goes with its labels.
        dependencies.addOverlappingElement(OTHER, fourth, label());
        dependencies.addOverlappingElement(MFTile(FROM.tileX, FROM.tileY + 5, FROM.zoomLevel, FROM.tileSize), TO,
                                           label());
        QCOMPARE(dependencies.trackedTiles(), 3);
        QVERIFY(!dependencies.isTileInProgress(FROM));
        QVERIFY(!dependencies.hasTileData(FROM));
        QVERIFY(!weak.toStrongRef());
        QVERIFY(dependencies.hasTileData(OTHER));
    }

    void longSessionStaysAtTheCapacity()
    {
        // 40,000 tiles drawn one after the other, each with a label reaching into the next.
        MFTileDependencies dependencies;
        for (int i = 0; i < 40000; ++i) {
            const MFTile tile(i % 200, i / 200, 16, 256);
            const MFTile next((i + 1) % 200, (i + 1) / 200, 16, 256);
            dependencies.addTileInProgress(tile);
            dependencies.addOverlappingElement(tile, next, label(i, i));
            QVERIFY(dependencies.trackedTiles() <= MFTileDependencies::DEFAULT_CAPACITY);
        }
        QCOMPARE(dependencies.trackedTiles(), MFTileDependencies::DEFAULT_CAPACITY);
        // The last ones are all there.
        for (int i = 40000 - MFTileDependencies::DEFAULT_CAPACITY; i < 40000; ++i)
            QVERIFY(dependencies.isTileInProgress(MFTile(i % 200, i / 200, 16, 256)));
        QVERIFY(!dependencies.isTileInProgress(MFTile(0, 0, 16, 256)));
        dependencies.clear();
        QCOMPARE(dependencies.trackedTiles(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMFTileDependencies)
#include "tst_mftiledependencies.moc"
