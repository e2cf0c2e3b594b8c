// The device under the XML readers of files: tags longer than the ceiling end the document,
// texts, comments, CDATA sections and instructions of any length do not; the size ceiling; the
// ceiling of attributes per tag.

#include <QBuffer>
#include <QTest>
#include <QXmlStreamReader>

#include "platform/xml/xmlboundeddevice.h"

namespace {

/// Parses the document through the device; the number of start elements read and the error.
struct Parsed {
    int elements = 0;
    QString error;
};

Parsed parse(const QByteArray &document, qint64 maxBytes, qint64 maxTagBytes, int maxTagAttributes = 0)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    XmlBoundedDevice device(&buffer, maxBytes, maxTagBytes);
    device.setMaxTagAttributes(maxTagAttributes);
    QXmlStreamReader xml(&device);
    Parsed parsed;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            ++parsed.elements;
    }
    parsed.error = device.limitError();
    if (parsed.error.isEmpty() && xml.hasError())
        parsed.error = xml.errorString();
    return parsed;
}

/// What the device passes on when read `chunk` bytes at a time, and its limit error.
QPair<QByteArray, QString> passed(const QByteArray &document, qint64 maxBytes, qint64 maxTagBytes, qint64 chunk,
                                  int maxTagAttributes = 0)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    XmlBoundedDevice device(&buffer, maxBytes, maxTagBytes);
    device.setMaxTagAttributes(maxTagAttributes);
    QByteArray bytes;
    QByteArray block(int(chunk), Qt::Uninitialized);
    for (qint64 read; (read = device.read(block.data(), chunk)) > 0;)
        bytes += block.left(int(read));
    return {bytes, device.limitError()};
}

QByteArray attributes(int count, const QByteArray &value = "1")
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"" + value + "\"";
    return text;
}

} // namespace

class TestXmlBoundedDevice : public QObject
{
    Q_OBJECT

private slots:
    void ceilings_data();
    void ceilings();
    void largeTagWithDefaults();
    void attributeCeiling_data();
    void attributeCeiling();
};

void TestXmlBoundedDevice::ceilings_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("error");

    const QByteArray text(500, 'x');
    QTest::newRow("short tags") << QByteArray("<a><b c=\"1\"/><b/></a>") << 3 << "";
    QTest::newRow("tag at the ceiling") << QByteArray("<a><b" + QByteArray(96, ' ') + "/></a>") << 2 << "";
    QTest::newRow("tag past the ceiling")
        << QByteArray("<a><b" + QByteArray(97, ' ') + "/></a>") << 1 << "a tag is longer than 100 bytes";
    QTest::newRow("many attributes") << QByteArray("<a><b" + attributes(50) + "/></a>") << 1
                                     << "a tag is longer than 100 bytes";
    QTest::newRow("'>' inside values does not end the tag")
        << QByteArray("<a><b" + attributes(50, ">") + "/></a>") << 1 << "a tag is longer than 100 bytes";
    QTest::newRow("'>' inside single quotes")
        << QByteArray("<a><b c='" + QByteArray(100, '>') + "'/></a>") << 1 << "a tag is longer than 100 bytes";
    QTest::newRow("long end tag") << QByteArray("<a></a" + QByteArray(100, ' ') + ">") << 1
                                  << "a tag is longer than 100 bytes";
    QTest::newRow("long text") << QByteArray("<a>" + text + "</a>") << 1 << "";
    QTest::newRow("long comment") << QByteArray("<a><!-- <b " + text + " --><b/></a>") << 2 << "";
    QTest::newRow("long CDATA") << QByteArray("<a><![CDATA[<b " + text + "]]><b/></a>") << 2 << "";
    QTest::newRow("long instruction") << QByteArray("<?xml version=\"1.0\"?><?pi " + text + "?><a/>") << 1 << "";
    QTest::newRow("long declaration") << QByteArray("<!DOCTYPE a [<!ENTITY e \"" + text + "\">]><a/>") << 1 << "";
    const QString wideTag = QStringLiteral("<a b=\"") + QString(60, QLatin1Char('x')) + QStringLiteral("\"/>");
    QTest::newRow("UTF-16 counts its zeros")
        << QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(wideTag.utf16()), wideTag.size() * 2)
        << 0 << "a tag is longer than 100 bytes";
    QTest::newRow("document past the size ceiling")
        << QByteArray("<a>" + text + text + text + "</a>") << 1 << "the file is larger than 1024 bytes";
}

void TestXmlBoundedDevice::ceilings()
{
    QFETCH(QByteArray, document);
    QFETCH(int, elements);
    QFETCH(QString, error);

    const Parsed parsed = parse(document, 1024, 100);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.elements, elements);

    // Read a few bytes at a time (which splits tags, quotes and closings between reads), the
    // device passes on the same bytes and stops at the same place as when read whole.
    const auto whole = passed(document, 1024, 100, document.size() + 1);
    for (const qint64 chunk : {1, 3, 7})
        QCOMPARE(passed(document, 1024, 100, chunk), whole);
}

void TestXmlBoundedDevice::largeTagWithDefaults()
{
    // 500000 attributes (5.9 MB) stop after the first 64 KB of the tag.
    const QByteArray document = "<gpx><trkpt lat=\"47.1\" lon=\"11.1\"" + attributes(500000) + "/></gpx>";
    const Parsed parsed = parse(document, document.size(), XmlBoundedDevice::DEFAULT_MAX_TAG_BYTES);
    QCOMPARE(parsed.error, QStringLiteral("a tag is longer than 65536 bytes"));
    QCOMPARE(parsed.elements, 1);
}

void TestXmlBoundedDevice::attributeCeiling_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("error");

    QTest::newRow("tags at the ceiling") << QByteArray("<a" + attributes(4) + "><b" + attributes(4) + "/></a>") << 2
                                         << "";
    QTest::newRow("tag past the ceiling") << QByteArray("<a><b" + attributes(4) + "/><c" + attributes(5) + "/></a>")
                                          << 2 << "a tag has more than 4 attributes";
    QTest::newRow("'=' inside values") << QByteArray("<a><b c=\"=====\" d='=='/></a>") << 2 << "";
    QTest::newRow("'=' in text and comments") << QByteArray("<a>=====<!-- ===== --></a>") << 1 << "";
    // 80,000 attributes on one element stop at the fifth, long before the tag ceiling.
    QTest::newRow("80,000 attributes") << QByteArray("<a><line" + attributes(80000) + "/></a>") << 1
                                       << "a tag has more than 4 attributes";
}

void TestXmlBoundedDevice::attributeCeiling()
{
    QFETCH(QByteArray, document);
    QFETCH(int, elements);
    QFETCH(QString, error);

    const Parsed parsed = parse(document, document.size(), XmlBoundedDevice::DEFAULT_MAX_TAG_BYTES, 4);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.elements, elements);
    const auto whole =
        passed(document, document.size(), XmlBoundedDevice::DEFAULT_MAX_TAG_BYTES, document.size() + 1, 4);
    QVERIFY(whole.first.size() < 256);
    for (const qint64 chunk : {1, 3, 7})
        QCOMPARE(passed(document, document.size(), XmlBoundedDevice::DEFAULT_MAX_TAG_BYTES, chunk, 4), whole);
}

QTEST_GUILESS_MAIN(TestXmlBoundedDevice)
#include "tst_xmlboundeddevice.moc"
