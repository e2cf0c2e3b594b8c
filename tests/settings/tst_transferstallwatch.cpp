#include <QTest>

#include "settings/transferstallwatch.h"

using Feed = QList<QPair<int, int>>; // (ms, running byte count)
Q_DECLARE_METATYPE(Feed)

// The stall rule on a clock the test sets: a window of 60 s and a minimum of 4096 bytes.
class TestTransferStallWatch : public QObject
{
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<Feed>("received");
        QTest::addColumn<int>("askedAtMs");
        QTest::addColumn<bool>("stalled");

        QTest::newRow("nothing, before a window") << Feed() << 59999 << false;
        QTest::newRow("nothing for a window") << Feed() << 60000 << true;
        QTest::newRow("a byte every 4 s")
            << Feed{{4000, 1}, {8000, 2}, {12000, 3}, {56000, 14}, {60000, 15}} << 60000 << true;
        QTest::newRow("the minimum in the window") << Feed{{30000, 2048}, {60000, 4096}} << 60000 << false;
        QTest::newRow("one byte short of it") << Feed{{30000, 2048}, {60000, 4095}} << 60000 << true;
        QTest::newRow("plenty, then nothing for a window") << Feed{{10000, 1000000}, {20000, 2000000}} << 80000 << true;
        QTest::newRow("plenty, then little for a window")
            << Feed{{10000, 1000000}, {20000, 2000000}, {50000, 2001000}, {80000, 2002000}} << 80000 << true;
        QTest::newRow("plenty, then steady")
            << Feed{{10000, 1000000}, {20000, 2000000}, {50000, 2003000}, {80000, 2006000}, {110000, 2009000}} << 110000
            << false;
        // Samples lie an eighth of a window apart at least: the base of the count may be older
        // than the window, never newer, so no byte of the window is lost.
        QTest::newRow("many small blocks, steady") << [] {
            Feed feed;
            for (int ms = 100; ms <= 200000; ms += 100)
                feed << qMakePair(ms, ms / 10);
            return feed;
        }() << 200000 << false;
    }

    void rule()
    {
        QFETCH(Feed, received);
        QFETCH(int, askedAtMs);
        QFETCH(bool, stalled);
        qint64 now = 0;
        TransferStallWatch watch(60000, 4096);
        watch.setClock([&now] { return now; });
        QVERIFY(!watch.isStalled());
        watch.start();
        for (const auto &block : qAsConst(received)) {
            now = block.first;
            watch.setReceived(block.second);
        }
        now = askedAtMs;
        QCOMPARE(watch.isStalled(), stalled);
    }

    void ruleOff()
    {
        qint64 now = 0;
        TransferStallWatch watch(0, 4096);
        watch.setClock([&now] { return now; });
        watch.start();
        now = 3600 * 1000;
        QVERIFY(!watch.isStalled());
        watch.setRule(60000, 4096);
        QVERIFY(watch.isStalled());
        // A new transfer starts with a window of its own.
        watch.start();
        QVERIFY(!watch.isStalled());
    }
};

QTEST_GUILESS_MAIN(TestTransferStallWatch)
#include "tst_transferstallwatch.moc"
