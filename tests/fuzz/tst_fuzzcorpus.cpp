#include <QDir>
#include <QFile>
#include <QTest>

#include "httpfuzzentries.h"
#include "mapfilefuzzentries.h"
#include "mappackagemanifestfuzzentries.h"
#include "support/testpaths.h"

// Runs every seed of the fuzz corpus through the fuzz entry points, so that the checks the
// fuzzer makes (same result whatever the pieces, limits kept) hold in every build.
class TestFuzzCorpus : public QObject
{
    Q_OBJECT

private:
    using Entry = bool (*)(const uint8_t *, size_t, QString *);

    static void addSeeds(const QString &folder, const QString &suffix)
    {
        addSeedsIn(QDir(testpaths::source(VORDANTHIS_FUZZ_CORPUS "/") + folder), suffix);
    }

    static void addSeedsIn(const QDir &dir, const QString &suffix)
    {
        QTest::addColumn<QString>("path");
        const QStringList names = dir.entryList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Name);
        QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    static void replay(Entry entry)
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        QString failure;
        QVERIFY2(entry(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()), &failure),
                 qPrintable(failure));
    }

private slots:
    void httpRequests_data() { addSeeds(QStringLiteral("httprequest"), QStringLiteral(".http")); }
    void httpRequests() { replay(&fuzzHttpRequestParser); }

    void multipartBodies_data() { addSeeds(QStringLiteral("multipart"), QStringLiteral(".form")); }
    void multipartBodies() { replay(&fuzzMultipartFormReader); }

    // The Mapsforge test maps, valid and broken, made by the build.
    void mapFiles_data() { addSeedsIn(QDir(testpaths::build(VORDANTHIS_TEST_MAPS)), QStringLiteral(".map")); }
    void mapFiles() { replay(&fuzzMapFile); }

    void mapPackageManifests_data() { addSeeds(QStringLiteral("mappackagemanifest"), QStringLiteral(".json")); }
    void mapPackageManifests() { replay(&fuzzMapPackageManifest); }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
