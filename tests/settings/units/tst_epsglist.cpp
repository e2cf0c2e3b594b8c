#include <QTest>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "settings/units/coordinateprojection.h"
#include "settings/units/projectiontransform.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

#include <QAbstractItemModelTester>

using Projections = QHash<QString, EpsgProjection>;

class TestEpsgList : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFixture(const QByteArray &content)
    {
        static int counter = 0;
        const QString path = m_dir.filePath(QStringLiteral("epsg_%1.txt").arg(++counter));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return path;
    }

    static QStringList describe(const Projections &projections)
    {
        QStringList result;
        for (const EpsgProjection &p : projections)
            result << p.epsgCode + QLatin1Char('|') + p.name + QLatin1Char('|') + p.definition;
        result.sort();
        return result;
    }

private slots:
    void projectionListSortedByCodeText()
    {
        Projections projections;
        for (const auto &[code, name] : {std::pair<QString, QString>{"EPSG:2001", "Antigua 1943"},
                                         {"EPSG:20004", "Pulkovo 1995 / zone 4"},
                                         {"EPSG:2000", "Anguilla 1957"},
                                         {"EPSG:21781", "CH1903 / LV03"}})
            projections.insert(code, EpsgProjection{code, name, QStringLiteral("+proj=longlat")});

        QObject owner;
        KeyValueItemList *list = CoordinateProjection::createProjectionList(projections, &owner);
        QVERIFY(list);
        QCOMPARE(list->parent(), &owner);
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QStringList labels;
        QStringList values;
        for (int row = 0; row < list->count(); ++row) {
            KeyValueItem *item = list->at(row);
            QCOMPARE(item->parent(), list);
            labels << item->label();
            values << item->value().toString();
        }
        QCOMPARE(values, QStringList({"EPSG:2000", "EPSG:20004", "EPSG:2001", "EPSG:21781"}));
        QCOMPARE(labels.last(), QStringLiteral("EPSG:21781 (CH1903 / LV03)"));

        KeyValueItemList *empty = CoordinateProjection::createProjectionList(Projections(), &owner);
        QCOMPARE(empty->count(), 0);
    }

    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void loadFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("only the first line") << QByteArray("<metadata> x\n") << QStringList();
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("first line is skipped whatever it holds")
            << QByteArray("# First\n<1> +proj=longlat <>\n# Second\n<2> +proj=longlat +no_defs <>\n")
            << QStringList{"EPSG:2|Second|+proj=longlat +no_defs <>"};
        QTest::newRow("one entry, trimmed")
            << QByteArray("<metadata>\n#   CH1903+ / LV95  \n< 2056 >   +proj=somerc +units=m  <>  \n")
            << QStringList{"EPSG:2056|CH1903+ / LV95|+proj=somerc +units=m  <>"};
        QTest::newRow("no trailing newline")
            << QByteArray("<metadata>\n# A\n<10> +proj=longlat <>") << QStringList{"EPSG:10|A|+proj=longlat <>"};
        QTest::newRow("CRLF line ends") << QByteArray("<metadata>\r\n# A\r\n<10> +proj=longlat <>\r\n")
                                        << QStringList{"EPSG:10|A|+proj=longlat <>"};
        QTest::newRow("UTF-8 name")
            << QByteArray("<metadata>\n# R\xc3\xa9seau G\xc3\xa9od\xc3\xa9sique\n<4275> +proj=longlat <>\n")
            << QStringList{QString::fromUtf8("EPSG:4275|R\xc3\xa9seau G\xc3\xa9od\xc3\xa9sique|+proj=longlat <>")};
        QTest::newRow("lines outside pairs are dropped")
            << QByteArray("<metadata>\nnoise\n\n# A\n<1> +proj=a <>\nmore noise\n# B\n<2> +proj=b <>\n")
            << QStringList{"EPSG:1|A|+proj=a <>", "EPSG:2|B|+proj=b <>"};
        QTest::newRow("name without definition drops both lines")
            << QByteArray("<metadata>\n# A\n+proj=a <>\n# B\n<2> +proj=b <>\n") << QStringList{"EPSG:2|B|+proj=b <>"};
        QTest::newRow("two name lines in a row lose the next entry")
            << QByteArray("<metadata>\n# comment\n# B\n<2> +proj=b <>\n# C\n<3> +proj=c <>\n")
            << QStringList{"EPSG:3|C|+proj=c <>"};
        QTest::newRow("a later entry replaces an earlier one")
            << QByteArray("<metadata>\n# A\n<1> +proj=a <>\n# A2\n<1> +proj=a2 <>\n")
            << QStringList{"EPSG:1|A2|+proj=a2 <>"};
        QTest::newRow("definition line without closing bracket is dropped")
            << QByteArray("<metadata>\n# A\n<1 +proj=a\n# B\n<2> +proj=b <>\n") << QStringList{"EPSG:2|B|+proj=b <>"};
        QTest::newRow("name line at the end")
            << QByteArray("<metadata>\n# A\n<1> +proj=a <>\n# B\n") << QStringList{"EPSG:1|A|+proj=a <>"};
    }

    void loadFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        const QString path = writeFixture(content);
        QVERIFY(!path.isEmpty());
        QCOMPARE(describe(CoordinateProjection::loadEpsgFile(path)), expected);
    }

    void missingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("does-not-exist.txt"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Error loading ") + path));
        QVERIFY(CoordinateProjection::loadEpsgFile(path).isEmpty());
    }

    void generatedList_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("definitionParts");

        QTest::newRow("WGS 84") << "EPSG:4326"
                                << "WGS 84" << QStringList{"+proj=longlat", "+datum=WGS84"};
        QTest::newRow("Swiss LV95") << "EPSG:2056"
                                    << "CH1903+ / LV95"
                                    << QStringList{"+proj=somerc", "+ellps=bessel", "+towgs84=674.374,15.056,405.346",
                                                   "+units=m"};
        QTest::newRow("ETRS89") << "EPSG:4258"
                                << "ETRS89" << QStringList{"+proj=longlat", "+ellps=GRS80"};
        QTest::newRow("US survey feet") << "EPSG:2236"
                                        << "NAD83 / Florida East (ftUS)" << QStringList{"+proj=tmerc", "+units=us-ft"};
        QTest::newRow("Web Mercator") << "EPSG:3857"
                                      << "WGS 84 / Pseudo-Mercator" << QStringList{"+proj=merc", "+units=m"};
    }

    void generatedList()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QStringList, definitionParts);

        const Projections projections = CoordinateProjection::getEpsgProjections();
        QVERIFY(projections.contains(key));
        const EpsgProjection &entry = projections[key];
        QCOMPARE(entry.epsgCode, key);
        QCOMPARE(entry.name, name);
        for (const QString &part : definitionParts)
            QVERIFY2(entry.definition.contains(part), qPrintable(entry.definition));
    }

    // Every entry of the generated list is complete; a fixed sample of every 25th
    // entry (in key order) is built into a working transformation by PROJ.
    void generatedListIsUsable()
    {
        const Projections projections = CoordinateProjection::getEpsgProjections();
        QVERIFY(projections.size() > 1000);

        QFile file(QStringLiteral(":/core/units/proj4/epsg.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY(lines.first().startsWith("<metadata>"));
        int definitionLines = 0;
        for (const QByteArray &line : lines)
            definitionLines += line.startsWith('<') ? 1 : 0;
        QCOMPARE(projections.size(), definitionLines - 1);

        const QRegularExpression keyPattern(QStringLiteral("^EPSG:[0-9]+$"));
        QStringList keys = projections.keys();
        keys.sort();
        QStringList failures;
        for (int i = 0; i < keys.size(); ++i) {
            const EpsgProjection &entry = projections[keys[i]];
            QVERIFY2(keyPattern.match(entry.epsgCode).hasMatch(), qPrintable(entry.epsgCode));
            QVERIFY2(!entry.name.isEmpty(), qPrintable(entry.epsgCode));
            QVERIFY2(entry.definition.startsWith(QLatin1String("+proj=")), qPrintable(entry.definition));
            QVERIFY2(entry.definition.endsWith(QLatin1String("<>")), qPrintable(entry.definition));
            QString error;
            if (i % 25 == 0 && !ProjectionTransform::create(entry.definition, &error))
                failures << entry.epsgCode + QLatin1String(": ") + error;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestEpsgList)
#include "tst_epsglist.moc"
