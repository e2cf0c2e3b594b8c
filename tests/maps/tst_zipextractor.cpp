#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "maps/zipextractor.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"
#include "support/testzip.h"
#include "support/unprivilegedfileaccess.h"
#include "support/warningrecorder.h"

namespace {

using Entry = TestZipEntry;
using Entries = TestZipEntries;

QStringList relativeTo(const QString &root, const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result.append(QDir(root).relativeFilePath(path));
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Entries)

// Extraction of archives that the test makes itself, including hostile and broken ones.
class TestZipExtractor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_run = 0;

    QString freshFolder()
    {
        const QString path = m_dir.filePath(QStringLiteral("run%1").arg(++m_run));
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void extract_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<bool>("createDirs");
        QTest::addColumn<bool>("ignoreSpecialFiles");
        QTest::addColumn<int>("maxFiles");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("expected");

        const Entries normal = {
            {"a.txt", "A"}, {"sub/", {}}, {"sub/b.png", "B"}, {"sub/deeper/", {}}, {"sub/deeper/c.xml", "C"}};
        QTest::newRow("flat") << normal << QStringList() << false << true << 0 << true
                              << QStringList{"a.txt", "b.png", "c.xml"};
        QTest::newRow("keep folders") << normal << QStringList() << true << true << 0 << true
                                      << QStringList{"a.txt", "sub/b.png", "sub/deeper/c.xml"};
        QTest::newRow("no folder entries") << Entries{{"x/y/z.txt", "Z"}, {"top.txt", "T"}} << QStringList() << true
                                           << true << -1 << false << QStringList{"x/y/z.txt", "top.txt"};
        QTest::newRow("suffix filter is exact")
            << Entries{{"m.json", "{}"}, {"n.JSON", "{}"}, {"o.txt", "o"}} << QStringList{"json"} << false << true << 0
            << false << QStringList{"m.json"};
        QTest::newRow("max one file") << normal << QStringList() << false << true << 1 << false << QStringList{"a.txt"};
        QTest::newRow("max counts written files only")
            << normal << QStringList{"png", "xml"} << false << true << 2 << false << QStringList{"b.png", "c.xml"};
        const Entries special = {{"__MACOSX/", {}},
                                 {"__MACOSX/._a.txt", "junk"},
                                 {"__MACOSX/sub/._b.png", "junk"},
                                 {".DS_Store", "junk"},
                                 {".hidden", "h"},
                                 {"a.txt", "A"},
                                 {"sub/.DS_Store", "kept"},
                                 {".config/", {}},
                                 {".config/c.txt", "C"}};
        QTest::newRow("special files ignored")
            << special << QStringList() << true << true << 0 << false << QStringList{"a.txt", "sub/.DS_Store"};
        QTest::newRow("special files kept")
            << Entries{{".DS_Store", "d"}, {"__MACOSX/._a.txt", "junk"}, {"a.txt", "A"}} << QStringList() << true
            << false << 0 << false << QStringList{".DS_Store", "__MACOSX/._a.txt", "a.txt"};
        const Entries twins = {{"x/a.txt", "first"}, {"y/a.txt", "second"}};
        QTest::newRow("same name overwritten")
            << twins << QStringList() << false << true << 0 << true << QStringList{"a.txt", "a.txt"};
        QTest::newRow("same name made unique")
            << twins << QStringList() << false << true << 0 << false << QStringList{"a.txt", "a_0.txt"};
        QTest::newRow("utf-8 names") << Entries{{QString::fromUtf8("grüße/ü.txt"), "U"}} << QStringList() << true
                                     << true << 0 << false << QStringList{QString::fromUtf8("grüße/ü.txt")};
        const Entries hostile = {{"../evil.txt", "E"},
                                 {"/abs.txt", "E"},
                                 {"C:/win.txt", "E"},
                                 {"c:evil.txt", "E"},
                                 {"sub/../../evil2.txt", "E"},
                                 {"..\\back.txt", "E"},
                                 {"../", {}},
                                 {"ok/../fine.txt", "F"},
                                 {"ok.txt", "O"}};
        QTest::newRow("zip slip, folders")
            << hostile << QStringList() << true << false << 0 << true << QStringList{"fine.txt", "ok.txt"};
        QTest::newRow("zip slip, flat") << hostile << QStringList() << false << false << 0 << true
                                        << QStringList{"fine.txt", "ok.txt"};
    }

