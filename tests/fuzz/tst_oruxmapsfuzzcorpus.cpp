#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

#include "oruxmapsfuzzentries.h"
#include "support/testpaths.h"

// Runs every Oruxmaps test calibration file (the seeds of fuzz_oruxmaps), whole and cut at a few
// places, through the fuzz entry points of the reader and of its tile drawing, so that the
// invariants the fuzzers check hold in every build.
class TestOruxmapsFuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The refused files log why; the replay needs only the result.
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.genericonlinemap.rastermaps=false"));
    }

    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(testpaths::build(VORDANTHIS_TEST_ORUXMAPS) + QStringLiteral("/seeds"));
        const QStringList names = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        for (const int length : {input.size(), input.size() - 1, input.size() * 2 / 3, input.size() / 2, 300, 0}) {
            if (length < 0 || length > input.size())
                continue;
            const auto *bytes = reinterpret_cast<const uint8_t *>(input.constData());
            QString failure;
            QVERIFY2(fuzzOruxmapsOpen(bytes, size_t(length), &failure),
                     qPrintable(QStringLiteral("%1 bytes: %2").arg(length).arg(failure)));
            QVERIFY2(fuzzOruxmapsGetTile(bytes, size_t(length), &failure),
                     qPrintable(QStringLiteral("%1 bytes, drawn: %2").arg(length).arg(failure)));
        }
    }
};

QTEST_GUILESS_MAIN(TestOruxmapsFuzzCorpus)
#include "tst_oruxmapsfuzzcorpus.moc"
