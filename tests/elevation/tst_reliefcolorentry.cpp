// The colour stop of relief schemes: its default, its stream form (fixed, because stored maps
// carry it) and its life inside QVariant values.

#include <QBuffer>
#include <QDataStream>
#include <QTest>

#include "elevation/reliefcolorentry.h"

class TestReliefColorEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReliefColorEntry::registerMetaType(); }

    void defaultEntry()
    {
        const ReliefColorEntry entry;
        QCOMPARE(entry.r(), 0);
        QCOMPARE(entry.g(), 0);
        QCOMPARE(entry.b(), 0);
        QCOMPARE(entry.a(), 255);
        QCOMPARE(entry.position(), 0.0);
        QCOMPARE(entry.color(), QColor(0, 0, 0, 255));
        QCOMPARE(ReliefColorEntry(10, 20, 30, 40, 0.25).color(), QColor(10, 20, 30, 40));
        QCOMPARE(ReliefColorEntry(300, -4, 30, 40, 0.25).color(), QColor(255, 0, 30, 40));
    }

    void streamBytes_data()
    {
        QTest::addColumn<int>("precision");
        QTest::newRow("double precision stream") << int(QDataStream::DoublePrecision);
        QTest::newRow("single precision stream") << int(QDataStream::SinglePrecision);
    }

    // r, g, b, a as big-endian qint32, then the position as a big-endian 64-bit double.
    void streamBytes()
    {
        QFETCH(int, precision);
        const QByteArray golden = QByteArray::fromHex("00000001"
                                                      "00000080"
                                                      "000000ff"
                                                      "000000c8"
                                                      "3fe8000000000000");
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setFloatingPointPrecision(QDataStream::FloatingPointPrecision(precision));
            out << ReliefColorEntry(1, 128, 255, 200, 0.75);
            QCOMPARE(out.floatingPointPrecision(), QDataStream::FloatingPointPrecision(precision));
        }
        QCOMPARE(bytes.toHex(), golden.toHex());

        QDataStream in(golden);
        in.setFloatingPointPrecision(QDataStream::FloatingPointPrecision(precision));
        ReliefColorEntry entry(9, 9, 9, 9, 9.0);
        in >> entry;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(entry, ReliefColorEntry(1, 128, 255, 200, 0.75));
    }

    void truncatedRecordGivesTheDefault()
    {
        QDataStream in(QByteArray::fromHex("00000001"
                                           "00000080"));
        ReliefColorEntry entry(9, 9, 9, 9, 9.0);
        in >> entry;
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
        QCOMPARE(entry, ReliefColorEntry());
    }

    void variantRoundTrip()
    {
        const QVariantList stops{QVariant::fromValue(ReliefColorEntry(0, 0, 255, 255, 0.0)),
                                 QVariant::fromValue(ReliefColorEntry(250, 250, 250, 128, 1.0))};
        const QVariantHash flags{{QStringLiteral("colortable"), stops}};
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << flags;
        }
        QVariantHash read;
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read, flags);
        const QVariantList list = read.value(QStringLiteral("colortable")).toList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).userType(), qMetaTypeId<ReliefColorEntry>());
        QCOMPARE(QMetaType::typeName(list.at(1).userType()), "ReliefColorEntry");
        QCOMPARE(list.at(1).value<ReliefColorEntry>(), ReliefColorEntry(250, 250, 250, 128, 1.0));
    }

    // What the relief tiles and the settings form do with a stored element that is no stop.
    void otherValuesConvertToTheDefault_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("number") << QVariant(5);
        QTest::newRow("text") << QVariant(QStringLiteral("red"));
        QTest::newRow("empty") << QVariant();
    }

    void otherValuesConvertToTheDefault()
    {
        QFETCH(QVariant, value);
        QCOMPARE(value.value<ReliefColorEntry>(), ReliefColorEntry());
        QVERIFY(!value.canConvert<ReliefColorEntry>());
    }

    void gadgetProperties()
    {
        const ReliefColorEntry entry(1, 2, 3, 4, 0.5);
        const QMetaObject &meta = ReliefColorEntry::staticMetaObject;
        QCOMPARE(meta.property(meta.indexOfProperty("g")).readOnGadget(&entry).toInt(), 2);
        QCOMPARE(meta.property(meta.indexOfProperty("position")).readOnGadget(&entry).toDouble(), 0.5);
        QCOMPARE(meta.property(meta.indexOfProperty("color")).readOnGadget(&entry).value<QColor>(), QColor(1, 2, 3, 4));
    }
};

QTEST_GUILESS_MAIN(TestReliefColorEntry)
#include "tst_reliefcolorentry.moc"
