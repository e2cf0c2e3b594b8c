#include <QTest>

#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/labeltestsupport.h"
#include "mapsforge/render/mftilebasedlabelstore.h"

namespace {

using Labels = MFTileBasedLabelStore::Labels;

MFTile tileAt(int x, int y)
{
    return MFTile(x, y, 14, 256);
}

/// A centred 10 x 10 symbol label of default display at the absolute pixel.
QSharedPointer<MFMapElementContainer> symbolAt(double x, double y, int priority = 0)
{
    static const QSharedPointer<MFBitmap> bitmap = QSharedPointer<SizedBitmap>::create(10, 10);
    return QSharedPointer<MFSymbolContainer>::create(MFPoint(x, y), MFDisplay::IFSPACE, priority, bitmap, 0, true);
}

/// The tiles the store holds, least recently used first.
QList<MFTile> storedTiles(const MFTileBasedLabelStore &store)
{
    return store.recency();
}

} // namespace

// The label store keeps the clash-free labels of a bounded number of tiles, forgetting the
// least recently stored or shown tile first, and answers the labels of a range of tiles.
class TestMFTileBasedLabelStore : public QObject
{
    Q_OBJECT

private slots:
    void leastRecentlyUsedTileGoes_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("kept");
        // s: store, q: query the tile alone.
        QTest::newRow("stores only") << "sA sB sC"
                                     << "BC";
        QTest::newRow("query refreshes") << "sA sB qA sC"
                                         << "AC";
        QTest::newRow("store again refreshes") << "sA sB sA sC"
                                               << "AC";
        QTest::newRow("query of a missing tile") << "sA sB qC sC"
                                                 << "BC";
    }

    void leastRecentlyUsedTileGoes()
    {
        QFETCH(QString, steps);
        QFETCH(QString, kept);
        const QHash<QChar, MFTile> tiles{{'A', tileAt(1, 1)}, {'B', tileAt(2, 1)}, {'C', tileAt(3, 1)}};
        MFTileBasedLabelStore store(2);
        for (const QString &step : steps.split(' ')) {
            const MFTile tile = tiles.value(step.at(1));
            if (step.at(0) == 's')
                store.storeLabels(tile, {symbolAt(10, 10)});
            else
                store.getVisibleLabels(QSet<MFTile>{tile});
        }
        QList<MFTile> expected;
        for (const QChar name : kept)
            expected << tiles.value(name);
        QCOMPARE(storedTiles(store), expected);
        for (const MFTile &tile : tiles)
            QCOMPARE(store.getVisibleLabels(tile, tile).size(), expected.contains(tile) ? 1 : 0);
    }

    void storingAgainReplacesTheLabels()
    {
        MFTileBasedLabelStore store(2);
        const auto first = symbolAt(10, 10);
        const auto second = symbolAt(100, 100);
        store.storeLabels(tileAt(1, 1), {first});
        store.storeLabels(tileAt(2, 1), {first});
        store.storeLabels(tileAt(1, 1), {second});
        QCOMPARE(store.getVersion(), 3);
        QCOMPARE(storedTiles(store), (QList<MFTile>{tileAt(2, 1), tileAt(1, 1)}));
        QCOMPARE(store.getVisibleLabels(tileAt(1, 1), tileAt(1, 1)), Labels{second});
    }

    void capacityZeroKeepsNothing()
    {
        MFTileBasedLabelStore store(0);
        store.storeLabels(tileAt(1, 1), {symbolAt(10, 10)});
        store.storeLabels(tileAt(2, 1), {symbolAt(10, 10)});
        QCOMPARE(store.getVersion(), 2);
        QVERIFY(storedTiles(store).isEmpty());
        QVERIFY(store.getVisibleLabels(tileAt(1, 1), tileAt(2, 1)).isEmpty());
    }

    void clashingLabelsReducedOnStoring()
    {
        MFTileBasedLabelStore store(4);
        const auto low = symbolAt(10, 10, 1);
        const auto high = symbolAt(12, 12, 5);
        const auto apart = symbolAt(200, 200, 0);
        const Labels labels{low, apart, high};
        store.storeLabels(tileAt(1, 1), labels);
        QCOMPARE(labels, (Labels{low, apart, high}));
        QCOMPARE(store.getVisibleLabels(tileAt(1, 1), tileAt(1, 1)), (Labels{high, apart}));
    }

    void labelUnderTwoTilesComesTwice()
    {
        MFTileBasedLabelStore store(4);
        const auto shared = symbolAt(256 * 2, 100);
        store.storeLabels(tileAt(1, 0), {shared});
        store.storeLabels(tileAt(2, 0), {shared});
        QCOMPARE(store.getVisibleLabels(tileAt(1, 0), tileAt(2, 0)), (Labels{shared, shared}));
    }

    void visibleLabelsOfARange()
    {
        MFTileBasedLabelStore store(8);
        const auto inside = symbolAt(300, 300);
        const auto corner = symbolAt(600, 600);
        const auto outside = symbolAt(900, 300);
        store.storeLabels(tileAt(1, 1), {inside});
        store.storeLabels(tileAt(2, 2), {corner});
        store.storeLabels(tileAt(3, 1), {outside});
        const Labels visible = store.getVisibleLabels(tileAt(1, 1), tileAt(2, 2));
        QCOMPARE(visible.size(), 2);
        QVERIFY(visible.contains(inside));
        QVERIFY(visible.contains(corner));
        // The tiles in view are now the most recent entries.
        QCOMPARE(storedTiles(store).first(), tileAt(3, 1));
    }

    void needsTile()
    {
        MFTileBasedLabelStore store(8);
        store.storeLabels(tileAt(1, 1), {symbolAt(300, 300)});
        QVERIFY(!store.needsTile(tileAt(2, 1)));
        store.getVisibleLabels(tileAt(1, 1), tileAt(2, 1));
        QVERIFY(store.needsTile(tileAt(2, 1)));
        QVERIFY(!store.needsTile(tileAt(1, 1)));
        QVERIFY(!store.needsTile(tileAt(3, 1)));
        store.storeLabels(tileAt(2, 1), {});
        QVERIFY(!store.needsTile(tileAt(2, 1)));
    }

    void clearKeepsVersionAndLastQuery()
    {
        MFTileBasedLabelStore store(8);
        store.storeLabels(tileAt(1, 1), {symbolAt(300, 300)});
        store.storeLabels(tileAt(2, 1), {symbolAt(600, 300)});
        store.getVisibleLabels(tileAt(1, 1), tileAt(2, 1));
        MFLabelStore &labelStore = store;
        labelStore.clear();
        QCOMPARE(labelStore.getVersion(), 2);
        QVERIFY(storedTiles(store).isEmpty());
        QVERIFY(store.needsTile(tileAt(1, 1)));
        QVERIFY(store.needsTile(tileAt(2, 1)));
        QVERIFY(labelStore.getVisibleLabels(tileAt(1, 1), tileAt(2, 1)).isEmpty());
    }

    void droppingTheStoreReleasesItsLabels()
    {
        QWeakPointer<MFMapElementContainer> label;
        {
            QScopedPointer<MFLabelStore> store(new MFTileBasedLabelStore(2));
            const auto symbol = symbolAt(10, 10);
            label = symbol;
            static_cast<MFTileBasedLabelStore *>(store.data())->storeLabels(tileAt(1, 1), {symbol});
        }
        QVERIFY(label.isNull());
    }
};

QTEST_MAIN(TestMFTileBasedLabelStore)
#include "tst_mftilebasedlabelstore.moc"
