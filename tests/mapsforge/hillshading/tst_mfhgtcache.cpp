#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "elevation/elevationtestfiles.h"
#include "hillshadingtestsupport.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfhgtcache.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"

namespace {

// Counts how often the algorithm opens a file: every computed grid reads its file once.
class CountingAlgorithm : public MFShadingAlgorithm
{
public:
    QSharedPointer<MFShadingGrid> computeRawShading(MFRawHillTileSource *source, int padding) override
    {
        CountingSource counting(source, &opened);
        return m_inner.computeRawShading(&counting, padding);
    }

    int opened = 0;

private:
    class CountingSource : public MFRawHillTileSource
    {
    public:
        CountingSource(MFRawHillTileSource *source, int *opened)
            : m_source(source)
            , m_opened(opened)
        {
        }
        qint64 getSize() const override { return m_source->getSize(); }
        QIODevice *openStream() override
        {
            ++*m_opened;
            return m_source->openStream();
        }
        QSharedPointer<MFHillshadingBitmap> currentBitmap() override { return m_source->currentBitmap(); }
        double northLatitude() const override { return m_source->northLatitude(); }
        double southLatitude() const override { return m_source->southLatitude(); }
        double westLongitude() const override { return m_source->westLongitude(); }
        double eastLongitude() const override { return m_source->eastLongitude(); }

    private:
        MFRawHillTileSource *m_source;
        int *m_opened;
    };

    MFSimpleShadingAlgorithm m_inner{0.1, 0.666};
};

QImage imageOf(const QSharedPointer<MFHillshadingBitmap> &bitmap)
{
    return *static_cast<QImage *>(bitmap->getImagePointer());
}

QStringList hgtArguments(const QString &path, int side, const QString &pattern = QStringLiteral("plateau"))
{
    return {path,
            QStringLiteral("--side"),
            QString::number(side),
            QStringLiteral("--pattern"),
            pattern,
            QStringLiteral("--base"),
            QStringLiteral("500"),
            QStringLiteral("--step"),
            QStringLiteral("3")};
}

} // namespace

