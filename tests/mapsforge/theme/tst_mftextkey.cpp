#include <QTest>
#include <QThread>

#include <vector>

#include "mapsforge/theme/mftextkey.h"

Q_DECLARE_METATYPE(QList<MFTag>)

// Text keys of captions and path texts: one shared object per key for the whole process,
// also while themes are parsed on several threads at once, and the tag value they pick.
class TestMFTextKey : public QObject
{
    Q_OBJECT

private slots:
    void sharedPerKey()
    {
        const QSharedPointer<MFTextKey> name = MFTextKey::getInstance(QStringLiteral("name"));
        QVERIFY(name);
        QCOMPARE(name->getKey(), QStringLiteral("name"));
        QCOMPARE(MFTextKey::getInstance(QStringLiteral("name")), name);
        QVERIFY(MFTextKey::getInstance(QStringLiteral("Name")) != name);
        QVERIFY(MFTextKey::getInstance(QStringLiteral("ref")) != name);
    }

    void getValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<MFTag>>("tags");
        QTest::addColumn<QString>("value");
        const QList<MFTag> tags{MFTag(QStringLiteral("highway"), QStringLiteral("path")),
                                MFTag(QStringLiteral("name"), QStringLiteral("Ridge Trail")),
                                MFTag(QStringLiteral("name"), QStringLiteral("Second")),
                                MFTag(QStringLiteral("ele"), QString())};
        QTest::newRow("first tag of the key") << "name" << tags << "Ridge Trail";
        QTest::newRow("other case") << "Name" << tags << QString();
        QTest::newRow("absent") << "ref" << tags << QString();
        QTest::newRow("no tags") << "name" << QList<MFTag>() << QString();
        QTest::newRow("tag without value") << "ele" << tags << QString();
    }
    void getValue()
    {
        QFETCH(QString, key);
        QFETCH(QList<MFTag>, tags);
        QFETCH(QString, value);
        const QString result = MFTextKey::getInstance(key)->getValue(tags);
        QCOMPARE(result, value);
        QCOMPARE(result.isNull(), value.isNull());
        // The tags of points of interest and ways come as a vector.
        const QString fromVector = MFTextKey::getInstance(key)->getValue(tags.toVector());
        QCOMPARE(fromVector, value);
        QCOMPARE(fromVector.isNull(), value.isNull());
    }

    // Themes parsed on several threads at once ask for the same keys; every thread gets the
    // one object per key.
    void sharedAcrossThreads()
    {
        const int threadCount = 8;
        const int keyCount = 200;
        std::vector<QList<QSharedPointer<MFTextKey>>> results(threadCount);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back(QThread::create([&results, t]() {
                for (int k = 0; k < keyCount; ++k)
                    results[size_t(t)].append(MFTextKey::getInstance(QStringLiteral("thread key %1").arg(k)));
            }));
        }
        for (auto &thread : threads)
            thread->start();
        for (auto &thread : threads)
            QVERIFY(thread->wait(30000));
        for (int k = 0; k < keyCount; ++k) {
            const QSharedPointer<MFTextKey> expected = MFTextKey::getInstance(QStringLiteral("thread key %1").arg(k));
            for (int t = 0; t < threadCount; ++t)
                QCOMPARE(results[size_t(t)].at(k), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestMFTextKey)
#include "tst_mftextkey.moc"
