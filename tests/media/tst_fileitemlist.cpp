// The entries of the file browser and their sorted, filtered view: the shown name follows
// the path, folders come first, name, date, size and type order with their fall-through, the
// search pattern, and the sort of the browser's menu that does not signal.

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include "media/fileitem.h"
#include "media/fileitemlist.h"
#include "media/sortedfileitemlist.h"

namespace {

const QDateTime BASE_DATE(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);

// One entry from "name|d or f|seconds after BASE_DATE|size", in folder /data.
FileItem *makeItem(const QString &spec)
{
    const QStringList parts = spec.split(QLatin1Char('|'));
    auto *item = new FileItem();
    item->update_filename(QStringLiteral("/data/") + parts.at(0));
    item->update_isDirectory(parts.at(1) == QLatin1String("d"));
    item->update_fileDate(BASE_DATE.addSecs(parts.at(2).toInt()));
    item->update_fileSize(parts.at(3).toLongLong());
    return item;
}

void fill(FileItemList &list, const QStringList &specs)
{
    QList<FileItem *> items;
    for (const QString &spec : specs)
        items.append(makeItem(spec));
    list.append(items);
}

QString shownNames(const SortedFileItemList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row)
        names << view.get(row)->readableFilename();
    return names.join(QLatin1Char(','));
}

} // namespace

