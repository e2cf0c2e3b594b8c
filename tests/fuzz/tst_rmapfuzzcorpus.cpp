#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

#include "rmapfuzzentries.h"
#include "support/testpaths.h"

// Runs every RMap test map (the seeds of fuzz_rmapfile and fuzz_rmaptile), whole and cut at a few
// places, through the fuzz entry points, so that the invariants the fuzzer checks hold in every build.
class TestRMapFuzzCorpus : public QObject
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
        const QDir dir(testpaths::build(VORDANTHIS_TEST_RMAPS));
        const QStringList names = dir.entryList({QStringLiteral("*.rmap")}, QDir::Files, QDir::Name);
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
        for (const int length : {input.size(), input.size() - 1, input.size() / 2, 200, 71, 70}) {
            if (length < 0 || length > input.size())
                continue;
            const auto bytes = reinterpret_cast<const uint8_t *>(input.constData());
            QString failure;
            QVERIFY2(fuzzRMapFileOpen(bytes, size_t(length), &failure),
                     qPrintable(QStringLiteral("%1 bytes: %2").arg(length).arg(failure)));
            QVERIFY2(fuzzRMapGetTile(bytes, size_t(length), &failure),
                     qPrintable(QStringLiteral("%1 bytes, tiles: %2").arg(length).arg(failure)));
        }
    }
};

QTEST_GUILESS_MAIN(TestRMapFuzzCorpus)
#include "tst_rmapfuzzcorpus.moc"