    void extract()
    {
        QFETCH(Entries, entries);
        QFETCH(QStringList, extensions);
        QFETCH(bool, createDirs);
        QFETCH(bool, ignoreSpecialFiles);
        QFETCH(int, maxFiles);
        QFETCH(bool, overwrite);
        QFETCH(QStringList, expected);

        const QString folder = freshFolder();
        const QString zipPath = folder + "/archive.zip";
        QVERIFY(makeZip(zipPath, entries));
        const QString target = folder + "/out/inner";
        const QStringList written =
            ZipExtractor::extractZip(zipPath, target, QSet<QString>(extensions.begin(), extensions.end()), createDirs,
                                     ignoreSpecialFiles, maxFiles, overwrite);
        QCOMPARE(relativeTo(target, written), expected);

        // Exactly the reported files exist, with the content of their entries, and nothing else anywhere.
        QStringList unique = relativeTo(target, written);
        unique.removeDuplicates();
        unique.sort();
        QCOMPARE(filesBelow(target), unique);
        QStringList everything{"archive.zip"};
        for (const QString &f : qAsConst(unique))
            everything.append("out/inner/" + f);
        everything.sort();
        QCOMPARE(filesBelow(folder), everything);
        QVERIFY(QFile::exists(zipPath));
        if (createDirs) {
            for (const Entry &entry : entries) {
                if (written.contains(target + "/" + entry.name))
                    QCOMPARE(readTestFile(target + "/" + entry.name), entry.content);
            }
        }
    }

    void uniqueNameKeepsBothContents()
    {
        const QString folder = freshFolder();
        QVERIFY(makeZip(folder + "/t.zip", {{"x/a.txt", "first"}, {"y/a.txt", "second"}}));
        const QStringList written = ZipExtractor::extractZip(folder + "/t.zip", folder, {}, false, true, 0, false);
        QCOMPARE(written.size(), 2);
        QCOMPARE(readTestFile(written.at(0)), QByteArray("first"));
        QCOMPARE(readTestFile(written.at(1)), QByteArray("second"));
    }

