// The program's one way to write a file, in each of its ways (the bytes at once, blocks, a
// producer writing into the device): the file written whole over a longer one; on a full disk
// (a file size limit, so that the last write, at the commit, fails), at the opening and when
// the producer fails, the earlier file unchanged, nothing else left in the folder and the
// error naming the file; a writer dropped before its commit.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "platform/file/filewriter.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

namespace {

// Above the limit of the full disk, below the file's buffer: every byte waits for the commit.
constexpr int CONTENT_BYTES = 6000;
constexpr qint64 FULL_DISK_BYTES = 100;

QByteArray content()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < CONTENT_BYTES; ++i)
        bytes += "line " + QByteArray::number(i) + '\n';
    return bytes.left(CONTENT_BYTES);
}

const char *const WAYS[] = {"bytes", "blocks", "producer", "text stream"};

// Writes the bytes the way named: "bytes" at once, in "blocks" of 1000, through a "producer"
// of the device, or a "text stream" on the device. false with the writer's error.
bool writeTheWay(const QString &way, const QString &path, const QByteArray &bytes, QString *error)
{
    if (way == QLatin1String("bytes"))
        return FileWriter::writeFile(path, bytes, error);
    if (way == QLatin1String("producer"))
        return FileWriter::writeFile(
            path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, error);
    if (way == QLatin1String("text stream"))
        return FileWriter::writeFile(
            path,
            [&bytes](QIODevice &file) {
                QTextStream out(&file);
                out << QString::fromLatin1(bytes);
                out.flush();
                return out.status() == QTextStream::Ok;
            },
            error);
    FileWriter writer(path);
    bool written = writer.open();
    for (int at = 0; written && at < bytes.size(); at += 1000)
        written = writer.write(bytes.constData() + at, qMin(1000, bytes.size() - at));
    written = written && writer.commit();
    *error = writer.errorString();
    return written;
}

} // namespace

class TestFileWriter : public QObject
{
    Q_OBJECT

private slots:
    // The new bytes replace a longer file whole; nothing else stays in the folder.
    void writesWhole_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("bytes");
        for (const char *way : WAYS)
            QTest::newRow(way) << way << content();
        // Past the file's buffer: written at once, not at the commit.
        QTest::newRow("bytes larger than the buffer") << "bytes" << content().repeated(8);
    }
    void writesWhole()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.txt"));
        QVERIFY(writeTestFile(path, QByteArray(9 * CONTENT_BYTES, 'x')));
        QString error;
        QVERIFY2(writeTheWay(way, path, bytes, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(readTestFile(path), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});
    }

    // The disk takes the first bytes and refuses the rest at the commit: the earlier file stays
    // as it was, the partial goes, and the error says which file and why.
    void fullDiskKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("earlier");
        for (const char *way : WAYS) {
            QTest::addRow("%s over an earlier file", way) << way << content() << true;
            QTest::addRow("%s, no earlier file", way) << way << content() << false;
        }
        // The disk takes part of the write itself.
        QTest::newRow("bytes larger than the buffer") << "bytes" << content().repeated(8) << true;
    }
    void fullDiskKeepsTheEarlierFile()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.txt"));
        const QByteArray before("the earlier file");
        if (earlier)
            QVERIFY(writeTestFile(path, before));
        QString error;
        bool written = true;
        {
            FileSizeLimit fullDisk(FULL_DISK_BYTES);
            QVERIFY(fullDisk.isActive());
            written = writeTheWay(way, path, bytes, &error);
        }
        QVERIFY(!written);
        QCOMPARE(QFile::exists(path), earlier);
        if (earlier)
            QCOMPARE(readTestFile(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 earlier ? QStringList{"file.txt"} : QStringList());
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": cannot be written: ")),
                 qPrintable(error));
        // The cause, not an unknown error: the write after the cut one names it.
        QVERIFY2(!error.endsWith(QStringLiteral("Unknown error")), qPrintable(error));
    }

    // A file that cannot be created, and a producer that gives up: nothing changes.
    void otherFailures()
    {
        QTemporaryDir dir;
        QString error;
        const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/file.txt"));
        QVERIFY(!FileWriter::writeFile(nowhere, content(), &error));
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(nowhere) + QStringLiteral(": cannot be created: ")),
                 qPrintable(error));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));

        const QString path = dir.filePath(QStringLiteral("file.txt"));
        QVERIFY(writeTestFile(path, "earlier"));
        const auto halfThenGiveUp = [](QIODevice &file) {
            file.write(content().left(CONTENT_BYTES / 2));
            return false;
        };
        QVERIFY(!FileWriter::writeFile(path, halfThenGiveUp, &error));
        QCOMPARE(error, QDir::toNativeSeparators(path) + QStringLiteral(": cannot be written"));
        QCOMPARE(readTestFile(path), QByteArray("earlier"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});
    }

    // A writer cancelled, or dropped before its commit, leaves the earlier file and nothing else.
    void notCommitted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.txt"));
        QVERIFY(writeTestFile(path, "earlier"));
        {
            FileWriter writer(path);
            QVERIFY(writer.open());
            QVERIFY(writer.write(content()));
            writer.cancel();
            QVERIFY(!writer.device());
            QVERIFY(writer.errorString().isEmpty());
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});
        }
        {
            FileWriter writer(path);
            QVERIFY(writer.open());
            QVERIFY(writer.write(content()));
        }
        QCOMPARE(readTestFile(path), QByteArray("earlier"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});
    }
};

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_filewriter.moc"
