// Routing instructions: defaults, the stream record (versions 1 and 2) and lists in
// streamed variant maps.

#include <QDataStream>
#include <QTest>

#include "search/routinginstruction.h"

class TestRoutingInstruction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RoutingInstruction::registerMetaType(); }
    void defaults();
    void streamRoundTrip_data();
    void streamRoundTrip();
    void versionOneHasNoDistance();
    void listInVariantMap();
};

void TestRoutingInstruction::defaults()
{
    const RoutingInstruction instruction;
    QCOMPARE(instruction.instructionType(), RoutingInstruction::RI_Unspecified);
    QVERIFY(!instruction.position().isValid());
    QVERIFY(instruction.text().isEmpty() && instruction.icon().isEmpty());
    QCOMPARE(instruction.distance(), 0.0);
}

void TestRoutingInstruction::streamRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QGeoCoordinate>("position");
    QTest::addColumn<double>("distance");
    QTest::newRow("left") << 0 << QGeoCoordinate(47.5, 11.25, 600) << 12.5;
    QTest::newRow("unspecified, no position") << 2 << QGeoCoordinate() << 0.0;
    QTest::newRow("type out of range") << 7 << QGeoCoordinate(-33, 151) << 1e6;
}

void TestRoutingInstruction::streamRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QGeoCoordinate, position);
    QFETCH(double, distance);
    RoutingInstruction instruction(RoutingInstruction::InstructionType(type), position, "Turn", "https://x/i.png");
    instruction.setDistance(distance);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << instruction;
    QDataStream in(data);
    RoutingInstruction copy;
    in >> copy;
    QCOMPARE(int(copy.instructionType()), type);
    QCOMPARE(copy.text(), instruction.text());
    QCOMPARE(copy.icon(), instruction.icon());
    QCOMPARE(copy.position().isValid(), position.isValid());
    if (position.isValid())
        QCOMPARE(copy.position(), position);
    QCOMPARE(copy.distance(), distance);
    QVERIFY(in.atEnd());
}

void TestRoutingInstruction::versionOneHasNoDistance()
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint32(1) << qint32(1) << QString("t") << QString("i") << QGeoCoordinate(1, 2) << 99.0;
    QDataStream in(data);
    RoutingInstruction copy;
    in >> copy;
    QCOMPARE(copy.instructionType(), RoutingInstruction::RI_TurnRight);
    QCOMPARE(copy.distance(), 0.0);
    double rest = 0;
    in >> rest;
    QCOMPARE(rest, 99.0);
}

void TestRoutingInstruction::listInVariantMap()
{
    RoutingInstruction a(RoutingInstruction::RI_TurnLeft, QGeoCoordinate(1, 2), "a");
    a.setDistance(5);
    const QVariantMap map{{"ri", QVariantList{QVariant::fromValue(a), QVariant::fromValue(RoutingInstruction())}}};
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << map;
    QDataStream in(data);
    QVariantMap copy;
    in >> copy;
    const QVariantList list = copy.value("ri").toList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.first().value<RoutingInstruction>(), a);
}

QTEST_GUILESS_MAIN(TestRoutingInstruction)
#include "tst_routinginstruction.moc"
