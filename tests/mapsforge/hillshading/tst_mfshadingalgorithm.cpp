#include <cmath>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include "elevation/elevationtestfiles.h"
#include "hillshadingtestsupport.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfdiffuselightshadingalgorithm.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"
#include "support/requiredtool.h"

using namespace hillshadingtest;

namespace {

QSharedPointer<MFShadingAlgorithm> makeAlgorithm(const QString &name)
{
    if (name == QLatin1String("diffuse"))
        return QSharedPointer<MFShadingAlgorithm>(new MFDiffuseLightShadingAlgorithm(50));
    return QSharedPointer<MFShadingAlgorithm>(new MFSimpleShadingAlgorithm(0.1, 0.666));
}

// The data pixel at row, column.
int dataPixel(const MFShadingGrid &grid, int row, int column)
{
    const int rowLength = grid.width + 2 * grid.padding;
    return uchar(grid.bytes.at((grid.padding + row) * rowLength + grid.padding + column));
}

// A terrain with some relief, so that replaced samples change the shading.
int relief(int row, int column)
{
    return (row * 37 + column * 11) % 97 * 5;
}

} // namespace

// The shading algorithms: the axis length, the sample walk with its fallbacks, both shade
// rules, border filling, the light direction on a drawn tile, and agreement with GDAL.
class TestMFShadingAlgorithm : public QObject
{
    Q_OBJECT

private slots:
    void axisLength_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("1201 samples") << qint64(1201) * 1201 * 2 << 1200;
        QTest::newRow("3601 samples") << qint64(3601) * 3601 * 2 << 3600;
        QTest::newRow("11 samples") << qint64(11) * 11 * 2 << 10;
        QTest::newRow("odd length") << qint64(1201) * 1201 * 2 + 1 << 0;
        QTest::newRow("not a square") << qint64(1201) * 1200 * 2 << 0;
        QTest::newRow("empty") << qint64(0) << 0;
        QTest::newRow("beyond 32 bits") << qint64(46341) * 46341 * 2 << 0;
    }
    void axisLength()
    {
        QFETCH(qint64, size);
        QFETCH(int, expected);
        QCOMPARE(MFShadingAlgorithm::axisLengthForSize(size), expected);
        if (size <= 11 * 11 * 2 + 1) {
            MemorySource source(QByteArray(int(size), '\0'));
            QCOMPARE(MFDiffuseLightShadingAlgorithm(50).getAxisLength(&source), expected);
            QCOMPARE(MFSimpleShadingAlgorithm(0.1, 0.666).getAxisLength(&source), expected);
        }
    }

    void flatGround_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<int>("padding");
        for (const char *name : {"diffuse", "simple"}) {
            QTest::addRow("%s, padding 0", name) << QString::fromLatin1(name) << 0;
            QTest::addRow("%s, padding 1", name) << QString::fromLatin1(name) << 1;
        }
    }
    void flatGround()
    {
        QFETCH(QString, algorithm);
        QFETCH(int, padding);
        MemorySource source(hgtBytes(samples(121, [](int, int) { return 812; })));
        const QSharedPointer<MFShadingGrid> grid = makeAlgorithm(algorithm)->computeRawShading(&source, padding);
        QVERIFY(grid);
        QCOMPARE(grid->width, 120);
        QCOMPARE(grid->height, 120);
        QCOMPARE(grid->padding, padding);
        QCOMPARE(grid->bytes.size(), (120 + 2 * padding) * (120 + 2 * padding));
        for (int row = 0; row < 120; ++row)
            for (int column = 0; column < 120; ++column)
                QCOMPARE(dataPixel(*grid, row, column), 127);
    }

    void paddingOnLargeFile()
    {
        MemorySource source(hgtBytes(samples(1201, [](int, int) { return 300; })));
        const QSharedPointer<MFShadingGrid> grid =
            makeAlgorithm(QStringLiteral("simple"))->computeRawShading(&source, 1);
        QVERIFY(grid);
        QCOMPARE(grid->bytes.size(), 1202 * 1202);
        QCOMPARE(grid->width, 1200);
        QCOMPARE(grid->height, 1200);
    }

    void voidSamples_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("sourceRow");
        QTest::addColumn<int>("sourceColumn");
        for (const char *name : {"diffuse", "simple"}) {
            // In the first row the sample read before it, later the sample above it.
            QTest::addRow("%s, first row", name) << QString::fromLatin1(name) << 0 << 4 << 0 << 3;
            QTest::addRow("%s, later row", name) << QString::fromLatin1(name) << 5 << 4 << 4 << 4;
            QTest::addRow("%s, west edge", name) << QString::fromLatin1(name) << 6 << 0 << 5 << 0;
        }
    }
    void voidSamples()
    {
        QFETCH(QString, algorithm);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, sourceRow);
        QFETCH(int, sourceColumn);
        const int side = 11;
        QVector<int> withVoid = samples(side, relief);
        QVector<int> replaced = withVoid;
        withVoid[row * side + column] = voidSample;
        replaced[row * side + column] = relief(sourceRow, sourceColumn);
        QVERIFY(replaced != samples(side, relief));
        MemorySource voidSource(hgtBytes(withVoid));
        MemorySource expectedSource(hgtBytes(replaced));
        const QSharedPointer<MFShadingGrid> grid = makeAlgorithm(algorithm)->computeRawShading(&voidSource, 0);
        const QSharedPointer<MFShadingGrid> expected = makeAlgorithm(algorithm)->computeRawShading(&expectedSource, 0);
        QVERIFY(grid && expected);
        QCOMPARE(grid->bytes, expected->bytes);
    }

    // A file that ends early: the missing samples repeat the ones above them.
    void shortStream()
    {
        const int side = 11;
        const QByteArray full = hgtBytes(samples(side, relief));
        QVector<int> repeated = samples(side, relief);
        for (int i = 9 * side; i < side * side; ++i)
            repeated[i] = repeated[i - side];
        MemorySource expectedSource(hgtBytes(repeated));

        class TruncatedSource : public MemorySource
        {
        public:
            using MemorySource::MemorySource;
            qint64 getSize() const override { return 11 * 11 * 2; }
        };
        // Nine rows and one odd byte of the tenth.
        TruncatedSource source(full.left(9 * side * 2 + 1));
        for (const char *name : {"diffuse", "simple"}) {
            const QSharedPointer<MFShadingGrid> grid =
                makeAlgorithm(QString::fromLatin1(name))->computeRawShading(&source, 0);
            const QSharedPointer<MFShadingGrid> expected =
                makeAlgorithm(QString::fromLatin1(name))->computeRawShading(&expectedSource, 0);
            QVERIFY(grid && expected);
            QCOMPARE(grid->bytes, expected->bytes);
        }
    }

    void unopenableSource_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::newRow("diffuse") << QStringLiteral("diffuse");
        QTest::newRow("simple") << QStringLiteral("simple");
    }
    void unopenableSource()
    {
        QFETCH(QString, algorithm);
        MemorySource closed(hgtBytes(samples(11, relief)), 47, 11, false);
        QVERIFY(!makeAlgorithm(algorithm)->computeRawShading(&closed, 1));
        QCOMPARE(closed.opened, 1);
        MemorySource wrongLength(QByteArray(11 * 11 * 2 + 1, '\0'));
        QVERIFY(!makeAlgorithm(algorithm)->computeRawShading(&wrongLength, 0));
    }

    void simpleLookupTable_data()
    {
        QTest::addColumn<double>("linearity");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::newRow("0.1, 0.666") << 0.1 << 0.666 << 356 << 185;
        QTest::newRow("1, 1") << 1.0 << 1.0 << 256 << 128;
        // A steep curve reaches 128 before the end: the last entry stays full light.
        QTest::newRow("1, 10") << 1.0 << 10.0 << 27 << 13;
    }
    void simpleLookupTable()
    {
        QFETCH(double, linearity);
        QFETCH(double, scale);
        QFETCH(int, size);
        QFETCH(int, offset);
        MFSimpleShadingAlgorithm algorithm(linearity, scale);
        QVERIFY(algorithm.getLookup().isEmpty());
        MemorySource source(hgtBytes(samples(3, relief)));
        QVERIFY(algorithm.computeRawShading(&source, 0));
        QCOMPARE(algorithm.getLookup().size(), size);
        QCOMPARE(algorithm.getLookupOffset(), offset);
        QCOMPARE(algorithm.lookupShade(0), 0);
        QCOMPARE(algorithm.lookupShade(-offset), -128);
        QCOMPARE(algorithm.lookupShade(size - 1 - offset), 127);
        // Beyond the table: its end values.
        QCOMPARE(algorithm.lookupShade(300), 127);
        QCOMPARE(algorithm.lookupShade(-3000), -128);
    }

    void simpleArguments()
    {
        QCOMPARE(MFSimpleShadingAlgorithm(qQNaN(), qQNaN()).getLinearity(), 0.0);
        QCOMPARE(MFSimpleShadingAlgorithm(qQNaN(), qQNaN()).getScale(), 0.0);
        QCOMPARE(MFSimpleShadingAlgorithm(2, -1).getLinearity(), 1.0);
        QCOMPARE(MFSimpleShadingAlgorithm(2, -1).getScale(), 0.0);
        QCOMPARE(MFSimpleShadingAlgorithm(-0.5, 3).getLinearity(), 0.0);
        QCOMPARE(MFSimpleShadingAlgorithm(-0.5, 3).getScale(), 3.0);
    }

    // One window of four samples: lookup(N) + lookup(E) + 127.
    void simpleWindow_data()
    {
        QTest::addColumn<QVector<int>>("window");
        QTest::newRow("flat") << QVector<int>{50, 50, 50, 50};
        QTest::newRow("rising north") << QVector<int>{60, 60, 50, 50};
        QTest::newRow("rising south-east") << QVector<int>{0, 40, 30, 90};
        QTest::newRow("cliff") << QVector<int>{2000, 2000, 0, 0};
    }
    void simpleWindow()
    {
        QFETCH(QVector<int>, window);
        MFSimpleShadingAlgorithm algorithm(0.1, 0.666);
        MemorySource source(hgtBytes(window));
        const QSharedPointer<MFShadingGrid> grid = algorithm.computeRawShading(&source, 0);
        QVERIFY(grid);
        const int north = (window[0] + window[1]) - (window[2] + window[3]);
        const int east = (window[0] + window[2]) - (window[1] + window[3]);
        const int expected = qBound(0, algorithm.lookupShade(north) + algorithm.lookupShade(east) + 127, 255);
        QCOMPARE(dataPixel(*grid, 0, 0), expected);
    }

    void diffuseConstants()
    {
        const MFDiffuseLightShadingAlgorithm algorithm(50);
        QCOMPARE(algorithm.getHeightAngle(), 50.0f);
        QVERIFY(qAbs(algorithm.getRelativeHeight() - 1.685394) < 1e-6);
        QVERIFY(qAbs(algorithm.getLightNorm() - 2.200126) < 1e-6);
        QVERIFY(qAbs(algorithm.getNeutral() - 0.766044) < 1e-6);
        QVERIFY(qAbs(algorithm.getNeutral() - std::sin(50 * M_PI / 180)) < 1e-12);
    }

    // Windows computed by hand from the light model, at the given metres per step.
    void diffuseWindow_data()
    {
        QTest::addColumn<int>("north");
        QTest::addColumn<int>("east");
        QTest::addColumn<double>("mpp");
        QTest::addColumn<int>("expected");
        QTest::newRow("flat") << 0 << 0 << 30.0 << 127;
        QTest::newRow("facing the light") << 2 << 2 << 2.0 << 236;
        QTest::newRow("facing away") << -2 << -2 << 2.0 << 0;
        QTest::newRow("rising north") << 1 << 0 << 2.0 << 193;
        QTest::newRow("rising east") << 0 << -1 << 4.0 << 105;
        QTest::newRow("mixed") << 4 << -2 << 2.0 << 82;
        QTest::newRow("steep cliff") << -30000 << -30000 << 1.0 << 0;
    }
    void diffuseWindow()
    {
        QFETCH(int, north);
        QFETCH(int, east);
        QFETCH(double, mpp);
        QFETCH(int, expected);
        QCOMPARE(int(MFDiffuseLightShadingAlgorithm(50).shade(north, east, mpp)), expected);
    }

    // The ground distance interpolates between the cell's edges: with one line, the
    // south edge's resolution.
    void diffuseGroundResolution()
    {
        MFDiffuseLightShadingAlgorithm algorithm(50);
        MemorySource source(hgtBytes({100, 100, 0, 0}), 47, 11);
        const QSharedPointer<MFShadingGrid> grid = algorithm.computeRawShading(&source, 0);
        QVERIFY(grid);
        const double mpp = MFMercatorProjection::calculateGroundResolution(46, 170) / 2;
        QCOMPARE(dataPixel(*grid, 0, 0), int(algorithm.shade(200, 0, mpp)));
        QVERIFY(dataPixel(*grid, 0, 0) > 127);
    }

    void fillBorders_data()
    {
        QTest::addColumn<int>("padding");
        QTest::newRow("no padding") << 0;
        QTest::newRow("padding 1") << 1;
        QTest::newRow("padding 2") << 2;
    }
    void fillBorders()
    {
        QFETCH(int, padding);
        const int width = 3;
        const int height = 2;
        const int rowLength = width + 2 * padding;
        QByteArray bytes(rowLength * (height + 2 * padding), char(0xEE));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                bytes[(padding + row) * rowLength + padding + column] = char(10 * (row + 1) + column);
        MFShadingGrid grid(bytes, width, height, padding);
        grid.fillBorders();
        if (padding == 0) {
            QCOMPARE(grid.bytes, bytes);
            return;
        }
        // Every pixel takes the nearest data pixel.
        for (int y = 0; y < height + 2 * padding; ++y) {
            for (int x = 0; x < rowLength; ++x) {
                const int row = qBound(0, y - padding, height - 1);
                const int column = qBound(0, x - padding, width - 1);
                QCOMPARE(int(grid.bytes.at(y * rowLength + x)), 10 * (row + 1) + column);
            }
        }
    }

    void fillBorderLeavesCorners()
    {
        QByteArray bytes(5 * 4, char(0));
        bytes[1 * 5 + 1] = 1;
        bytes[1 * 5 + 3] = 3;
        bytes[2 * 5 + 1] = 7;
        bytes[2 * 5 + 3] = 9;
        MFShadingGrid grid(bytes, 3, 2, 1);
        grid.fillBorder(MFShadingBorder::NORTH);
        QCOMPARE(int(grid.bytes.at(0)), 0);
        QCOMPARE(int(grid.bytes.at(1)), 1);
        QCOMPARE(int(grid.bytes.at(3)), 3);
        QCOMPARE(int(grid.bytes.at(4)), 0);
        grid.fillBorder(MFShadingBorder::EAST);
        QCOMPARE(int(grid.bytes.at(1 * 5 + 4)), 3);
        QCOMPARE(int(grid.bytes.at(2 * 5 + 4)), 9);
        QCOMPARE(int(grid.bytes.at(4)), 0);
        QVERIFY(isVerticalBorder(MFShadingBorder::WEST));
        QVERIFY(isVerticalBorder(MFShadingBorder::EAST));
        QVERIFY(!isVerticalBorder(MFShadingBorder::NORTH));
        QVERIFY(!isVerticalBorder(MFShadingBorder::SOUTH));
    }

    // Drawn onto a tile, a slope facing the north-west comes out brighter than one facing
    // the south-east: the terrain is lit from the north-west.
    void litFromNorthWest_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::newRow("diffuse") << QStringLiteral("diffuse");
        QTest::newRow("simple") << QStringLiteral("simple");
    }
    void litFromNorthWest()
    {
        QFETCH(QString, algorithm);
        // A cell of 9 x 9 samples, steps of about 14 km: rising to the south-east, its slope
        // faces the north-west; and the other way round.
        const int side = 9;
        MemorySource facingLight(hgtBytes(samples(side, [](int row, int column) { return 1500 * (row + column); })));
        MemorySource facingAway(
            hgtBytes(samples(side, [](int row, int column) { return 1500 * (16 - row - column); })));
        const double lit = drawnBrightness(algorithm, &facingLight);
        const double shadowed = drawnBrightness(algorithm, &facingAway);
        QVERIFY2(lit > shadowed + 20, qPrintable(QStringLiteral("%1 <= %2").arg(lit).arg(shadowed)));
    }

    // Side by side with GDAL's hill shading, lit from the north-west at 50 degrees: 255 minus
    // the grid, averaged over the four pixels around each sample, follows GDAL closely; a
    // flipped sign would correlate negatively.
    void agreesWithGdal()
    {
        REQUIRE_TOOLS(QStringLiteral("gdaldem"));
        const QString gdaldem = QStandardPaths::findExecutable(QStringLiteral("gdaldem"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString hgt = dir.filePath(QStringLiteral("N47E011.hgt"));
        const QString shaded = dir.filePath(QStringLiteral("shaded.bil"));
        QVERIFY(
            elevationtest::makeHgt(hgt, {QStringLiteral("--side"), QStringLiteral("1201"), QStringLiteral("--pattern"),
                                         QStringLiteral("hills"), QStringLiteral("--base"), QStringLiteral("400")}));
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(gdaldem,
                      {QStringLiteral("hillshade"), QStringLiteral("-q"), QStringLiteral("-az"), QStringLiteral("315"),
                       QStringLiteral("-alt"), QStringLiteral("50"), QStringLiteral("-s"), QStringLiteral("111120"),
                       QStringLiteral("-of"), QStringLiteral("EHdr"), hgt, shaded});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QFile shadedFile(shaded);
        QVERIFY(shadedFile.open(QIODevice::ReadOnly));
        const QByteArray reference = shadedFile.readAll();
        QCOMPARE(reference.size(), 1201 * 1201);

        QFile hgtFile(hgt);
        QVERIFY(hgtFile.open(QIODevice::ReadOnly));
        MemorySource source(hgtFile.readAll(), 47, 11);
        const QSharedPointer<MFShadingGrid> grid =
            makeAlgorithm(QStringLiteral("diffuse"))->computeRawShading(&source, 0);
        QVERIFY(grid);
        QVector<double> ours;
        QVector<double> theirs;
        QVector<double> flipped;
        for (int row = 2; row < 1199; ++row) {
            for (int column = 2; column < 1199; ++column) {
                const double mean = (dataPixel(*grid, row - 1, column - 1) + dataPixel(*grid, row - 1, column)
                                     + dataPixel(*grid, row, column - 1) + dataPixel(*grid, row, column))
                                    / 4.0;
                ours << 255 - mean;
                flipped << mean;
                theirs << uchar(reference.at(row * 1201 + column));
            }
        }
        const double correlation = pearson(ours, theirs);
        qInfo("correlation with gdaldem: %.4f", correlation);
        QVERIFY2(correlation >= 0.9, qPrintable(QString::number(correlation)));
        QVERIFY(pearson(flipped, theirs) < -0.9);
    }

private:
    QMFGraphicFactory m_factory;

    // The mean brightness of a grey tile with the source's shading drawn over it.
    double drawnBrightness(const QString &algorithm, MFRawHillTileSource *source)
    {
        const QSharedPointer<MFShadingGrid> grid = makeAlgorithm(algorithm)->computeRawShading(source, 0);
        if (!grid)
            return -1;
        const QSharedPointer<MFHillshadingBitmap> shading =
            m_factory.createMonoBitmap(grid->width, grid->height, grid->bytes, 0, MFBoundingBox(46, 11, 47, 12));
        const QSharedPointer<MFBitmap> tile = m_factory.createBitmap(64, 64, false);
        tile->setBackgroundColor(int(0xFF808080u));
        const QSharedPointer<MFCanvas> canvas = m_factory.createCanvas();
        canvas->setBitmap(tile);
        canvas->shadeBitmap(shading, MFRectangle(0, 0, grid->width, grid->height), MFRectangle(0, 0, 64, 64), 1.0f);
        canvas->destroy();
        const QImage image = *static_cast<QImage *>(tile->getImagePointer());
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        return sum / (image.width() * image.height());
    }

    static double pearson(const QVector<double> &x, const QVector<double> &y)
    {
        double meanX = 0;
        double meanY = 0;
        for (int i = 0; i < x.size(); ++i) {
            meanX += x[i];
            meanY += y[i];
        }
        meanX /= x.size();
        meanY /= y.size();
        double covariance = 0;
        double varianceX = 0;
        double varianceY = 0;
        for (int i = 0; i < x.size(); ++i) {
            covariance += (x[i] - meanX) * (y[i] - meanY);
            varianceX += (x[i] - meanX) * (x[i] - meanX);
            varianceY += (y[i] - meanY) * (y[i] - meanY);
        }
        return covariance / std::sqrt(varianceX * varianceY);
    }
};

QTEST_MAIN(TestMFShadingAlgorithm)
#include "tst_mfshadingalgorithm.moc"
