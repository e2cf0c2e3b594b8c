#include <QSet>
#include <QTest>
#include <algorithm>

#include "platform/location/geotilespec.h"
#include "support/testwait.h"

class TestGeoTileSpec : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        const GeoTileSpec spec;
        QCOMPARE(spec.plugin(), QString());
        QCOMPARE(spec.mapId(), 0);
        QCOMPARE(spec.zoom(), -1);
        QCOMPARE(spec.x(), -1);
        QCOMPARE(spec.y(), -1);
        QCOMPARE(spec.version(), -1);
    }

    void equality_data()
    {
        QTest::addColumn<GeoTileSpec>("other");
        QTest::addColumn<bool>("equal");
        const GeoTileSpec base(QStringLiteral("p"), 1, 5, 10, 20, 3);
        QTest::newRow("same") << base << true;
        QTest::newRow("plugin") << GeoTileSpec(QStringLiteral("q"), 1, 5, 10, 20, 3) << false;
        QTest::newRow("map id") << GeoTileSpec(QStringLiteral("p"), 2, 5, 10, 20, 3) << false;
        QTest::newRow("zoom") << GeoTileSpec(QStringLiteral("p"), 1, 6, 10, 20, 3) << false;
        QTest::newRow("x") << GeoTileSpec(QStringLiteral("p"), 1, 5, 11, 20, 3) << false;
        QTest::newRow("y") << GeoTileSpec(QStringLiteral("p"), 1, 5, 10, 21, 3) << false;
        QTest::newRow("version") << GeoTileSpec(QStringLiteral("p"), 1, 5, 10, 20, 4) << false;
    }
    void equality()
    {
        QFETCH(GeoTileSpec, other);
        QFETCH(bool, equal);
        const GeoTileSpec base(QStringLiteral("p"), 1, 5, 10, 20, 3);
        QCOMPARE(base == other, equal);
        QCOMPARE(base != other, !equal);
        if (equal)
            QCOMPARE(qHash(base), qHash(other));
        else
            QVERIFY(base < other || other < base);
    }

    void ordering_data()
    {
        QTest::addColumn<GeoTileSpec>("lower");
        QTest::addColumn<GeoTileSpec>("higher");
        QTest::newRow("plugin first") << GeoTileSpec("a", 9, 9, 9, 9, 9) << GeoTileSpec("b", 0, 0, 0, 0, 0);
        QTest::newRow("then map id") << GeoTileSpec("a", 1, 9, 9, 9, 9) << GeoTileSpec("a", 2, 0, 0, 0, 0);
        QTest::newRow("then zoom") << GeoTileSpec("a", 1, 1, 9, 9, 9) << GeoTileSpec("a", 1, 2, 0, 0, 0);
        QTest::newRow("then x") << GeoTileSpec("a", 1, 1, 1, 9, 9) << GeoTileSpec("a", 1, 1, 2, 0, 0);
        QTest::newRow("then y") << GeoTileSpec("a", 1, 1, 1, 1, 9) << GeoTileSpec("a", 1, 1, 1, 2, 0);
        QTest::newRow("then version") << GeoTileSpec("a", 1, 1, 1, 1, 1) << GeoTileSpec("a", 1, 1, 1, 1, 2);
    }
    void ordering()
    {
        QFETCH(GeoTileSpec, lower);
        QFETCH(GeoTileSpec, higher);
        QVERIFY(lower < higher);
        QVERIFY(!(higher < lower));
        QVERIFY(!(lower < lower));
    }

    void hashSpreadsNeighbours()
    {
        QSet<uint> hashes;
        QSet<GeoTileSpec> specs;
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 32; ++y) {
                const GeoTileSpec spec(QStringLiteral("p"), 0, 10, x, y, 1);
                specs.insert(spec);
                hashes.insert(qHash(spec));
            }
        }
        QCOMPARE(specs.size(), 1024);
        QVERIFY(hashes.size() > 1000);
    }

    void debugTextListsTheFields()
    {
        QString text;
        QDebug(&text) << GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 12, 2140, 1420, 7);
        QCOMPARE(text.trimmed(), QStringLiteral("genericonlinemap 0 12 2140 1420 7"));
    }

    void ancestorCoversTheTile_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("none") << 0 << 5 << 13 << 22;
        QTest::newRow("one up") << 1 << 4 << 6 << 11;
        QTest::newRow("three up") << 3 << 2 << 1 << 2;
        QTest::newRow("to the root") << 5 << 0 << 0 << 0;
    }
    void ancestorCoversTheTile()
    {
        QFETCH(int, levels);
        const GeoTileSpec ancestor = GeoTileSpec(QStringLiteral("p"), 1, 5, 13, 22, 4).ancestor(levels);
        QTEST(ancestor.zoom(), "zoom");
        QTEST(ancestor.x(), "x");
        QTEST(ancestor.y(), "y");
        QCOMPARE(ancestor.version(), 4);
    }

    void travelsThroughQueuedSignals()
    {
        GeoTileSpec::registerMetaType();
        QVERIFY(QMetaType::type("GeoTileSpec") != QMetaType::UnknownType);
        QObject receiver;
        GeoTileSpec received;
        const GeoTileSpec sent(QStringLiteral("p"), 1, 2, 3, 4, 5);
        QMetaObject::invokeMethod(
            &receiver, [&received, sent]() { received = sent; }, Qt::QueuedConnection);
        TRY_COMPARE(received, sent);
        QCOMPARE(QVariant::fromValue(sent).value<GeoTileSpec>(), sent);
    }
};

QTEST_GUILESS_MAIN(TestGeoTileSpec)
#include "tst_geotilespec.moc"
