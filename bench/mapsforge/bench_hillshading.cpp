// Measures the shading grid of one 3601-sample cell (26 MB, file reading included) for each
// algorithm, side by side with a bare loop that reads the whole file into memory in one go
// and applies the same shade rule to every window of four samples into a plain byte array
// (no ring buffer, no fallbacks). Goal: the algorithm within 1.5x of the bare loop. Prints
// both times and the ratio, then runs the algorithm under QBENCHMARK.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/hillshading/mfdiffuselightshadingalgorithm.h"
#include "mapsforge/hillshading/mfhgtfileinfo.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"
#include "support/testpaths.h"

namespace {

constexpr int SIDE = 3601;
constexpr int ROUNDS = 3;

// The bare loop: the whole file in memory, every window shaded by rule(N, E, line).
template<typename Rule>
QByteArray bareShading(const QString &path, Rule rule)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = file.readAll();
    const auto *samples = reinterpret_cast<const uchar *>(data.constData());
    const auto sample = [samples](int row, int column) {
        return int(qFromBigEndian<qint16>(samples + 2 * (row * SIDE + column)));
    };
    const int n = SIDE - 1;
    QByteArray output(n * n, Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(output.data());
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const int nw = sample(row, column);
            const int ne = sample(row, column + 1);
            const int sw = sample(row + 1, column);
            const int se = sample(row + 1, column + 1);
            *out++ = rule((nw + ne) - (sw + se), (nw + sw) - (ne + se), row + 1);
        }
    }
    return output;
}

template<typename Run>
qint64 fastest(Run run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = qMin(best, timer.elapsed());
    }
    return best;
}

} // namespace

class BenchHillshading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("N47E011.hgt"));
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral(VORDANTHIS_PYTHON),
                     {testpaths::source(VORDANTHIS_HGT_SCRIPT), m_path, QStringLiteral("--side"), QString::number(SIDE),
                      QStringLiteral("--pattern"), QStringLiteral("hills"), QStringLiteral("--base"),
                      QStringLiteral("300")});
        QVERIFY(script.waitForFinished(600000) && script.exitCode() == 0);
    }

    void shadingGrid_data()
    {
        QTest::addColumn<bool>("diffuse");
        QTest::newRow("diffuse light") << true;
        QTest::newRow("simple") << false;
    }
    void shadingGrid()
    {
        QFETCH(bool, diffuse);
        MFDiffuseLightShadingAlgorithm diffuseAlgorithm(50);
        MFSimpleShadingAlgorithm simpleAlgorithm(0.1, 0.666);
        MFShadingAlgorithm *algorithm = diffuse ? static_cast<MFShadingAlgorithm *>(&diffuseAlgorithm)
                                                : static_cast<MFShadingAlgorithm *>(&simpleAlgorithm);
        MFHgtFileInfo source(new QFile(m_path), 46, 11, 47, 12, nullptr);
        simpleAlgorithm.buildLookupTable();

        const int n = SIDE - 1;
        const double resSouth = MFMercatorProjection::calculateGroundResolution(46, 170 * qint64(n));
        const double resNorth = MFMercatorProjection::calculateGroundResolution(47, 170 * qint64(n));
        quint64 checksum = 0;
        const qint64 bare = fastest([&] {
            const QByteArray grid =
                diffuse
                    ? bareShading(m_path,
                                  [&](int north, int east, int line) {
                                      const double mpp =
                                          line * resSouth / (2.0 * n) + (n - line) * resNorth / (2.0 * n);
                                      return diffuseAlgorithm.shade(north, east, mpp);
                                  })
                    : bareShading(m_path, [&](int north, int east, int) {
                          return uchar(qBound(
                              0, simpleAlgorithm.lookupShade(north) + simpleAlgorithm.lookupShade(east) + 127, 255));
                      });
            checksum += uchar(grid.at(grid.size() / 2));
        });
        const qint64 ours = fastest([&] {
            const QSharedPointer<MFShadingGrid> grid = algorithm->computeRawShading(&source, 1);
            checksum += uchar(grid->bytes.at(grid->bytes.size() / 2));
        });
        qInfo("%s: algorithm %lld ms, bare loop %lld ms, ratio %.2f (goal <= 1.5; checksum %llu)",
              QTest::currentDataTag(), ours, bare, double(ours) / qMax<qint64>(1, bare), checksum);

        QBENCHMARK
        {
            algorithm->computeRawShading(&source, 1);
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(BenchHillshading)
#include "bench_hillshading.moc"