class TestFileItemList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Names compare in the user's language: "alpha" before "Zeta", which byte order reverses.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
        qRegisterMetaType<SortedFileItemList::SortType>();
    }

    void itemShownNameFollowsPath_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("shown");

        QTest::newRow("file") << "/home/user/track.gpx"
                              << "track.gpx";
        QTest::newRow("folder") << "/home/user/docs"
                                << "docs";
        QTest::newRow("way up") << "/home/user/.."
                                << "..";
        QTest::newRow("root") << "/"
                              << "";
    }

    void itemShownNameFollowsPath()
    {
        QFETCH(QString, filename);
        QFETCH(QString, shown);

        FileItem item;
        QCOMPARE(item.filename(), QString());
        QCOMPARE(item.fileSize(), 0);
        QVERIFY(!item.fileDate().isValid());
        QVERIFY(!item.checked());
        QVERIFY(!item.isDirectory());

        QSignalSpy shownChanged(&item, &FileItem::readableFilenameChanged);
        QVERIFY(item.update_filename(filename));
        QCOMPARE(item.readableFilename(), shown);
        QCOMPARE(shownChanged.count(), shown.isEmpty() ? 0 : 1);
        QVERIFY(!item.update_filename(filename));
        QCOMPARE(shownChanged.count(), shown.isEmpty() ? 0 : 1);

        QSignalSpy checkedChanged(&item, &FileItem::checkedChanged);
        QVERIFY(item.set_checked(true));
        QVERIFY(!item.set_checked(true));
        QCOMPARE(checkedChanged.count(), 1);
    }

    void ordering_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("expected");

        const QStringList mixed{"b.gpx|f|0|0", "..|d|0|0", "Zeta|d|0|0", "alpha|d|0|0", "A.txt|f|0|0", "c.kml|f|0|0"};
        QTest::newRow("name ascending: folders and .. first")
            << mixed << int(SortedFileItemList::ST_Name) << true << "..,alpha,Zeta,A.txt,b.gpx,c.kml";
        QTest::newRow("name descending: files first")
            << mixed << int(SortedFileItemList::ST_Name) << false << "c.kml,b.gpx,A.txt,Zeta,alpha,..";

        const QStringList dated{"late.gpx|f|200|5", "early.gpx|f|100|900", "sameB.kml|f|150|20", "sameA.gpx|f|150|20",
                                "small.zip|f|150|10"};
        QTest::newRow("date, then size, then suffix")
            << dated << int(SortedFileItemList::ST_Date) << true << "early.gpx,small.zip,sameA.gpx,sameB.kml,late.gpx";
        QTest::newRow("date descending") << dated << int(SortedFileItemList::ST_Date) << false
                                         << "late.gpx,sameB.kml,sameA.gpx,small.zip,early.gpx";
        QTest::newRow("date: all equal keeps listing order")
            << QStringList{"two.gpx|f|150|20", "one.gpx|f|150|20", "three.gpx|f|150|20"}
            << int(SortedFileItemList::ST_Date) << true << "two.gpx,one.gpx,three.gpx";

        const QStringList sized{"b.kml|f|0|10", "a.gpx|f|0|10", "big.gpx|f|0|99", "z|d|0|4096", "neg.bin|f|0|-1"};
        QTest::newRow("size, then suffix; folders first")
            << sized << int(SortedFileItemList::ST_Size) << true << "z,neg.bin,a.gpx,b.kml,big.gpx";
        QTest::newRow("size descending") << sized << int(SortedFileItemList::ST_Size) << false
                                         << "big.gpx,b.kml,a.gpx,neg.bin,z";

        const QStringList typed{"t.zip|f|5|1", "s.gpx|f|1|2", "r.kml|f|3|3", "q.gpx|f|0|4", "noext|f|0|0"};
        QTest::newRow("type, equal suffixes in listing order")
            << typed << int(SortedFileItemList::ST_Type) << true << "noext,s.gpx,q.gpx,r.kml,t.zip";
    }

    void ordering()
    {
        QFETCH(QStringList, items);
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QString, expected);

        FileItemList list;
        SortedFileItemList view;
        view.setSourceModel(&list);
        QAbstractItemModelTester viewTester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(list, items);

        // Through the properties, which signal, and again with the browser's quiet setter.
        QSignalSpy viewTypeChanged(&view, &SortedFileItemList::sortTypeChanged);
        QSignalSpy viewDirectionChanged(&view, &SortedFileItemList::sortAscendingChanged);
        view.set_sortType(SortedFileItemList::SortType(sortType));
        view.set_sortAscending(ascending);
        QCOMPARE(shownNames(view), expected);
        QCOMPARE(viewTypeChanged.count(), sortType == SortedFileItemList::ST_Name ? 0 : 1);
        QCOMPARE(viewDirectionChanged.count(), ascending ? 0 : 1);

        SortedFileItemList quiet;
        quiet.setSourceModel(&list);
        QSignalSpy typeChanged(&quiet, &SortedFileItemList::sortTypeChanged);
        QSignalSpy directionChanged(&quiet, &SortedFileItemList::sortAscendingChanged);
        quiet.setSorting(SortedFileItemList::SortType(sortType), ascending);
        QCOMPARE(shownNames(quiet), expected);
        QCOMPARE(int(quiet.sortType()), sortType);
        QCOMPARE(quiet.sortAscending(), ascending);
        QCOMPARE(typeChanged.count(), 0);
        QCOMPARE(directionChanged.count(), 0);
    }

    void filtering_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty keeps everything") << ""
                                                << "..,Gpx-archive,notes.txt,track.gpx";
        QTest::newRow("any case") << "GPX"
                                  << "Gpx-archive,track.gpx";
        QTest::newRow(".. filtered like any entry") << "track"
                                                    << "track.gpx";
        QTest::newRow("a dot keeps ..") << "."
                                        << "..,notes.txt,track.gpx";
        QTest::newRow("nothing matches") << "xyz"
                                         << "";
    }

    void filtering()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);

        FileItemList list;
        SortedFileItemList view;
        view.setSourceModel(&list);
        fill(list, {"track.gpx|f|0|1", "..|d|0|0", "notes.txt|f|0|1", "Gpx-archive|d|0|0"});
        QSignalSpy patternChanged(&view, &SortedFileItemList::searchPatternChanged);
        view.set_searchPattern(pattern);
        QCOMPARE(patternChanged.count(), pattern.isEmpty() ? 0 : 1);
        QCOMPARE(shownNames(view), expected);
    }

    // The list and its view as models: one insertion per listing, one removal per clear, and
    // get() null outside the view's rows.
    void listAndViewAreModels()
    {
        FileItemList list;
        SortedFileItemList view;
        view.setSourceModel(&list);
        QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester viewTester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);

        fill(list, {"b.gpx|f|0|1", "a|d|0|0", "c.gpx|f|0|2"});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);
        QCOMPARE(list.at(0)->parent(), &list);
        QCOMPARE(shownNames(view), QStringLiteral("a,b.gpx,c.gpx"));
        QCOMPARE(view.get(3), nullptr);
        QCOMPARE(view.get(-1), nullptr);

        // A check reaches the view as a change of its row.
        QSignalSpy changed(&view, &QAbstractItemModel::dataChanged);
        view.get(1)->set_checked(true);
        QCOMPARE(changed.count(), 1);

        view.set_searchPattern(QStringLiteral("gpx"));
        list.clear();
        QCOMPARE(view.rowCount(), 0);
        fill(list, {"d.gpx|f|0|1", "e.txt|f|0|1"});
        QCOMPARE(shownNames(view), QStringLiteral("d.gpx"));
    }
};

QTEST_GUILESS_MAIN(TestFileItemList)
#include "tst_fileitemlist.moc"
