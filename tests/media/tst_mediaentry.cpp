#include <QAbstractItemModelTester>
#include <QFuture>
#include <QPointer>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QTest>

#include <memory>

#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/sortedmediaentrylist.h"

namespace {

QString viewNames(const SortedMediaEntryList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row)
        names << view.get(row)->name();
    return names.join(QLatin1Char(','));
}

} // namespace

class TestMediaEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void nameIsCompleteBaseName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");

        QTest::newRow("one suffix") << "/data/media/photo.jpg"
                                    << "photo";
        QTest::newRow("two suffixes") << "/data/archive.tar.gz"
                                      << "archive.tar";
        QTest::newRow("no suffix") << "/data/readme"
                                   << "readme";
        QTest::newRow("dotted name") << "trip.day1.jpg"
                                     << "trip.day1";
        QTest::newRow("resource url") << "qrc:/data/garmin/12.png"
                                      << "12";
    }

    void nameIsCompleteBaseName()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        const MediaEntry entry(MediaEntry::MT_Image, file, true);
        QCOMPARE(entry.name(), name);
        QCOMPARE(entry.file(), file);
        QCOMPARE(entry.mediaType(), MediaEntry::MT_Image);
        QVERIFY(entry.isDeleteable());
    }

    void consecutiveCounters()
    {
        const MediaEntry a(MediaEntry::MT_Icon, QStringLiteral("a.png"), false);
        const MediaEntry b(MediaEntry::MT_Audio, QStringLiteral("b.wav"), false);
        const MediaEntry c(MediaEntry::MT_Image, QStringLiteral("c.jpg"), false);
        QCOMPARE(b.addedCounter(), a.addedCounter() + 1);
        QCOMPARE(c.addedCounter(), b.addedCounter() + 1);
    }

    void countersAreUniqueAcrossThreads()
    {
        const int before = MediaEntry(MediaEntry::MT_Icon, QString(), false).addedCounter();
        QList<QFuture<int>> futures;
        for (int i = 0; i < 400; ++i)
            futures << QtConcurrent::run(
                []() { return MediaEntry(MediaEntry::MT_Icon, QString(), false).addedCounter(); });
        QList<int> counters;
        for (QFuture<int> &future : futures)
            counters << future.result();
        QSet<int> unique(counters.begin(), counters.end());
        QCOMPARE(unique.size(), 400);
        for (int counter : counters)
            QVERIFY(counter > before && counter <= before + 400);
    }

    void updateFileKeepsName()
    {
        MediaEntry entry(MediaEntry::MT_Image, QStringLiteral("/a/photo.jpg"), false);
        QSignalSpy fileSpy(&entry, &MediaEntry::fileChanged);
        QSignalSpy nameSpy(&entry, &MediaEntry::nameChanged);
        QVERIFY(entry.update_file(QStringLiteral("/b/other.jpg")));
        QCOMPARE(fileSpy.count(), 1);
        QCOMPARE(fileSpy.at(0).at(0).toString(), QStringLiteral("/b/other.jpg"));
        QCOMPARE(entry.name(), QStringLiteral("photo"));
        QVERIFY(!entry.update_file(QStringLiteral("/b/other.jpg")));
        QCOMPARE(fileSpy.count(), 1);
        QCOMPARE(nameSpy.count(), 0);

        QSignalSpy deleteableSpy(&entry, &MediaEntry::isDeleteableChanged);
        QVERIFY(!entry.update_isDeleteable(false));
        QVERIFY(entry.update_isDeleteable(true));
        QCOMPARE(deleteableSpy.count(), 1);
    }

    void sortedView_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("names");

        QTest::newRow("creation order") << true << 0 << ""
                                        << "myPhoto,audio,zebra";
        QTest::newRow("reversed") << false << 0 << ""
                                  << "zebra,audio,myPhoto";
        QTest::newRow("by name") << true << 1 << ""
                                 << "audio,myPhoto,zebra";
        QTest::newRow("pattern in capitals") << true << 0 << "PHO"
                                             << "myPhoto";
        QTest::newRow("path is not searched") << true << 0 << "media"
                                              << "";
    }

    void sortedView()
    {
        QFETCH(bool, ascending);
        QFETCH(int, sortType);
        QFETCH(QString, pattern);
        QFETCH(QString, names);

        MediaEntryList list;
        QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *photo = new MediaEntry(MediaEntry::MT_Image, QStringLiteral("/media/myPhoto.jpg"), true);
        auto *audio = new MediaEntry(MediaEntry::MT_Audio, QStringLiteral("/media/audio.wav"), true);
        auto *zebra = new MediaEntry(MediaEntry::MT_Image, QStringLiteral("/media/zebra.png"), true);
        // Listed out of creation order, so the view's order is its own.
        list.append(QList<MediaEntry *>{zebra, photo, audio});
        QCOMPARE(photo->parent(), &list);

        SortedMediaEntryList view;
        QAbstractItemModelTester viewTester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        view.set_sortAscending(ascending);
        view.set_sortType(SortedMediaEntryList::SortType(sortType));
        view.set_searchPattern(pattern);
        QCOMPARE(viewNames(view), names);
        QCOMPARE(view.get(-1), nullptr);
        QCOMPARE(view.get(view.rowCount()), nullptr);

        view.set_searchPattern(QString());
        QCOMPARE(view.rowCount(), 3);
    }

    void reversesAtOnceAndIgnoresEqualDirection()
    {
        MediaEntryList list;
        list.append(new MediaEntry(MediaEntry::MT_Icon, QStringLiteral("a.png"), false));
        list.append(new MediaEntry(MediaEntry::MT_Icon, QStringLiteral("b.png"), false));
        SortedMediaEntryList view;
        view.setSourceModel(&list);
        QCOMPARE(viewNames(view), QStringLiteral("a,b"));

        QSignalSpy layoutSpy(&view, &QAbstractItemModel::layoutChanged);
        QSignalSpy directionSpy(&view, &SortedMediaEntryList::sortAscendingChanged);
        QVERIFY(!view.set_sortAscending(true));
        QCOMPARE(layoutSpy.count(), 0);
        QCOMPARE(directionSpy.count(), 0);
        QVERIFY(view.set_sortAscending(false));
        QCOMPARE(directionSpy.count(), 1);
        QCOMPARE(viewNames(view), QStringLiteral("b,a"));
    }

    void removedEntryIsDeletedLater()
    {
        MediaEntryList list;
        QPointer<MediaEntry> entry = new MediaEntry(MediaEntry::MT_Icon, QStringLiteral("a.png"), false);
        list.append(entry.data());
        list.remove(0);
        QVERIFY(!entry.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(entry.isNull());
    }
};

QTEST_MAIN(TestMediaEntry)
#include "tst_mediaentry.moc"
