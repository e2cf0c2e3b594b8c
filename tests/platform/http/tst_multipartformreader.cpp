#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "platform/http/multipartformreader.h"
#include "support/testpaths.h"

// The multipart reader over the bodies of the fuzz corpus: what it reports, whatever the
// pieces the body arrives in.
class TestMultipartFormReader : public QObject
{
    Q_OBJECT

private:
    struct Outcome {
        QStringList parts;   ///< "name|fileName|hasFileName|data" of every finished part
        QStringList started; ///< names of the parts that began
        bool startedOk = false;
        bool finished = false;
        bool failed = false;
        QString error;
    };

    static QByteArray seed(const QString &name)
    {
        QFile file(testpaths::source(VORDANTHIS_FUZZ_CORPUS "/multipart/") + name + QStringLiteral(".form"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing seed %s", qPrintable(name));
        return file.readAll();
    }

    /// Feeds the body of a seed in pieces that end at the given offsets (and at its end).
    static Outcome read(const QByteArray &seedData, const QList<int> &cuts)
    {
        const int lineEnd = seedData.indexOf('\n');
        const QByteArray contentType = seedData.left(lineEnd);
        const QByteArray body = seedData.mid(lineEnd + 1);
        Outcome outcome;
        MultipartFormReader reader;
        MultipartFormPart current;
        QByteArray data;
        connect(&reader, &MultipartFormReader::partStarted, [&](const MultipartFormPart &part) {
            current = part;
            data.clear();
            outcome.started << part.name;
        });
        connect(&reader, &MultipartFormReader::partData, [&](const QByteArray &piece) { data += piece; });
        connect(&reader, &MultipartFormReader::partFinished, [&] {
            outcome.parts << QStringLiteral("%1|%2|%3|%4")
                                 .arg(current.name, current.fileName)
                                 .arg(current.hasFileName)
                                 .arg(QString::fromLatin1(data.toPercentEncoding()));
        });
        connect(&reader, &MultipartFormReader::finished, [&] { outcome.finished = true; });
        connect(&reader, &MultipartFormReader::failed, [&](const QString &reason) {
            outcome.failed = true;
            outcome.error = reason;
        });
        outcome.startedOk = reader.start(contentType);
        if (!outcome.startedOk)
            return outcome;
        int offset = 0;
        QList<int> ends = cuts;
        ends << body.size();
        for (int end : qAsConst(ends)) {
            if (end <= offset || end > body.size())
                continue;
            const qint64 written = reader.write(body.constData() + offset, end - offset);
            if (written != end - offset) {
                QTest::qVerify(reader.hasFailed(), "short write", "", __FILE__, __LINE__);
                return outcome;
            }
            offset = end;
        }
        outcome.finished = reader.finish() && outcome.finished;
        return outcome;
    }

    static QString fileData()
    {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i) {
            for (int b = 0; b < 256; ++b)
                bytes.append(char(b));
        }
        return QString::fromLatin1(bytes.toPercentEncoding());
    }

private slots:
    void bodies_data()
    {
        QTest::addColumn<QString>("seedName");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("error");

        const QString noError;
        QTest::newRow("one file") << "one-file" << QStringList{"file|map.map|1|" + fileData()} << noError;
        QTest::newRow("two files and a text field")
            << "two-files-and-field"
            << QStringList{"title||0|Alps%202024", "file|a.gpx|1|first%20file%0A", "file|b.map|1|" + fileData()}
            << noError;
        QTest::newRow("CR LF and near-delimiters inside the data")
            << "crlf-in-data"
            << QStringList{"file|tricky.bin|1|%0D%0A--%0D%0A--vordanthis-boundary%0D%0A%0D%0A--vordanthis-boundary-7f3"
                           "%0D%0Aend%0D%0A"}
            << noError;
        QTest::newRow("part without a filename") << "no-filename" << QStringList{"comment||0|just%20text"} << noError;
        QTest::newRow("file input without a chosen file") << "empty-filename" << QStringList{"file||1|"} << noError;
        QTest::newRow("quoted boundary") << "quoted-boundary" << QStringList{"file|q.txt|1|quoted"} << noError;
        QTest::newRow("unquoted boundary between parameters")
            << "unquoted-boundary-first" << QStringList{"file|u.txt|1|unquoted"} << noError;
        QTest::newRow("preamble and epilogue ignored")
            << "preamble-and-epilogue" << QStringList{"note||0|inside"} << noError;
        QTest::newRow("padding after a boundary")
            << "padding-after-boundary" << QStringList{"padded||0|value"} << noError;
        QTest::newRow("UTF-8 names") << "utf8-names"
                                     << QStringList{QString::fromUtf8("f\xc3\xa9ld|K\xc3\xa4rnten.map|1|x")} << noError;
        QTest::newRow("missing closing boundary")
            << "missing-closing-boundary" << QStringList() << "body ended before the closing boundary";
        QTest::newRow("missing boundary parameter") << "missing-boundary" << QStringList() << "missing boundary";
        QTest::newRow("header line without a colon")
            << "malformed-part-header" << QStringList() << "malformed part header";
        QTest::newRow("part without a form-data name")
            << "part-without-name" << QStringList() << "malformed part header: no form-data name";
    }

    void bodies()
    {
        QFETCH(QString, seedName);
        QFETCH(QStringList, parts);
        QFETCH(QString, error);
        const QByteArray data = seed(seedName);

        const Outcome whole = read(data, {});
        QCOMPARE(whole.parts, parts);
        QCOMPARE(whole.error, error);
        QCOMPARE(whole.failed, !error.isEmpty());
        QCOMPARE(whole.finished, error.isEmpty());

        // Every boundary split between two pieces at every position reads the same.
        const int bodySize = data.size() - data.indexOf('\n') - 1;
        for (int cut = 1; cut < bodySize; ++cut) {
            const Outcome split = read(data, {cut});
            QVERIFY2(split.parts == parts && split.error == error && split.finished == whole.finished,
                     qPrintable(QStringLiteral("split at %1: %2 %3").arg(cut).arg(split.parts.join(','), split.error)));
        }
        QList<int> everyByte;
        for (int cut = 1; cut < bodySize; ++cut)
            everyByte << cut;
        const Outcome bytewise = read(data, everyByte);
        QCOMPARE(bytewise.parts, parts);
        QCOMPARE(bytewise.error, error);
    }

    void missingBoundaryIsNotStarted()
    {
        const Outcome outcome = read(seed(QStringLiteral("missing-boundary")), {});
        QVERIFY(!outcome.startedOk);
        QVERIFY(outcome.started.isEmpty());
    }

    void boundaryFromContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("boundary");
        QTest::newRow("unquoted") << QByteArray("multipart/form-data; boundary=abc123") << QByteArray("abc123");
        QTest::newRow("quoted with blanks and semicolon")
            << QByteArray("multipart/form-data; boundary=\"a b;c\"") << QByteArray("a b;c");
        QTest::newRow("name in capitals, no blank")
            << QByteArray("multipart/form-data;BOUNDARY=xyz") << QByteArray("xyz");
        QTest::newRow("other parameters around")
            << QByteArray("multipart/form-data; charset=utf-8; boundary=----x; foo=bar") << QByteArray("----x");
        QTest::newRow("none") << QByteArray("multipart/form-data; charset=utf-8") << QByteArray();
        QTest::newRow("unterminated quote") << QByteArray("multipart/form-data; boundary=\"abc") << QByteArray();
    }

