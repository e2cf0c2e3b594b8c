#include <QTest>

#include <QBuffer>

#include <limits>

#include "mapsforge/core/mftag.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfbigendiandecoder.h"
#include "mapsforge/reader/mfreadbuffer.h"

namespace {

// The bytes of a hex text such as "80 01".
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// A read buffer filled with the bytes; the device must outlive it.
struct FilledBuffer {
    explicit FilledBuffer(const QByteArray &data)
        : device(data)
        , buffer(&device)
    {
        filled = buffer.readFromFile(data.size());
    }
    MapBytes device;
    MFReadBuffer buffer;
    bool filled = false;
};

} // namespace

// The primitive decodings of the map file format: VBE integers, fixed-width integers, strings,
// tags with placeholder values, and the fills of the buffer.
class TestMFReadBuffer : public QObject
{
    Q_OBJECT

private slots:
    void variableLengthIntegers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("VBE-U 7F") << bytes("7F") << false << 127 << 1;
        QTest::newRow("VBE-U 80 01") << bytes("80 01") << false << 128 << 2;
        QTest::newRow("VBE-U FF 7F") << bytes("FF 7F") << false << 16383 << 2;
        QTest::newRow("VBE-U stops at its last byte") << bytes("05 7F") << false << 5 << 1;
        QTest::newRow("VBE-U five bytes, all 32 bits") << bytes("FF FF FF FF 0F") << false << -1 << 5;
        QTest::newRow("VBE-U six bytes: groups past 32 bits dropped") << bytes("80 80 80 80 80 01") << false << 0 << 6;
        QTest::newRow("VBE-U eight bytes") << bytes("FF FF FF FF FF FF FF 01") << false << -1 << 8;
        QTest::newRow("VBE-U cut off at the end") << bytes("FF 81") << false << 127 + 128 << 2;
        QTest::newRow("VBE-S 3F") << bytes("3F") << true << 63 << 1;
        QTest::newRow("VBE-S 7F") << bytes("7F") << true << -63 << 1;
        QTest::newRow("VBE-S 80 40: zero negated") << bytes("80 40") << true << 0 << 2;
        QTest::newRow("VBE-S 80 41") << bytes("80 41") << true << -128 << 2;
        QTest::newRow("VBE-S cut off: positive") << bytes("FF") << true << 127 << 1;
        QTest::newRow("VBE-S six bytes, negative") << bytes("80 80 80 80 80 41") << true << 0 << 6;
        QTest::newRow("VBE-S largest magnitude") << bytes("FF FF FF FF 47") << true << -0x7FFFFFFF << 5;
    }
    void variableLengthIntegers()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isSigned);
        QFETCH(int, value);
        QFETCH(int, position);
        FilledBuffer filled(data);
        QVERIFY(filled.filled);
        QCOMPARE(isSigned ? filled.buffer.readSignedInt() : filled.buffer.readUnsignedInt(), value);
        QCOMPARE(filled.buffer.getBufferPosition(), position);
    }

    void readsPastTheEnd()
    {
        // A value cut off at the end leaves the position one past the last byte; every later
        // read yields 0 and advances as if it had read.
        FilledBuffer filled(bytes("80"));
        QCOMPARE(filled.buffer.readUnsignedInt(), 0);
        QCOMPARE(filled.buffer.getBufferPosition(), 1);
        QCOMPARE(filled.buffer.readByte(), 0);
        QCOMPARE(filled.buffer.getBufferPosition(), 2);
        QCOMPARE(filled.buffer.readUnsignedInt(), 0);
        QCOMPARE(filled.buffer.readSignedInt(), 0);
        QCOMPARE(filled.buffer.getBufferPosition(), 4);
        QCOMPARE(filled.buffer.readShort(), qint16(0));
        QCOMPARE(filled.buffer.readInt(), 0);
        QCOMPARE(filled.buffer.readLong(), qint64(0));
        QCOMPARE(filled.buffer.getBufferPosition(), 4 + 2 + 4 + 8);

        // A fixed-width value that starts inside and ends outside reads nothing either.
        FilledBuffer partial(bytes("01 02 03"));
        QCOMPARE(partial.buffer.readInt(), 0);
        QCOMPARE(partial.buffer.getBufferPosition(), 4);

        // Positions before the start and at the limit of int read nothing and do not wrap.
        FilledBuffer limits(bytes("7F 7F"));
        limits.buffer.setBufferPosition(-3);
        QCOMPARE(limits.buffer.readByte(), 0);
        QCOMPARE(limits.buffer.readUnsignedInt(), 0);
        QCOMPARE(limits.buffer.getBufferPosition(), -1);
        limits.buffer.setBufferPosition(std::numeric_limits<int>::max() - 1);
        QCOMPARE(limits.buffer.readLong(), qint64(0));
        QCOMPARE(limits.buffer.getBufferPosition(), std::numeric_limits<int>::max());
        limits.buffer.skipBytes(std::numeric_limits<int>::max());
        QCOMPARE(limits.buffer.getBufferPosition(), std::numeric_limits<int>::max());
        limits.buffer.setBufferPosition(1);
        QCOMPARE(limits.buffer.readUnsignedInt(), 127);
    }

    void fixedWidthIntegers()
    {
        FilledBuffer filled(bytes("FF FE 80 00 00 01 01 02 03 04 05 06 07 08 FF"));
        QCOMPARE(filled.buffer.readShort(), qint16(-2));
        QCOMPARE(filled.buffer.readInt(), qint32(0x80000001));
        QCOMPARE(filled.buffer.readLong(), qint64(0x0102030405060708));
        QCOMPARE(filled.buffer.readByte(), 255);
        QCOMPARE(filled.buffer.getBufferPosition(), 15);

        const QByteArray index = bytes("00 80 00 00 00 07 FF");
        QCOMPARE(MFBigEndianDecoder::getFiveBytesLong(index, 1), qint64(0x8000000007));
        QCOMPARE(MFBigEndianDecoder::getFiveBytesLong(index, 2), qint64(0x00000007FF));
        QCOMPARE(MFBigEndianDecoder::getFiveBytesLong(index, 3), qint64(0));
        QCOMPARE(MFBigEndianDecoder::getShort(index, -1), qint16(0));
        QCOMPARE(MFBigEndianDecoder::getLong(index, std::numeric_limits<qint64>::max()), qint64(0));
    }

    void strings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("UTF-8") << bytes("05 43 61 66 C3 A9") << QStringLiteral("Café") << false << 6 << QStringList();
        QTest::newRow("NUL inside: the text before it, the whole length consumed")
            << bytes("03 41 00 42 7F") << QStringLiteral("A") << false << 4 << QStringList();
        QTest::newRow("length 0") << bytes("00 41") << QString() << true << 1
                                  << QStringList{QStringLiteral("invalid string length: 0")};
        QTest::newRow("longer than the buffer")
            << bytes("05 41 42") << QString() << true << 1 << QStringList{QStringLiteral("invalid string length: 5")};
        QTest::newRow("length near 2^31 is refused, not wrapped")
            << bytes("F0 FF FF FF 07 41 42") << QString() << true << 5
            << QStringList{QStringLiteral("invalid string length: 2147483632")};
        QTest::newRow("negative length") << bytes("FF FF FF FF 0F 41") << QString() << true << 5
                                         << QStringList{QStringLiteral("invalid string length: -1")};
    }
    void strings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        QFETCH(int, position);
        QFETCH(QStringList, warnings);
        MapsforgeWarnings recorder;
        FilledBuffer filled(data);
        const QString read = filled.buffer.readUTF8EncodedString();
        QCOMPARE(read, text);
        QCOMPARE(read.isNull(), isNull);
        QCOMPARE(filled.buffer.getBufferPosition(), position);
        QCOMPARE(recorder.take(), warnings);
    }

    void stringAtTheEndOfTheBuffer()
    {
        FilledBuffer filled(bytes("41 42 43"));
        filled.buffer.setBufferPosition(1);
        QCOMPARE(filled.buffer.readUTF8EncodedString(2), QStringLiteral("BC"));
        QCOMPARE(filled.buffer.getBufferPosition(), 3);
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("consumed");
        QTest::newRow("byte -1") << "level=%b" << bytes("FF") << "-1" << 1;
        QTest::newRow("byte -2") << "level=%b" << bytes("FE") << "-2" << 1;
        QTest::newRow("byte 127") << "level=%b" << bytes("7F") << "127" << 1;
        QTest::newRow("byte -128") << "level=%b" << bytes("80") << "-128" << 1;
        QTest::newRow("short") << "level=%h" << bytes("FF FE") << "-2" << 2;
        QTest::newRow("int") << "population=%i" << bytes("FF FF FF FB") << "-5" << 4;
        QTest::newRow("colour, opaque") << "roof:colour=%i" << bytes("FF 10 20 30") << "#ff102030" << 4;
        QTest::newRow("colour, top byte below 0x10") << "roof:colour=%i" << bytes("00 12 34 56") << "#123456" << 4;
        QTest::newRow("colour, top byte 0x0a") << "roof:colour=%i" << bytes("0A 10 20 30") << "#a102030" << 4;
        QTest::newRow("colour key is case-sensitive") << "roof:Colour=%i" << bytes("00 10 20 30") << "1056816" << 4;
        QTest::newRow("float 2.5") << "width=%f" << bytes("40 20 00 00") << "2.5" << 4;
        QTest::newRow("float 1234567") << "width=%f" << bytes("49 96 B4 38") << "1234567" << 4;
        QTest::newRow("float 123456.7") << "width=%f" << bytes("47 F1 20 5A") << "123456.7" << 4;
        QTest::newRow("float 0.1") << "width=%f" << bytes("3D CC CC CD") << "0.1" << 4;
        QTest::newRow("string") << "description=%s" << bytes("03 61 62 63") << "abc" << 4;
        QTest::newRow("unknown letter consumes nothing") << "note=%x" << bytes("FF") << "%x" << 0;
        QTest::newRow("not a placeholder: three characters") << "note=%bb" << bytes("FF") << "%bb" << 0;
        QTest::newRow("int past the end") << "population=%i" << QByteArray() << "0" << 4;
    }
    void placeholders()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QFETCH(int, consumed);
        FilledBuffer filled(bytes("00") + value);
        const QVector<MFTag> table{MFTag(tag)};
        const QVector<MFTag> tags = filled.buffer.readTags(table, 1);
        QCOMPARE(tags.size(), 1);
        QCOMPARE(tags.at(0).key, table.at(0).key);
        QCOMPARE(tags.at(0).value, text);
        QCOMPARE(filled.buffer.getBufferPosition(), 1 + consumed);
    }

    void tagsInTheOrderOfTheirIds()
    {
        // Ids first, then the placeholder values in the same order.
        const QVector<MFTag> table{MFTag("a=%h"), MFTag("b=1"), MFTag("c=2"), MFTag("d=%b")};
        FilledBuffer filled(bytes("03 00 07 00 02"));
        bool invalid = true;
        const QVector<MFTag> tags = filled.buffer.readTags(table, 2, &invalid);
        QCOMPARE(tags, (QVector<MFTag>{MFTag("d", "7"), MFTag("a", "2")}));
        QVERIFY(!invalid);
        QCOMPARE(filled.buffer.getBufferPosition(), 5);
    }

    void emptyTagLists_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("numberOfTags");
        QTest::addColumn<bool>("invalidTagId");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("no tags") << bytes("00") << 0 << false << 0 << QStringList();
        QTest::newRow("id beyond the table")
            << bytes("00 04 01") << 3 << true << 2 << QStringList{QStringLiteral("invalid tag ID: 4")};
        QTest::newRow("negative id") << bytes("FF FF FF FF 0F 00") << 2 << true << 5
                                     << QStringList{QStringLiteral("invalid tag ID: -1")};
    }
    void emptyTagLists()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, numberOfTags);
        QFETCH(bool, invalidTagId);
        QFETCH(int, position);
        QFETCH(QStringList, warnings);
        MapsforgeWarnings recorder;
        FilledBuffer filled(data);
        const QVector<MFTag> table{MFTag("a=1"), MFTag("b=2"), MFTag("c=3"), MFTag("d=4")};
        bool invalid = !invalidTagId;
        QVERIFY(filled.buffer.readTags(table, numberOfTags, &invalid).isEmpty());
        QCOMPARE(invalid, invalidTagId);
        QCOMPARE(filled.buffer.getBufferPosition(), position);
        QCOMPARE(recorder.take(), warnings);
        filled.buffer.setBufferPosition(0);
        QVERIFY(filled.buffer.readTags(table, numberOfTags).isEmpty());
    }

    void fills()
    {
        MapsforgeWarnings recorder;
        QBuffer device;
        device.setData(bytes("01 02 03 04 05 06 07 08 09 0A"));
        device.open(QIODevice::ReadOnly);
        MFReadBuffer buffer(&device);
        QCOMPARE(buffer.getBufferSize(), 0);

        QVERIFY(buffer.readFromFile(4));
        QCOMPARE(buffer.getBufferSize(), 4);
        buffer.skipBytes(3);
        QCOMPARE(buffer.readByte(), 4);

        // A smaller fill keeps the size: reads check against the largest fill.
        QVERIFY(buffer.readFromFile(2));
        QCOMPARE(buffer.getBufferPosition(), 0);
        QCOMPARE(buffer.getBufferSize(), 4);
        QCOMPARE(buffer.readShort(), qint16(0x0506));

        // A short read reports failure and keeps what arrived.
        QVERIFY(!buffer.readFromFile(8));
        QCOMPARE(buffer.getBufferSize(), 8);
        QCOMPARE(buffer.readInt(), qint32(0x0708090A));
        QCOMPARE(buffer.readInt(), 0);
        QCOMPARE(recorder.take(), QStringList());

        // Fills above the limit, or negative, change nothing.
        buffer.setBufferPosition(3);
        QVERIFY(!buffer.readFromFile(MFReadBuffer::MAXIMUM_BUFFER_SIZE + 1));
        QVERIFY(!buffer.readFromFile(-1));
        QCOMPARE(recorder.take(), (QStringList{QStringLiteral("invalid read length: 8000001"),
                                               QStringLiteral("invalid read length: -1")}));
        QCOMPARE(buffer.getBufferSize(), 8);
        QCOMPARE(buffer.getBufferPosition(), 3);
        QCOMPARE(buffer.readByte(), 0x0A);

        MFReadBuffer withoutFile(nullptr);
        QVERIFY(!withoutFile.readFromFile(3));
        QCOMPARE(withoutFile.getBufferSize(), 3);
        QCOMPARE(withoutFile.readUnsignedInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMFReadBuffer)
#include "tst_mfreadbuffer.moc"
