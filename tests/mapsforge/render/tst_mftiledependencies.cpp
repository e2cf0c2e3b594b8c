#include <QTest>

#include "mapsforge/labeltestsupport.h"
#include "mapsforge/render/mftiledependencies.h"

namespace {

const MFTile FROM(34322, 22708, 16, 256);
const MFTile TO(34323, 22708, 16, 256);
const MFTile OTHER(34322, 22709, 16, 256);

using Origin = MFTileDependencies::LabelOrigin;

QSharedPointer<MFMapElementContainer> label(double x = 10, double y = 20, int priority = 3)
{
    return QSharedPointer<BoxLabel>::create(MFPoint(x, y), priority);
}

// The origin of the index-th own label of FROM.
Origin origin(int index = 0)
{
    return {FROM.tileX, FROM.tileY, index};
}

MFTileDependencies::LabelSet labelsOf(const MFTileDependencies::LabelOrigins &labels)
{
    return MFTileDependencies::LabelSet(labels.keyBegin(), labels.keyEnd());
}

QSet<QString> described(const QVector<Origin> &origins)
{
    QSet<QString> texts;
    for (const Origin &each : origins)
        texts.insert(QStringLiteral("%1/%2#%3").arg(each.tileX).arg(each.tileY).arg(each.index));
    return texts;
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
        dependencies.addOverlappingElement(FROM, OTHER, label(), origin());
        QVERIFY(dependencies.getOverlappingElements(FROM, TO).isEmpty());
        QVERIFY(!dependencies.hasTileData(TO));
    }

    void sameObjectTwiceIsOneEntry()
    {
        MFTileDependencies dependencies;
        const auto element = label();
        dependencies.addOverlappingElement(FROM, TO, element, origin());
        dependencies.addOverlappingElement(FROM, TO, element, origin());
        QCOMPARE(labelsOf(dependencies.getOverlappingElements(FROM, TO)), MFTileDependencies::LabelSet({element}));
    }

    void equalLookingObjectsAreBothKept()
    {
        MFTileDependencies dependencies;
        const auto first = label();
        const auto second = label();
        QVERIFY(first->equals(second.data()));
        dependencies.addOverlappingElement(FROM, TO, first, origin());
        dependencies.addOverlappingElement(FROM, TO, second, origin());
        QCOMPARE(labelsOf(dependencies.getOverlappingElements(FROM, TO)),
                 MFTileDependencies::LabelSet({first, second}));
    }

    void directionMatters()
    {
        MFTileDependencies dependencies;
        dependencies.addOverlappingElement(FROM, TO, label(), origin());
        QVERIFY(dependencies.getOverlappingElements(TO, FROM).isEmpty());
    }

    void removingOnePairKeepsTheOthers()
    {
        MFTileDependencies dependencies;
        const auto kept = label(1, 2, 5);
        dependencies.addOverlappingElement(FROM, TO, label(), origin());
        dependencies.addOverlappingElement(FROM, OTHER, kept, origin());
        dependencies.removeTileData(FROM, TO);
        QVERIFY(dependencies.getOverlappingElements(FROM, TO).isEmpty());
        QCOMPARE(labelsOf(dependencies.getOverlappingElements(FROM, OTHER)), MFTileDependencies::LabelSet({kept}));
        dependencies.removeTileData(FROM, OTHER);
        QVERIFY(dependencies.hasTileData(FROM));
    }

