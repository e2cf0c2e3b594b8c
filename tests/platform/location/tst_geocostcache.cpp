#include <QTest>

#include "platform/location/geocostcache.h"

using Cache = GeoCostCache<int, QString>;

class TestGeoCostCache : public QObject
{
    Q_OBJECT
    static QSharedPointer<QString> value(int n) { return QSharedPointer<QString>::create(QString::number(n)); }

private slots:
    void insertRespectsTheLimit_data()
    {
        QTest::addColumn<int>("maxCost");
        QTest::addColumn<QList<int>>("costs");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<int>("totalCost");
        QTest::newRow("all fit") << 10 << QList<int>{3, 3, 3} << QList<int>{0, 1, 2} << 9;
        QTest::newRow("oldest evicted") << 10 << QList<int>{4, 4, 4} << QList<int>{1, 2} << 8;
        QTest::newRow("too big refused") << 10 << QList<int>{3, 11, 3} << QList<int>{0, 2} << 6;
        QTest::newRow("exactly the limit") << 10 << QList<int>{10} << QList<int>{0} << 10;
        QTest::newRow("big one pushes all out") << 10 << QList<int>{3, 3, 9} << QList<int>{2} << 9;
    }
    void insertRespectsTheLimit()
    {
        QFETCH(int, maxCost);
        QFETCH(QList<int>, costs);
        QFETCH(QList<int>, kept);
        Cache cache(maxCost);
        for (int i = 0; i < costs.size(); ++i)
            QCOMPARE(cache.insert(i, value(i), costs[i]), costs[i] <= maxCost);
        for (int i = 0; i < costs.size(); ++i)
            QCOMPARE(cache.contains(i), kept.contains(i));
        QTEST(cache.totalCost(), "totalCost");
        QCOMPARE(cache.count(), kept.size());
    }

    void lookupKeepsAnEntryLonger()
    {
        Cache cache(9);
        cache.insert(1, value(1), 3);
        cache.insert(2, value(2), 3);
        cache.insert(3, value(3), 3);
        QCOMPARE(*cache.object(1), QStringLiteral("1"));
        cache.insert(4, value(4), 3);
        QVERIFY(cache.contains(1));
        QVERIFY(!cache.contains(2));
        QCOMPARE(cache.hits(), 1);
        QVERIFY(!cache.object(2));
        QCOMPARE(cache.misses(), 1);
    }

    void replaceShrinkAndClear()
    {
        Cache cache(10);
        cache.insert(1, value(1), 4);
        cache.insert(1, value(11), 6);
        QCOMPARE(cache.totalCost(), 6);
        QCOMPARE(*cache.object(1), QStringLiteral("11"));
        cache.insert(2, value(2), 4);
        cache.setMaxCost(5);
        QCOMPARE(cache.count(), 1);
        QVERIFY(cache.contains(2));
        cache.remove(2);
        QCOMPARE(cache.totalCost(), 0);
        cache.insert(3, value(3), 1);
        cache.clear();
        QCOMPARE(cache.count(), 0);
        QCOMPARE(cache.totalCost(), 0);
    }

    // A replaced entry keeps its place in the order and counts no look-up; too costly a
    // replacement removes it, an absent key is left absent.
    void replaceInPlace()
    {
        Cache cache(9);
        cache.insert(1, value(1), 5);
        cache.insert(2, value(2), 3);
        QVERIFY(cache.replace(1, value(11), 1));
        QCOMPARE(cache.totalCost(), 4);
        QCOMPARE(*cache.peek(1), QStringLiteral("11"));
        QCOMPARE(cache.hits() + cache.misses(), 0);
        // Still the oldest: the next insert that overflows evicts it first.
        cache.insert(3, value(3), 5);
        cache.insert(4, value(4), 1);
        QVERIFY(!cache.contains(1));
        QVERIFY(cache.contains(2));
        QVERIFY(!cache.replace(5, value(5), 1));
        QVERIFY(!cache.contains(5));
        QVERIFY(!cache.replace(2, value(2), 10));
        QVERIFY(!cache.contains(2));
        QCOMPARE(cache.totalCost(), 6);
        QVERIFY(!cache.peek(2));
    }

    void evictedValueLivesWhileShared()
    {
        Cache cache(3);
        cache.insert(1, value(1), 3);
        const QSharedPointer<QString> held = cache.object(1);
        cache.insert(2, value(2), 3);
        QVERIFY(!cache.contains(1));
        QCOMPARE(*held, QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestGeoCostCache)
#include "tst_geocostcache.moc"