// The HGT cache: the crawl of the elevation folder, the recency lists of bitmap futures, and
// the merge of neighbouring cells' edges into the border.
class TestMFHgtCache : public QObject
{
    Q_OBJECT

private slots:
    void crawl()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tiles")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("extra.hgt")));
        QVERIFY(elevationtest::makeHgtFiles({
            hgtArguments(dir.filePath(QStringLiteral("N47E011.hgt")), 1201),
            hgtArguments(dir.filePath(QStringLiteral("s01w001.HGT")), 11),
            hgtArguments(dir.filePath(QStringLiteral("srtm_N05E007.hgt")), 11),
            hgtArguments(dir.filePath(QStringLiteral("tiles/N10E010.hgt")), 11),
            hgtArguments(dir.filePath(QStringLiteral("extra.hgt/N20E020.hgt")), 11),
            hgtArguments(dir.filePath(QStringLiteral("N30E030.txt")), 11),
            hgtArguments(dir.filePath(QStringLiteral("N31E031.hgt")), 0),
        }));
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("N47E011.hgt"))).size(), qint64(2884802));
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("N31E031.hgt"))).size(), qint64(0));

        MFHgtCache cache(dir.path(), true, factory(), algorithm(), 4, 4);
        QVERIFY(cache.getProblems().isEmpty());
        QSet<QPair<int, int>> keys;
        for (auto it = cache.files().cbegin(); it != cache.files().cend(); ++it) {
            keys.insert({it.key().latitude, it.key().longitude});
            QVERIFY(it.value());
        }
        const QSet<QPair<int, int>> expected{{47, 11}, {-1, -1}, {5, 7}, {20, 20}};
        QCOMPARE(keys, expected);

        const QSharedPointer<MFHgtFileInfo> info = cache.fileInfo(MFHgtTileKey(47, 11));
        QCOMPARE(info->getSize(), qint64(2884802));
        QCOMPARE(static_cast<const MFBoundingBox &>(*info), MFBoundingBox(46, 11, 47, 12));
        QCOMPARE(info->northLatitude(), 47.0);
        QCOMPARE(info->southLatitude(), 46.0);
        QCOMPARE(info->westLongitude(), 11.0);
        QCOMPARE(info->eastLongitude(), 12.0);
        QCOMPARE(static_cast<const MFBoundingBox &>(*cache.fileInfo(MFHgtTileKey(-1, -1))),
                 MFBoundingBox(-2, -1, -1, 0));
        // The empty file's cell has no data.
        QVERIFY(!cache.getHillshadingBitmap(31, 31, 1, 1));
        QVERIFY(!cache.getHillshadingBitmap(10, 10, 1, 1));
    }

    void crawlProblems()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("N47E011.hgt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(2884801));
        file.close();
        QVERIFY(elevationtest::makeHgt(
            dir.filePath(QStringLiteral("N48E011.hgt")),
            {QStringLiteral("--side"), QStringLiteral("11"), QStringLiteral("--extra-bytes"), QStringLiteral("2")}));
        QTest::ignoreMessage(QtWarningMsg,
                             "Mapsforge HGT crawl problems: (\"N47E011.hgt length in shorts (1442400) is not a square "
                             "number\", \"N48E011.hgt length in shorts (122) is not a square number\")");
        MFHgtCache cache(dir.path(), false, factory(), algorithm(), 4, 4);
        QVERIFY(cache.files().isEmpty());
        QCOMPARE(cache.getProblems().size(), 2);
    }

    void oversizedFileIsLeftOut()
    {
        // 32768 x 32768 samples, 2 GB, sparse: the cell stays without data and nothing is read.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("N47E011.hgt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(32768) * 32768 * 2));
        file.close();
        QTest::ignoreMessage(QtWarningMsg, "Mapsforge HGT crawl problems: (\"N47E011.hgt has 32768 samples per side, "
                                           "more than 3601\")");
        MFHgtCache cache(dir.path(), false, factory(), algorithm(), 4, 4);
        QVERIFY(cache.files().isEmpty());
        QVERIFY(!cache.getHillshadingBitmap(47, 11, 1, 1));
    }

    void largestFileWins()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a.hgt")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("b.hgt")));
        QVERIFY(elevationtest::makeHgtFiles({
            hgtArguments(dir.filePath(QStringLiteral("a.hgt/N47E011.hgt")), 11),
            hgtArguments(dir.filePath(QStringLiteral("b.hgt/n47e011.hgt")), 21),
            hgtArguments(dir.filePath(QStringLiteral("N47E011.hgt")), 11),
        }));
        MFHgtCache cache(dir.path(), false, factory(), algorithm(), 4, 4);
        QCOMPARE(cache.files().size(), 1);
        QCOMPARE(cache.fileInfo(MFHgtTileKey(47, 11))->getSize(), qint64(21 * 21 * 2));
        const QSharedPointer<MFHillshadingBitmap> bitmap = cache.getHillshadingBitmap(47, 11, 1, 1);
        QVERIFY(bitmap);
        QCOMPARE(bitmap->getWidth(), 20);
    }

    void missingFolder()
    {
        MFHgtCache cache(QStringLiteral("/nonexistent/elevation"), true, factory(), algorithm(), 4, 4);
        QVERIFY(cache.files().isEmpty());
        QVERIFY(cache.getProblems().isEmpty());
        QVERIFY(!cache.getHillshadingBitmap(47, 11, 1000, 1000));
    }

    void unreadableFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("N47E011.hgt"));
        QVERIFY(elevationtest::makeHgt(path, {QStringLiteral("--side"), QStringLiteral("11")}));
        MFHgtCache cache(dir.path(), false, factory(), algorithm(), 4, 4);
        QVERIFY(QFile::remove(path));
        QVERIFY(!cache.getHillshadingBitmap(47, 11, 1, 1));
        // The next request tries again.
        QVERIFY(elevationtest::makeHgt(path, {QStringLiteral("--side"), QStringLiteral("11")}));
        QVERIFY(cache.getHillshadingBitmap(47, 11, 1, 1));
    }

    void tileKey()
    {
        QCOMPARE(MFHgtTileKey(47, 11), MFHgtTileKey(47, 11));
        QVERIFY(MFHgtTileKey(47, 11) != MFHgtTileKey(11, 47));
        QCOMPARE(MFHgtTileKey(47, 11).hashCode(), uint(31 * 47 + 11));
        QCOMPARE(MFHgtTileKey(-1, -1).hashCode(), uint(-32));
    }

    // With both capacities 4: a fifth cell moves the oldest future into the secondary list,
    // a ninth drops it, and asking for that cell again reads its file again.
    void recencyLists()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QStringList> files;
        for (int cell = 1; cell <= 9; ++cell)
            files << hgtArguments(dir.filePath(QStringLiteral("N%1E010.hgt").arg(cell, 2, 10, QLatin1Char('0'))), 11);
        QVERIFY(elevationtest::makeHgtFiles(files));
        const QSharedPointer<CountingAlgorithm> counting(new CountingAlgorithm);
        MFHgtCache cache(dir.path(), true, factory(), counting, 4, 4);
        QVERIFY(cache.getSecondaryLru());

        for (int cell = 1; cell <= 4; ++cell)
            QVERIFY(cache.getHillshadingBitmap(cell, 10, 5, 5));
        QCOMPARE(cache.getMainLru().entries().size(), 4);
        QCOMPARE(cache.getSecondaryLru()->entries().size(), 0);
        const QWeakPointer<MFLazyFuture> first = cache.getMainLru().entries().first();

        QVERIFY(cache.getHillshadingBitmap(5, 10, 5, 5));
        QCOMPARE(cache.getMainLru().entries().size(), 4);
        QCOMPARE(cache.getSecondaryLru()->entries(), QList<QSharedPointer<MFLazyFuture>>{first.toStrongRef()});
        for (int cell = 6; cell <= 9; ++cell)
            QVERIFY(cache.getHillshadingBitmap(cell, 10, 5, 5));
        QCOMPARE(cache.getSecondaryLru()->entries().size(), 4);
        // Dropped from both lists, the future and its bitmap are gone.
        QVERIFY(first.isNull());
        QCOMPARE(counting->opened, 9);

        // Cell 2 is still held by the secondary list; cell 1 is read again.
        QVERIFY(cache.getHillshadingBitmap(2, 10, 5, 5));
        QCOMPARE(counting->opened, 9);
        QVERIFY(cache.getHillshadingBitmap(1, 10, 5, 5));
        QCOMPARE(counting->opened, 10);
    }

    void futureLru()
    {
        MFHgtCache::FutureLru lru(2);
        const QSharedPointer<MFLazyFuture> a(new MFHgtCache::LoadUnmergedFuture(nullptr, nullptr));
        const QSharedPointer<MFLazyFuture> b(new MFHgtCache::LoadUnmergedFuture(nullptr, nullptr));
        const QSharedPointer<MFLazyFuture> c(new MFHgtCache::LoadUnmergedFuture(nullptr, nullptr));
        QVERIFY(!lru.markUsed(a));
        QVERIFY(!lru.markUsed(b));
        QVERIFY(!lru.markUsed(a));
        QCOMPARE(lru.markUsed(c), b);
        QVERIFY(!lru.markUsed(QSharedPointer<MFLazyFuture>()));
        lru.append(c);
        QCOMPARE(lru.entries().size(), 3);
        // One entry is trimmed per use.
        QCOMPARE(lru.markUsed(b), a);
        QCOMPARE(lru.entries().size(), 3);
        QCOMPARE(lru.markUsed(a), c);
        QCOMPARE(lru.entries().size(), 3);
        MFHgtCache::FutureLru none(0);
        QCOMPARE(none.markUsed(a), a);
        none.append(a);
        QVERIFY(none.entries().isEmpty());
    }

    // A plain cell with a hilly western neighbour: drawn magnified with overlap, the cell's
    // west strip takes the neighbour's east data column; otherwise it repeats its own edge.
    void overlapMerge_data()
    {
        QTest::addColumn<bool>("overlap");
        QTest::addColumn<double>("pxPerDegree");
        QTest::addColumn<bool>("merged");
        QTest::newRow("overlap, magnified") << true << 41.0 << true;
        QTest::newRow("overlap, at the axis length") << true << 40.0 << false;
        QTest::newRow("overlap, reduced") << true << 10.0 << false;
        QTest::newRow("no overlap, magnified") << false << 1000.0 << false;
    }
    void overlapMerge()
    {
        QFETCH(bool, overlap);
        QFETCH(double, pxPerDegree);
        QFETCH(bool, merged);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(elevationtest::makeHgtFiles({
            hgtArguments(dir.filePath(QStringLiteral("N47E011.hgt")), 41),
            hgtArguments(dir.filePath(QStringLiteral("N47E010.hgt")), 41, QStringLiteral("hills")),
        }));
        MFHgtCache cache(dir.path(), overlap, factory(), algorithm(), 4, 4);
        QCOMPARE(cache.getSecondaryLru() != nullptr, overlap);

        const QSharedPointer<MFHillshadingBitmap> bitmap = cache.getHillshadingBitmap(47, 11, pxPerDegree, pxPerDegree);
        QVERIFY(bitmap);
        const int padding = overlap ? 1 : 0;
        QCOMPARE(bitmap->getPadding(), padding);
        QCOMPARE(bitmap->getWidth(), 40 + 2 * padding);
        QCOMPARE(bitmap->getHeight(), 40 + 2 * padding);
        QCOMPARE(bitmap->getArea(), MFBoundingBox(46, 11, 47, 12));
        const QImage image = imageOf(bitmap);
        QCOMPARE(image.size(), QSize(40 + 2 * padding, 40 + 2 * padding));

        const QSharedPointer<MFHillshadingBitmap> west = cache.getHillshadingBitmap(47, 10, 1, 1);
        QVERIFY(west);
        const QImage westImage = imageOf(west);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            const int own = qGray(image.pixel(0, y));
            const bool strip = padding > 0 && y >= padding && y < image.height() - padding;
            if (merged && strip) {
                QCOMPARE(own, qGray(westImage.pixel(westImage.width() - 2 * padding, y)));
                differing += own != 127;
            } else {
                QCOMPARE(own, 127);
            }
            // The other borders have no neighbour and repeat the edge.
            QCOMPARE(qGray(image.pixel(image.width() - 1, y)), 127);
        }
        if (merged)
            QVERIFY(differing > 0);
    }

    // Asking for the merged bitmap after the plain one merges that same bitmap in place.
    void mergeReusesUnmergedBitmap()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(elevationtest::makeHgtFiles({
            hgtArguments(dir.filePath(QStringLiteral("N47E011.hgt")), 41),
            hgtArguments(dir.filePath(QStringLiteral("N48E011.hgt")), 41, QStringLiteral("hills")),
        }));
        const QSharedPointer<CountingAlgorithm> counting(new CountingAlgorithm);
        MFHgtCache cache(dir.path(), true, factory(), counting, 4, 4);
        const QSharedPointer<MFHillshadingBitmap> plain = cache.getHillshadingBitmap(47, 11, 1, 1);
        QVERIFY(plain);
        QCOMPARE(qGray(imageOf(plain).pixel(20, 0)), 127);
        const QSharedPointer<MFHillshadingBitmap> merged = cache.getHillshadingBitmap(47, 11, 100, 100);
        QCOMPARE(merged.data(), plain.data());
        QCOMPARE(counting->opened, 2);
        // The north strip holds the northern neighbour's south data row.
        const QSharedPointer<MFHillshadingBitmap> north = cache.getHillshadingBitmap(48, 11, 1, 1);
        QCOMPARE(counting->opened, 2);
        const QImage northImage = imageOf(north);
        for (int x = 1; x < 41; ++x)
            QCOMPARE(qGray(imageOf(merged).pixel(x, 0)), qGray(northImage.pixel(x, northImage.height() - 2)));
        QCOMPARE(qGray(imageOf(merged).pixel(0, 0)), 127);
        QCOMPARE(cache.fileInfo(MFHgtTileKey(47, 11))->currentBitmap().data(), merged.data());
    }

private:
    QSharedPointer<MFGraphicFactory> factory() { return QSharedPointer<MFGraphicFactory>(new QMFGraphicFactory()); }
    QSharedPointer<MFShadingAlgorithm> algorithm()
    {
        return QSharedPointer<MFShadingAlgorithm>(new MFSimpleShadingAlgorithm(0.1, 0.666));
    }
};

QTEST_MAIN(TestMFHgtCache)
#include "tst_mfhgtcache.moc"