    void brokenInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("refusal");
        QTest::newRow("missing archive") << "missing" << int(ZipExtractor::ZR_Unreadable);
        QTest::newRow("not a zip") << "notzip" << int(ZipExtractor::ZR_Unreadable);
        QTest::newRow("truncated archive") << "truncated" << int(ZipExtractor::ZR_Unreadable);
        QTest::newRow("empty file") << "empty" << int(ZipExtractor::ZR_Unreadable);
        QTest::newRow("target is a file") << "targetfile" << int(ZipExtractor::ZR_TargetUnavailable);
    }

    void brokenInput()
    {
        QFETCH(QString, kind);
        QFETCH(int, refusal);
        const QString folder = freshFolder();
        const QString zipPath = folder + "/in.zip";
        QString target = folder + "/out";
        if (kind != "missing")
            QVERIFY(makeZip(zipPath, {{"a.txt", QByteArray(5000, 'a')}, {"b.txt", QByteArray(5000, 'b')}}));
        QFile file(zipPath);
        if (kind == "notzip") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("this is plain text, not an archive\n");
        } else if (kind == "truncated") {
            QVERIFY(file.resize(file.size() / 2));
        } else if (kind == "empty") {
            QVERIFY(file.resize(0));
        } else if (kind == "targetfile") {
            QFile blocker(target);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            target += "/below";
        }
        file.close();
        ZipExtractor::Refusal refused = ZipExtractor::ZR_None;
        QVERIFY(
            ZipExtractor::extractZip(zipPath, target, {}, true, true, 0, true, nullptr, nullptr, &refused).isEmpty());
        QCOMPARE(int(refused), refusal);
        QVERIFY(!QFileInfo(folder + "/out").isDir() || filesBelow(folder + "/out").isEmpty());
    }

    // A damaged entry fails alone: no partial file is left, the next entry still extracts.
    void damagedEntryLeavesNoPartialFile()
    {
        const QString folder = freshFolder();
        const QString zipPath = folder + "/damaged.zip";
        const QByteArray payload(100000, 'p');
        QVERIFY(makeZip(zipPath, {{"big.bin", payload}, {"small.txt", "s"}}));
        QFile file(zipPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int at = bytes.indexOf(payload.left(64));
        QVERIFY(at > 0);
        bytes[at + 50000] = 'X';
        file.seek(0);
        file.write(bytes);
        file.close();

        const QStringList written = ZipExtractor::extractZip(zipPath, folder + "/out", {}, false, true, 0, true);
        QCOMPARE(relativeTo(folder + "/out", written), QStringList{"small.txt"});
        QCOMPARE(filesBelow(folder + "/out"), QStringList{"small.txt"});
    }

    void cancelFlagStopsBeforeNextEntry()
    {
        const QString folder = freshFolder();
        QVERIFY(makeZip(folder + "/c.zip", {{"a.txt", "A"}, {"b.txt", "B"}}));
        std::atomic<bool> canceled{true};
        QVERIFY(ZipExtractor::extractZip(folder + "/c.zip", folder + "/out", {}, false, true, 0, true, &canceled)
                    .isEmpty());
    }

    // A cancel right after extract() reaches the run even when the pool starts it later; a
    // second extract while one runs is refused.
    void asynchronousRun()
    {
        const QString folder = freshFolder();
        QVERIFY(makeZip(folder + "/p.zip", {{"a.txt", "A"}, {"sub/b.txt", "B"}}));
        ZipExtractor extractor;
        QSignalSpy finished(&extractor, &ZipExtractor::extractFinished);

        // Keep the pool's only thread busy so the run waits: a second extract and an early cancel
        // meet it queued. (A reserved thread would not do: a pool that has no thread yet starts
        // the first task at once.)
        QThreadPool *pool = QThreadPool::globalInstance();
        const int maxThreads = pool->maxThreadCount();
        QVERIFY(pool->waitForDone(10000));
        pool->setMaxThreadCount(1);
        QSemaphore started;
        QSemaphore release;
        pool->start([&started, &release] {
            started.release();
            release.acquire();
        });
        QVERIFY(started.tryAcquire(1, 10000));
        QVERIFY(extractor.extract(folder + "/p.zip", folder + "/out", {}, true, true, 0, true));
        QVERIFY(extractor.isRunning());
        QVERIFY(!extractor.extract(folder + "/p.zip", folder + "/other", {}, true, true, 0, true));
        extractor.cancel();
        release.release();
        pool->setMaxThreadCount(maxThreads);

        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toStringList(), QStringList());
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        QCOMPARE(filesBelow(folder + "/out"), QStringList());
        QVERIFY(!QFileInfo::exists(folder + "/other"));

        // Reusable after the end, the cancel forgotten: the archive unpacks.
        QVERIFY(extractor.extract(folder + "/p.zip", folder + "/out", {}, true, true, 0, true));
        QVERIFY(finished.wait(10000));
        QCOMPARE(relativeTo(folder + "/out", finished.at(1).at(0).toStringList()), (QStringList{"a.txt", "sub/b.txt"}));
        QCOMPARE(finished.at(1).at(1).toBool(), false);
        QCOMPARE(extractor.errorText(), QString());

        // A missing archive reports an empty list and why, not canceled.
        QVERIFY(extractor.extract(folder + "/missing.zip", folder + "/out2", {}, true, true, 0, true));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(2).at(0).toStringList(), QStringList());
        QCOMPARE(finished.at(2).at(1).toBool(), false);
        QVERIFY(!extractor.errorText().isEmpty());
    }

    // Symbolic links already in the target folder never carry a write outside it: a link at the
    // destination or a folder link on the way refuses the entry, and no folder appears outside.
    void linksInTheTargetFolder_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("linkName");
        QTest::addColumn<bool>("linkToFolder");
        QTest::addColumn<bool>("createDirs");

        QTest::newRow("file link, flat") << Entries{{"a.txt", "EVIL"}, {"ok.txt", "O"}} << "a.txt" << false << false;
        QTest::newRow("file link, folders") << Entries{{"a.txt", "EVIL"}, {"ok.txt", "O"}} << "a.txt" << false << true;
        QTest::newRow("folder link on the way")
            << Entries{{"sub/a.txt", "EVIL"}, {"sub/deeper/b.txt", "EVIL"}, {"ok.txt", "O"}} << "sub" << true << true;
        QTest::newRow("folder entries through a folder link")
            << Entries{{"sub/", {}}, {"sub/deeper/", {}}, {"ok.txt", "O"}} << "sub" << true << true;
        QTest::newRow("folder link deeper down")
            << Entries{{"x/", {}}, {"x/sub/a.txt", "EVIL"}, {"ok.txt", "O"}} << "x/sub" << true << true;
    }

    void linksInTheTargetFolder()
    {
        QFETCH(Entries, entries);
        QFETCH(QString, linkName);
        QFETCH(bool, linkToFolder);
        QFETCH(bool, createDirs);

        const QString folder = freshFolder();
        const QString outside = folder + "/outside";
        QVERIFY(QDir().mkpath(outside));
        QFile victim(outside + "/a.txt");
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("precious");
        victim.close();

        const QString target = folder + "/target";
        const QString link = target + "/" + linkName;
        QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
        QVERIFY(QFile::link(linkToFolder ? outside : outside + "/a.txt", link));
        QVERIFY(makeZip(folder + "/l.zip", entries));

        const QStringList written = ZipExtractor::extractZip(folder + "/l.zip", target, {}, createDirs, true, 0, true);
        QCOMPARE(relativeTo(target, written), QStringList{"ok.txt"});
        QCOMPARE(filesBelow(outside), QStringList{"a.txt"});
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a.txt"});
        QCOMPARE(readTestFile(outside + "/a.txt"), QByteArray("precious"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // An entry that is a symbolic link is neither created as a link nor written as a file.
    void linkEntriesAreSkipped()
    {
        const QString folder = freshFolder();
        Entry link{"passwd", "/etc/passwd"};
        link.link = true;
        QVERIFY(makeZip(folder + "/k.zip", {link, {"ok.txt", "O"}}));
        for (const bool createDirs : {false, true}) {
            const QString target = folder + (createDirs ? "/folders" : "/flat");
            const QStringList written =
                ZipExtractor::extractZip(folder + "/k.zip", target, {}, createDirs, true, 0, true);
            QCOMPARE(relativeTo(target, written), QStringList{"ok.txt"});
            QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                     QStringList{"ok.txt"});
        }
    }

    // Archives that unpack to far more than they hold: nothing of them is kept, and why is told.
    void zipBombs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("refusal");
        QTest::newRow("compression ratio") << "ratio" << int(ZipExtractor::ZR_ZipBomb);
        QTest::newRow("more than the entry declares") << "declared" << int(ZipExtractor::ZR_ZipBomb);
        QTest::newRow("more than the free space") << "space" << int(ZipExtractor::ZR_NotEnoughSpace);
        // Each entry is small enough to be spared the ratio of its own; together they are not.
        QTest::newRow("3,000 small zero-filled entries") << "many" << int(ZipExtractor::ZR_ZipBomb);
    }

    void zipBombs()
    {
        QFETCH(QString, kind);
        QFETCH(int, refusal);
        const QString folder = freshFolder();
        const QString zipPath = folder + "/bomb.zip";
        Entries entries{{"a.txt", "A"}, {"sub/first.txt", "F"}};
        if (kind == "ratio") {
            // 16 MiB of zeros in some 16 KiB.
            entries.append({"zeros.bin", QByteArray(16 * 1024 * 1024, '\0'), true});
        } else if (kind == "declared") {
            entries.append({"big.bin", QByteArray(64 * 1024, 'x'), true});
        } else if (kind == "many") {
            const QByteArray zeros(64 * 1024, '\0');
            for (int i = 0; i < 3000; ++i)
                entries.append({QStringLiteral("zeros%1.bin").arg(i), zeros, true});
        } else {
            for (int i = 0; i < 1024; ++i)
                entries.append({QStringLiteral("part%1.bin").arg(i), "p"});
        }
        QVERIFY(makeZip(zipPath, entries));
        if (kind == "declared")
            QVERIFY(forgeDeclaredSize(zipPath, {"big.bin"}, 1000));
        else if (kind == "space")
            QVERIFY(forgeDeclaredSize(zipPath, {}, 0xfffffffeu));
        QVERIFY(QFileInfo(zipPath).size() < 1024 * 1024);

        for (const bool createDirs : {false, true}) {
            const QString target = folder + (createDirs ? "/folders" : "/flat");
            QString error = "stale";
            ZipExtractor::Refusal refused = ZipExtractor::ZR_None;
            const QStringList written =
                ZipExtractor::extractZip(zipPath, target, {}, createDirs, true, 0, true, nullptr, &error, &refused);
            QCOMPARE(written, QStringList());
            QCOMPARE(int(refused), refusal);
            QCOMPARE(filesBelow(target), QStringList());
            QVERIFY2(error.contains("bomb.zip"), qPrintable(error));
        }
        QVERIFY(QFile::exists(zipPath));
    }

    // A file that cannot be written (the disk full at its commit, a folder that takes no new
    // file) stops the archive there: one warning naming the file and the cause, nothing kept of
    // the archive, an earlier file of the name unchanged, and the caller told why.
    void unwritableFileStopsTheArchive_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("createDirs");
        QTest::newRow("full disk, flat") << "full" << false;
        QTest::newRow("full disk, folders") << "full" << true;
        QTest::newRow("folder takes no new file, flat") << "read-only" << false;
        QTest::newRow("folder takes no new file, folders") << "read-only" << true;
    }

    void unwritableFileStopsTheArchive()
    {
        QFETCH(QString, kind);
        QFETCH(bool, createDirs);
        const QString folder = freshFolder();
        const QString zipPath = folder + "/symbols.zip";
        // Small symbols that fit, then one the full disk cuts, then many more.
        Entries entries;
        for (int i = 0; i < 5; ++i)
            entries.append({QStringLiteral("sym/first%1.png").arg(i), QByteArray(40, 'f')});
        entries.append({"sym/cut.png", QByteArray(3000, 'c')});
        for (int i = 0; i < 200; ++i)
            entries.append({QStringLiteral("sym/more%1.png").arg(i), QByteArray(40, 'm')});
        QVERIFY(makeZip(zipPath, entries));
        const QString target = folder + "/out";
        const QString cutFile = target + (createDirs ? "/sym/cut.png" : "/cut.png");
        QVERIFY(QDir().mkpath(QFileInfo(cutFile).path()));
        QVERIFY(writeTestFile(cutFile, "the earlier symbol"));

        QString error;
        ZipExtractor::Refusal refused = ZipExtractor::ZR_None;
        QStringList written;
        QStringList warnings;
        if (kind == QLatin1String("full")) {
            WarningRecorder recorder;
            FileSizeLimit fullDisk(100);
            QVERIFY(fullDisk.isActive());
            written =
                ZipExtractor::extractZip(zipPath, target, {}, createDirs, true, 0, true, nullptr, &error, &refused);
            warnings = recorder.warnings();
        } else {
            QVERIFY(QFile::setPermissions(QFileInfo(cutFile).path(), QFile::ReadOwner | QFile::ExeOwner));
            WarningRecorder recorder;
            UnprivilegedFileAccess unprivileged;
            QVERIFY(unprivileged.isActive());
            written =
                ZipExtractor::extractZip(zipPath, target, {}, createDirs, true, 0, true, nullptr, &error, &refused);
            warnings = recorder.warnings();
        }
        QFile::setPermissions(QFileInfo(cutFile).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(written, QStringList());
        QCOMPARE(int(refused), int(ZipExtractor::ZR_WriteFailed));
        QCOMPARE(filesBelow(target), QStringList{QDir(target).relativeFilePath(cutFile)});
        QCOMPARE(readTestFile(cutFile), QByteArray("the earlier symbol"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(error), qPrintable(warnings.first()));
        QVERIFY2(error.contains("symbols.zip"), qPrintable(error));
        // The full disk cuts the one large file; a folder that takes no file refuses the first.
        const QString refusedFile = kind == QLatin1String("full") ? cutFile : QFileInfo(cutFile).path() + "/first0.png";
        QVERIFY2(error.contains(QDir::toNativeSeparators(refusedFile)), qPrintable(error));
        QVERIFY(QFile::exists(zipPath));
    }

    // The files of an archive counted from its directory alone: folders do not count.
    void countFiles()
    {
        const QString folder = freshFolder();
        const QString zipPath = folder + "/count.zip";
        QVERIFY(
            makeZip(zipPath, {{"a.txt", "A"}, {"sub/", {}}, {"sub/b.png", "B"}, {"sub/c/", {}}, {"sub/c/d.xml", "D"}}));
        QCOMPARE(ZipExtractor::countFiles(zipPath), 3);
        QCOMPARE(filesBelow(folder), QStringList{"count.zip"});
        QVERIFY(writeTestFile(folder + "/text.zip", "no archive"));
        QCOMPARE(ZipExtractor::countFiles(folder + "/text.zip"), -1);
        QCOMPARE(ZipExtractor::countFiles(folder + "/missing.zip"), -1);
    }
};

QTEST_GUILESS_MAIN(TestZipExtractor)
#include "tst_zipextractor.moc"