    void boundaryFromContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, boundary);
        QCOMPARE(MultipartFormReader::boundaryFromContentType(contentType), boundary);
    }

    void refusesWritesAfterFailure()
    {
        MultipartFormReader reader;
        QSignalSpy failed(&reader, &MultipartFormReader::failed);
        QVERIFY(reader.start("multipart/form-data; boundary=b"));
        QCOMPARE(reader.write("--b\r\nbroken header\r\n\r\n"), qint64(-1));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(reader.write("more"), qint64(-1));
        QVERIFY(!reader.finish());
        QCOMPARE(failed.count(), 1);
    }

    void largePartPassesThroughInBoundedPieces()
    {
        // 8 MiB of data fed in 64 KiB pieces: every piece is handed on as it comes, holding
        // back no more than a possible delimiter.
        MultipartFormReader reader;
        QVERIFY(reader.start("multipart/form-data; boundary=big"));
        qint64 received = 0;
        int largestPiece = 0;
        connect(&reader, &MultipartFormReader::partData, [&](const QByteArray &piece) {
            received += piece.size();
            largestPiece = qMax(largestPiece, piece.size());
        });
        QVERIFY(reader.write("--big\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.map\"\r\n\r\n")
                > 0);
        const QByteArray piece(64 * 1024, 'm');
        const int pieces = 128;
        for (int i = 0; i < pieces; ++i) {
            QCOMPARE(reader.write(piece), qint64(piece.size()));
            QVERIFY(received >= qint64(i + 1) * piece.size() - 16);
        }
        QVERIFY(reader.write("\r\n--big--\r\n") > 0);
        QVERIFY(reader.finish());
        QCOMPARE(received, qint64(pieces) * piece.size());
        QVERIFY(largestPiece <= piece.size() + 16);
    }
};

QTEST_GUILESS_MAIN(TestMultipartFormReader)
#include "tst_multipartformreader.moc"