    void removingATileForgetsAllItsPairs()
    {
        MFTileDependencies dependencies;
        const auto kept = label();
        dependencies.addOverlappingElement(FROM, TO, label(), origin());
        dependencies.addOverlappingElement(FROM, OTHER, label(), origin());
        dependencies.addOverlappingElement(TO, FROM, kept, origin());
        dependencies.removeTileData(FROM);
        QVERIFY(!dependencies.hasTileData(FROM));
        QVERIFY(dependencies.getOverlappingElements(FROM, OTHER).isEmpty());
        QCOMPARE(labelsOf(dependencies.getOverlappingElements(TO, FROM)), MFTileDependencies::LabelSet({kept}));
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
        dependencies.addOverlappingElement(FROM, TO, label(), origin());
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
            dependencies.addOverlappingElement(FROM, TO, element, origin());
        }
        QVERIFY(weak.toStrongRef());
        dependencies.removeTileData(FROM);
        QVERIFY(!weak.toStrongRef());
    }

    void leastRecentlyUsedTileIsForgotten()
    {
        // Without room for forgotten tiles, the eldest goes wholly.
        MFTileDependencies dependencies(3, 0);
        QWeakPointer<MFMapElementContainer> weak;
        {
            const auto element = label();
            weak = element;
            dependencies.addTileInProgress(FROM);
            dependencies.addOverlappingElement(FROM, TO, element, origin());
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
        dependencies.addOverlappingElement(OTHER, fourth, label(), origin());
        dependencies.addOverlappingElement(MFTile(FROM.tileX, FROM.tileY + 5, FROM.zoomLevel, FROM.tileSize), TO,
                                           label(), origin());
        QCOMPARE(dependencies.trackedTiles(), 3);
        QVERIFY(!dependencies.isTileInProgress(FROM));
        QVERIFY(!dependencies.hasTileData(FROM));
        QVERIFY(!weak.toStrongRef());
        QVERIFY(dependencies.hasTileData(OTHER));
        QCOMPARE(dependencies.forgottenTiles(), 0);
    }

    void forgottenTileKeepsItsMarkAndOrigins()
    {
        MFTileDependencies dependencies(1, 4);
        QWeakPointer<MFMapElementContainer> weak;
        {
            const auto element = label();
            weak = element;
            dependencies.addTileInProgress(FROM);
            dependencies.addOverlappingElement(FROM, TO, element, origin(4));
            dependencies.addOverlappingElement(FROM, TO, label(30, 40), Origin{TO.tileX, TO.tileY, 0});
            dependencies.addOverlappingElement(FROM, OTHER, element, origin(4));
        }
        QCOMPARE(dependencies.getOverlappingElements(FROM, TO).value(weak.toStrongRef()), origin(4));
        dependencies.addTileInProgress(TO);

        QCOMPARE(dependencies.trackedTiles(), 1);
        QCOMPARE(dependencies.forgottenTiles(), 1);
        QVERIFY(!weak.toStrongRef());
        QVERIFY(dependencies.isTileInProgress(FROM));
        QVERIFY(dependencies.hasTileData(FROM));
        QVERIFY(dependencies.getOverlappingElements(FROM, TO).isEmpty());
        QCOMPARE(described(dependencies.getForgottenElements(FROM, TO)),
                 described({origin(4), Origin{TO.tileX, TO.tileY, 0}}));
        QCOMPARE(dependencies.getForgottenElements(FROM, OTHER), QVector<Origin>{origin(4)});
        QVERIFY(dependencies.getForgottenElements(TO, FROM).isEmpty());

        dependencies.removeTileData(FROM, TO);
        QVERIFY(dependencies.getForgottenElements(FROM, TO).isEmpty());
        QCOMPARE(dependencies.getForgottenElements(FROM, OTHER), QVector<Origin>{origin(4)});
        dependencies.removeTileInProgress(FROM);
        QVERIFY(!dependencies.isTileInProgress(FROM));
        QVERIFY(dependencies.hasTileData(FROM));
        dependencies.removeTileData(FROM);
        QVERIFY(!dependencies.hasTileData(FROM));
        QCOMPARE(dependencies.forgottenTiles(), 0);
    }

    void tileDrawnAgainAfterForgettingJoinsBothRecords()
    {
        MFTileDependencies dependencies(1, 4);
        dependencies.addTileInProgress(FROM);
        dependencies.addOverlappingElement(FROM, TO, label(), origin(1));
        dependencies.addTileInProgress(TO);
        // Drawn again: kept anew, while what it recorded before stays forgotten.
        const auto element = label(50, 60);
        dependencies.addTileInProgress(FROM);
        dependencies.addOverlappingElement(FROM, OTHER, element, origin(2));
        QVERIFY(dependencies.isTileInProgress(FROM));
        QCOMPARE(labelsOf(dependencies.getOverlappingElements(FROM, OTHER)), MFTileDependencies::LabelSet({element}));
        QCOMPARE(dependencies.getForgottenElements(FROM, TO), QVector<Origin>{origin(1)});
        // Forgotten again: one record of both.
        dependencies.addTileInProgress(TO);
        QCOMPARE(dependencies.getForgottenElements(FROM, TO), QVector<Origin>{origin(1)});
        QCOMPARE(dependencies.getForgottenElements(FROM, OTHER), QVector<Origin>{origin(2)});
        dependencies.clear();
        QVERIFY(!dependencies.isTileInProgress(FROM));
        QVERIFY(!dependencies.hasTileData(FROM));
        QCOMPARE(dependencies.forgottenTiles(), 0);
    }

    void forgottenTilesAreBounded()
    {
        MFTileDependencies dependencies(1, 2);
        const MFTile unmarked(FROM.tileX + 9, FROM.tileY, FROM.zoomLevel, FROM.tileSize);
        dependencies.addTileInProgress(unmarked);
        dependencies.removeTileInProgress(unmarked);
        // A tile neither marked nor holding labels leaves nothing behind.
        dependencies.addTileInProgress(FROM);
        QCOMPARE(dependencies.forgottenTiles(), 0);
        dependencies.addTileInProgress(TO);
        dependencies.addTileInProgress(OTHER);
        dependencies.addTileInProgress(MFTile(FROM.tileX + 5, FROM.tileY, FROM.zoomLevel, FROM.tileSize));
        QCOMPARE(dependencies.forgottenTiles(), 2);
        QVERIFY(!dependencies.isTileInProgress(FROM));
        QVERIFY(dependencies.isTileInProgress(TO));
        QVERIFY(dependencies.isTileInProgress(OTHER));
    }

    void longSessionStaysAtTheCapacity()
    {
        // 40,000 tiles drawn one after the other, each with a label reaching into the next.
        MFTileDependencies dependencies;
        for (int i = 0; i < 40000; ++i) {
            const MFTile tile(i % 200, i / 200, 16, 256);
            const MFTile next((i + 1) % 200, (i + 1) / 200, 16, 256);
            dependencies.addTileInProgress(tile);
            dependencies.addOverlappingElement(tile, next, label(i, i), origin());
            QVERIFY(dependencies.trackedTiles() <= MFTileDependencies::DEFAULT_CAPACITY);
        }
        QCOMPARE(dependencies.trackedTiles(), MFTileDependencies::DEFAULT_CAPACITY);
        QCOMPARE(dependencies.forgottenTiles(), MFTileDependencies::DEFAULT_FORGOTTEN_CAPACITY);
        // The last ones are all there, the newest with their labels, the older as origins.
        const int remembered = MFTileDependencies::DEFAULT_CAPACITY + MFTileDependencies::DEFAULT_FORGOTTEN_CAPACITY;
        for (int i = 40000 - remembered; i < 40000; ++i) {
            const MFTile tile(i % 200, i / 200, 16, 256);
            const MFTile next((i + 1) % 200, (i + 1) / 200, 16, 256);
            QVERIFY(dependencies.isTileInProgress(tile));
            QCOMPARE(dependencies.getOverlappingElements(tile, next).size()
                         + dependencies.getForgottenElements(tile, next).size(),
                     1);
        }
        QVERIFY(!dependencies.isTileInProgress(MFTile(0, 0, 16, 256)));
        QVERIFY(!dependencies.isTileInProgress(
            MFTile((40000 - remembered - 1) % 200, (40000 - remembered - 1) / 200, 16, 256)));
        dependencies.clear();
        QCOMPARE(dependencies.trackedTiles(), 0);
        QCOMPARE(dependencies.forgottenTiles(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMFTileDependencies)
#include "tst_mftiledependencies.moc"
