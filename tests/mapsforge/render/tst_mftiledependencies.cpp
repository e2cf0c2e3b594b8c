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
};

QTEST_GUILESS_MAIN(TestMFTileDependencies)
#include "tst_mftiledependencies.moc"
