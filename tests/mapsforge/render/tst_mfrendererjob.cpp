#include <QTest>

#include <cmath>
#include <limits>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/fixedthemeholder.h"

namespace {

// A store without data: jobs only compare it by identity.
class EmptyMapDataStore : public MFMapDataStore
{
public:
    MFBoundingBox boundingBox() const override { return MFBoundingBox(); }
    void close() override {}
    qint64 getDataTimestamp(const MFTile &) const override { return 0; }
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &) override { return {}; }
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &) override { return {}; }
    MFLatLong startPosition() const override { return MFLatLong(); }
    int startZoomLevel() const override { return 0; }
    bool supportsTile(const MFTile &) const override { return true; }
};

const MFTile TILE(8529, 5467, 14, 256);

} // namespace

// Renderer jobs (text scale check, equality, hash, key, the same job for another tile) and
// the in-memory record of drawn tiles.
class TestMFRendererJob : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<MFMapDataStore> m_store = QSharedPointer<EmptyMapDataStore>::create();
    QSharedPointer<MFRenderContextThemeHolder> m_holder = QSharedPointer<FixedThemeHolder>::create();
    QSharedPointer<MFDisplayModel> m_model = QSharedPointer<MFDisplayModel>::create();

    QSharedPointer<MFRendererJob> job(const MFTile &tile, float textScale = 1.0f, bool labelsOnly = false)
    {
        return QSharedPointer<MFRendererJob>::create(tile, m_store, m_holder, m_model, textScale, true, labelsOnly);
    }

private slots:
    void textScale_data()
    {
        QTest::addColumn<bool>("withStore");
        QTest::addColumn<float>("given");
        QTest::addColumn<float>("expected");
        QTest::addColumn<QString>("warning");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("zero with a store") << true << 0.0f << 1.0f << "invalid textScale: 0";
        QTest::newRow("negative with a store") << true << -1.0f << 1.0f << "invalid textScale: -1";
        QTest::newRow("NaN with a store") << true << nan << 1.0f << "invalid textScale: nan";
        QTest::newRow("valid with a store") << true << 1.5f << 1.5f << QString();
        QTest::newRow("zero without a store") << false << 0.0f << 0.0f << QString();
        QTest::newRow("NaN without a store") << false << nan << nan << QString();
    }
    void textScale()
    {
        QFETCH(bool, withStore);
        QFETCH(float, given);
        QFETCH(float, expected);
        QFETCH(QString, warning);
        MapsforgeWarnings warnings;
        const MFRendererJob job(TILE, withStore ? m_store : nullptr, nullptr, m_model, given, true, false);
        if (std::isnan(expected))
            QVERIFY(std::isnan(job.textScale));
        else
            QCOMPARE(job.textScale, expected);
        QCOMPARE(warnings.take(), warning.isNull() ? QStringList() : QStringList{warning});
    }

    void equalityAndHash_data()
    {
        QTest::addColumn<bool>("sameTile");
        QTest::addColumn<float>("otherTextScale");
        QTest::addColumn<bool>("otherLabelsOnly");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same tile and arguments") << true << 1.0f << false << true;
        QTest::newRow("another tile") << false << 1.0f << false << false;
        QTest::newRow("another text scale") << true << 2.0f << false << false;
        QTest::newRow("labels only") << true << 1.0f << true << false;
    }
    void equalityAndHash()
    {
        QFETCH(bool, sameTile);
        QFETCH(float, otherTextScale);
        QFETCH(bool, otherLabelsOnly);
        QFETCH(bool, equal);
        const auto first = job(TILE);
        const auto second =
            job(sameTile ? MFTile(8529, 5467, 14, 256) : TILE.getRight(), otherTextScale, otherLabelsOnly);
        QCOMPARE(first->equals(second.data()), equal);
        QCOMPARE(second->equals(first.data()), equal);
        QCOMPARE(*first == *second, equal);
        if (equal)
            QCOMPARE(first->hashCode(), second->hashCode());
        QVERIFY(!first->equals(nullptr));
        QVERIFY(first->equals(first.data()));
    }

    void objectsCompareByIdentity()
    {
        const auto first = job(TILE);
        const MFRendererJob otherModel(TILE, m_store, m_holder, QSharedPointer<MFDisplayModel>::create(), 1.0f, true,
                                       false);
        QVERIFY(!first->equals(&otherModel));
        const MFRendererJob otherStore(TILE, QSharedPointer<EmptyMapDataStore>::create(), m_holder, m_model, 1.0f, true,
                                       false);
        QVERIFY(!first->equals(&otherStore));
        QVERIFY(first->hashCode() != otherStore.hashCode());
        const MFRendererJob noHolder(TILE, m_store, nullptr, m_model, 1.0f, true, false);
        QVERIFY(!first->equals(&noHolder));
        const MFRendererJob opaque(TILE, m_store, m_holder, m_model, 1.0f, false, false);
        QVERIFY(!first->equals(&opaque));

        // A plain job for the same tile is not a renderer job.
        const MFJob plain(TILE, true);
        QVERIFY(!first->equals(&plain));
        QVERIFY(plain.equals(first.data()));
        QCOMPARE(plain.hashCode(), TILE.hashCode());
    }

    void key()
    {
        QCOMPARE(job(TILE)->key, QStringLiteral("14/8529/5467"));
        QCOMPARE(MFJob(MFTile(0, 0, 0, 256), false).key, QStringLiteral("0/0/0"));
    }

    void invalidTileStillMakesAJob()
    {
        MapsforgeWarnings warnings;
        const MFJob job{MFTile(), false};
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("tile must not be null")});
        QCOMPARE(job.key, QStringLiteral("-1/-1/-1"));
    }

    void otherTile()
    {
        const auto original = job(TILE, 1.5f, true);
        const auto other = original->otherTile(TILE.getBelow());
        QCOMPARE(other->tile, TILE.getBelow());
        QCOMPARE(other->mapDataStore, m_store);
        QCOMPARE(other->renderThemeHolder, m_holder);
        QCOMPARE(other->displayModel, m_model);
        QCOMPARE(other->textScale, 1.5f);
        QVERIFY(other->hasAlpha);
        QVERIFY(other->labelsOnly);
        QVERIFY(other->equals(job(TILE.getBelow(), 1.5f, true).data()));
        QVERIFY(!other->equals(original.data()));
    }

    void inMemoryTileCache()
    {
        MFCustomInMemoryTileCache cache;
        QCOMPARE(cache.getCapacity(), 1000);
        QCOMPARE(cache.getCapacityFirstLevel(), 1000);

        cache.put(job(TILE), nullptr);
        // Any job of an equal tile, whatever its other fields.
        QVERIFY(cache.containsKey(job(MFTile(8529, 5467, 14, 256), 3.0f, true)));
        QVERIFY(!cache.containsKey(job(TILE.getLeft())));
        QVERIFY(cache.get(job(TILE)).isNull());
        QVERIFY(cache.getImmediately(job(TILE)).isNull());

        cache.setWorkingSet({job(TILE.getLeft())});
        QVERIFY(cache.containsKey(job(TILE)));
        QVERIFY(cache.containsKey(job(TILE.getLeft())));

        cache.purge();
        QVERIFY(!cache.containsKey(job(TILE)));
        QVERIFY(!cache.containsKey(job(TILE.getLeft())));

        cache.insertTile(TILE);
        QVERIFY(cache.containsKey(job(TILE)));
        cache.destroy();
        QVERIFY(!cache.containsKey(job(TILE)));
    }
};

QTEST_GUILESS_MAIN(TestMFRendererJob)
#include "tst_mfrendererjob.moc"
