// The relief colour schemes offered to the user: the built-in default first, then the
// compiled-in scheme files, and how a scheme file is read.

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTest>

#include "elevation/reliefobjectlist.h"

Q_DECLARE_METATYPE(QVector<ReliefColorEntry>)

class TestReliefObjectList : public QObject
{
    Q_OBJECT

private slots:
    void defaultSchemeComesFirst()
    {
        ReliefObjectList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(list.count() >= 2);
        const QVector<ReliefColorEntry> expected{ReliefColorEntry(0, 0, 255, 255, 0.0),
                                                 ReliefColorEntry(0, 255, 0, 255, 0.5),
                                                 ReliefColorEntry(255, 0, 0, 255, 1.0)};
        QCOMPARE(list.at(0)->entries(), expected);
        QCOMPARE(ReliefObjectList::defaultEntries(), expected);
        QCOMPARE(list.at(0)->parent(), &list);
        QCOMPARE(list.at(0)->metaObject()->className(), "ReliefObject");
    }

    // Every compiled-in file becomes one scheme, in file-name order, each starting at 0 and
    // ending at 1 in ascending positions.
    void resourceSchemes()
    {
        ReliefObjectList list;
        QCOMPARE(list.count(), 4);
        QFile grey(QStringLiteral(":/data/relief/grey.txt"));
        QVERIFY(grey.open(QIODevice::ReadOnly));
        QCOMPARE(list.at(1)->entries(), QVector<ReliefColorEntry>({ReliefColorEntry(0, 0, 0, 255, 0.0),
                                                                   ReliefColorEntry(255, 255, 255, 255, 1.0)}));
        for (int row = 1; row < list.count(); ++row) {
            const QVector<ReliefColorEntry> entries = list.at(row)->entries();
            QVERIFY(entries.size() >= 2);
            QCOMPARE(entries.first().position(), 0.0);
            QCOMPARE(entries.last().position(), 1.0);
            for (int i = 1; i < entries.size(); ++i)
                QVERIFY(entries.at(i - 1).position() < entries.at(i).position());
        }
        QCOMPARE(list.at(2)->entries().size(), 6); // terrain
        QCOMPARE(list.at(2)->entries().at(1), ReliefColorEntry(110, 170, 80, 255, 0.15));
    }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVector<ReliefColorEntry>>("entries");
        QTest::newRow("two stops") << QByteArray("0;1;2;3;4\n100;5;6;7;8\n")
                                   << QVector<ReliefColorEntry>{{1, 2, 3, 4, 0.0}, {5, 6, 7, 8, 1.0}};
        QTest::newRow("spaces, CRLF, comments, blank lines, fractions")
            << QByteArray("# a comment\r\n\r\n 12.5 ; 10;20 ;30;255\r\n")
            << QVector<ReliefColorEntry>{{10, 20, 30, 255, 0.125}};
        QTest::newRow("malformed lines skipped") << QByteArray("0;1;2;3;4\n"
                                                               "50;1;2;3\n"     // four fields
                                                               "50;1;2;3;4;5\n" // six fields
                                                               "half;1;2;3;4\n" // no number
                                                               "60;1;2;x;4\n"   // no channel
                                                               "101;1;2;3;4\n"  // beyond 100 percent
                                                               "-1;1;2;3;4\n"   // below 0 percent
                                                               "70;256;2;3;4\n" // channel above 255
                                                               "80;1;2;3;-1\n"  // channel below 0
                                                               "100;9;9;9;9")
                                                 << QVector<ReliefColorEntry>{{1, 2, 3, 4, 0.0}, {9, 9, 9, 9, 1.0}};
        QTest::newRow("empty") << QByteArray() << QVector<ReliefColorEntry>();
    }

    void parsing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QVector<ReliefColorEntry>, entries);
        QCOMPARE(ReliefObjectList::parseScheme(text, QStringLiteral("test")), entries);
    }

    void stopsAreBounded()
    {
        QByteArray text;
        for (int i = 0; i < 300; ++i)
            text += "50;1;2;3;4\n";
        QCOMPARE(ReliefObjectList::parseScheme(text, QStringLiteral("test")).size(), 256);
    }
};

QTEST_GUILESS_MAIN(TestReliefObjectList)
#include "tst_reliefobjectlist.moc"
