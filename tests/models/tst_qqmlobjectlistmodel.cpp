#include <QAbstractItemModelTester>
#include <QFuture>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtConcurrent>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "testitems.h"

namespace {

enum class Op {
    Append,
    AppendTyped,
    AppendList,
    Prepend,
    Insert,
    Move,
    RemoveRow,
    RemoveItem,
    Clear
};

// Writes every row and count notification of a list as one readable line.
class NotificationLog : public QObject
{
public:
    explicit NotificationLog(QQmlObjectListModelBase *list)
    {
        auto rows = [list](const char *what, int first, int last) {
            return QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(first).arg(last);
        };
        auto state = [list]() {
            return QStringLiteral(" count=%1 rowCount=%2").arg(list->count()).arg(list->rowCount());
        };
        connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [=](const QModelIndex &, int f, int l) { lines << rows("beginInsert", f, l); });
        connect(list, &QAbstractItemModel::rowsInserted, this,
                [=](const QModelIndex &, int f, int l) { lines << rows("endInsert", f, l) + state(); });
        connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [=](const QModelIndex &, int f, int l) { lines << rows("beginRemove", f, l); });
        connect(list, &QAbstractItemModel::rowsRemoved, this,
                [=](const QModelIndex &, int f, int l) { lines << rows("endRemove", f, l) + state(); });
        connect(
            list, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [=](const QModelIndex &, int f, int, const QModelIndex &, int to) { lines << rows("beginMove", f, to); });
        connect(list, &QAbstractItemModel::rowsMoved, this,
                [=](const QModelIndex &, int f, int, const QModelIndex &, int to) { lines << rows("endMove", f, to); });
        connect(list, &QAbstractItemModel::modelReset, this, [=]() { lines << QStringLiteral("reset"); });
        connect(list, &QAbstractItemModel::dataChanged, this, [=]() { lines << QStringLiteral("dataChanged"); });
        connect(list, &QQmlObjectListModelBase::countChanged, this,
                [=]() { lines << QStringLiteral("countChanged %1").arg(list->count()); });
    }

    QStringList lines;
};

// A list of items named by single letters; "-" stands for a row without an item.
QString order(const PlainItemList &list)
{
    QString result;
    for (int row = 0; row < list.rowCount(); ++row) {
        const PlainItem *item = list.at(row);
        result += item ? item->name() : QStringLiteral("-");
    }
    return result;
}

QString roleTableText(const QHash<int, QByteArray> &roles)
{
    QList<int> numbers = roles.keys();
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (int role : numbers)
        parts << QStringLiteral("%1:%2").arg(role).arg(QString::fromLatin1(roles.value(role)));
    return parts.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(Op)

class TestQQmlObjectListModel : public QObject
{
    Q_OBJECT

private:
    // Items for letters of `initial` are appended one by one; fresh items are made
    // for other letters on demand. "N" is a null item, "O" an object of another class.
    struct Fixture {
        PlainItemList list;
        QHash<QChar, QPointer<PlainItem>> items;
        OtherObject other;

        explicit Fixture(const QString &initial)
        {
            for (QChar letter : initial)
                list.append(item(letter));
        }

        PlainItem *item(QChar letter)
        {
            if (letter == QLatin1Char('N'))
                return nullptr;
            if (!items.contains(letter))
                items.insert(letter, new PlainItem(QString(letter)));
            return items.value(letter);
        }

        QObject *object(QChar letter)
        {
            if (letter == QLatin1Char('O'))
                return &other;
            return item(letter);
        }
    };

private slots:
    void editing_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QStringList>("notifications");
        QTest::addColumn<QString>("final");

        const QStringList nothing;
        auto inserted = [](int first, int last, int count) {
            return QStringList{QStringLiteral("beginInsert %1 %2").arg(first).arg(last),
                               QStringLiteral("endInsert %1 %2 count=%3 rowCount=%4")
                                   .arg(first)
                                   .arg(last)
                                   .arg(count)
                                   .arg(count + last - first + 1),
                               QStringLiteral("countChanged %1").arg(count + last - first + 1)};
        };
        auto removed = [](int first, int last, int count) {
            return QStringList{QStringLiteral("beginRemove %1 %2").arg(first).arg(last),
                               QStringLiteral("endRemove %1 %2 count=%3 rowCount=%4")
                                   .arg(first)
                                   .arg(last)
                                   .arg(count)
                                   .arg(count - (last - first + 1)),
                               QStringLiteral("countChanged %1").arg(count - (last - first + 1))};
        };
        auto moved = [](int from, int to) {
            return QStringList{QStringLiteral("beginMove %1 %2").arg(from).arg(to),
                               QStringLiteral("endMove %1 %2").arg(from).arg(to)};
        };

        QTest::newRow("append to empty") << "" << Op::Append << 0 << 0 << "X" << inserted(0, 0, 0) << "X";
        QTest::newRow("append to four") << "ABCD" << Op::Append << 0 << 0 << "X" << inserted(4, 4, 4) << "ABCDX";
        QTest::newRow("append null") << "AB" << Op::Append << 0 << 0 << "N" << nothing << "AB";
        QTest::newRow("append other class") << "AB" << Op::Append << 0 << 0 << "O" << nothing << "AB";
        QTest::newRow("append held item") << "ABC" << Op::Append << 0 << 0 << "B" << nothing << "ABC";
        QTest::newRow("typed append") << "AB" << Op::AppendTyped << 0 << 0 << "X" << inserted(2, 2, 2) << "ABX";
        QTest::newRow("typed append null") << "AB" << Op::AppendTyped << 0 << 0 << "N" << nothing << "AB";
        QTest::newRow("typed append held") << "AB" << Op::AppendTyped << 0 << 0 << "A" << nothing << "AB";
        QTest::newRow("prepend") << "ABC" << Op::Prepend << 0 << 0 << "X" << inserted(0, 0, 3) << "XABC";
        QTest::newRow("prepend other class") << "ABC" << Op::Prepend << 0 << 0 << "O" << nothing << "ABC";
        QTest::newRow("prepend held") << "ABC" << Op::Prepend << 0 << 0 << "C" << nothing << "ABC";
        QTest::newRow("insert at 0") << "ABC" << Op::Insert << 0 << 0 << "X" << inserted(0, 0, 3) << "XABC";
        QTest::newRow("insert in middle") << "ABC" << Op::Insert << 2 << 0 << "X" << inserted(2, 2, 3) << "ABXC";
        QTest::newRow("insert at end") << "ABC" << Op::Insert << 3 << 0 << "X" << inserted(3, 3, 3) << "ABCX";
        QTest::newRow("insert below 0") << "ABC" << Op::Insert << -1 << 0 << "X" << nothing << "ABC";
        QTest::newRow("insert past end") << "ABC" << Op::Insert << 4 << 0 << "X" << nothing << "ABC";
        QTest::newRow("insert null") << "ABC" << Op::Insert << 1 << 0 << "N" << nothing << "ABC";
        QTest::newRow("insert held") << "ABC" << Op::Insert << 1 << 0 << "A" << nothing << "ABC";
        QTest::newRow("move 1 4") << "ABCDEF" << Op::Move << 1 << 4 << "" << moved(4, 1) << "AEBCDF";
        QTest::newRow("move 4 1") << "ABCDEF" << Op::Move << 4 << 1 << "" << moved(4, 1) << "AEBCDF";
        QTest::newRow("move 2 3") << "ABCDE" << Op::Move << 2 << 3 << "" << moved(3, 2) << "ABDCE";
        QTest::newRow("move 3 2") << "ABCDE" << Op::Move << 3 << 2 << "" << moved(3, 2) << "ABDCE";
        QTest::newRow("move last to first") << "ABC" << Op::Move << 0 << 2 << "" << moved(2, 0) << "CAB";
        QTest::newRow("move equal rows") << "ABC" << Op::Move << 1 << 1 << "" << nothing << "ABC";
        QTest::newRow("move below 0") << "ABC" << Op::Move << -1 << 1 << "" << nothing << "ABC";
        QTest::newRow("move past end") << "ABC" << Op::Move << 1 << 3 << "" << nothing << "ABC";
        QTest::newRow("remove row") << "ABC" << Op::RemoveRow << 1 << 0 << "" << removed(1, 1, 3) << "AC";
        QTest::newRow("remove row -1") << "ABC" << Op::RemoveRow << -1 << 0 << "" << nothing << "ABC";
        QTest::newRow("remove row n") << "ABC" << Op::RemoveRow << 3 << 0 << "" << nothing << "ABC";
        QTest::newRow("remove item") << "ABC" << Op::RemoveItem << 0 << 0 << "C" << removed(2, 2, 3) << "AB";
        QTest::newRow("remove item not held") << "ABC" << Op::RemoveItem << 0 << 0 << "X" << nothing << "ABC";
        QTest::newRow("remove null") << "ABC" << Op::RemoveItem << 0 << 0 << "N" << nothing << "ABC";
        QTest::newRow("remove other class") << "ABC" << Op::RemoveItem << 0 << 0 << "O" << nothing << "ABC";
        QTest::newRow("clear") << "ABC" << Op::Clear << 0 << 0 << "" << removed(0, 2, 3) << "";
        QTest::newRow("clear empty") << "" << Op::Clear << 0 << 0 << "" << nothing << "";
        QTest::newRow("append list with null")
            << "AB" << Op::AppendList << 0 << 0 << "XNY" << inserted(2, 4, 2) << "ABX-Y";
        QTest::newRow("append list to empty") << "" << Op::AppendList << 0 << 0 << "XNY" << inserted(0, 2, 0) << "X-Y";
        QTest::newRow("append empty list") << "AB" << Op::AppendList << 0 << 0 << "" << nothing << "AB";
        QTest::newRow("append list skips held")
            << "AB" << Op::AppendList << 0 << 0 << "BXXA" << inserted(2, 2, 2) << "ABX";
        QTest::newRow("append list of held") << "AB" << Op::AppendList << 0 << 0 << "BA" << nothing << "AB";
    }

    void editing()
    {
        QFETCH(QString, initial);
        QFETCH(Op, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, arg);
        QFETCH(QStringList, notifications);
        QFETCH(QString, final);

        Fixture fixture(initial);
        PlainItemList &list = fixture.list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        NotificationLog log(&list);
        const QChar argLetter = arg.isEmpty() ? QChar() : arg.at(0);

        switch (op) {
        case Op::Append:
            list.append(fixture.object(argLetter));
            break;
        case Op::AppendTyped:
            list.append(fixture.item(argLetter));
            break;
        case Op::AppendList: {
            QList<PlainItem *> batch;
            for (QChar letter : arg)
                batch << fixture.item(letter);
            list.append(batch);
            break;
        }
        case Op::Prepend:
            list.prepend(fixture.object(argLetter));
            break;
        case Op::Insert:
            list.insert(a, fixture.object(argLetter));
            break;
        case Op::Move:
            list.move(a, b);
            break;
        case Op::RemoveRow:
            list.remove(a);
            break;
        case Op::RemoveItem:
            list.remove(fixture.object(argLetter));
            break;
        case Op::Clear:
            list.clear();
            break;
        }

        QCOMPARE(log.lines, notifications);
        QCOMPARE(order(list), final);
        QCOMPARE(list.count(), final.size());
        QCOMPARE(list.size(), final.size());
        QCOMPARE(list.rowCount(), final.size());

        // Held items are the list's children and are watched; items let go are
        // deleted once the event loop runs, and none of them is held twice.
        for (int row = 0; row < list.rowCount(); ++row) {
            if (PlainItem *item = list.at(row)) {
                QCOMPARE(item->parent(), &list);
                QCOMPARE(list.indexOf(item), row);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto it = fixture.items.cbegin(); it != fixture.items.cend(); ++it) {
            const QByteArray letter = QString(it.key()).toLatin1();
            if (final.contains(it.key())) {
                QVERIFY2(it.value(), letter);
            } else if (initial.contains(it.key())) {
                QVERIFY2(!it.value(), letter);
            } else {
                // Never taken in: untouched, and still ours to delete.
                QVERIFY2(it.value() && !it.value()->parent(), letter);
                delete it.value().data();
            }
        }
    }

    void removalSeesLetGoItemsStillAlive()
    {
        PlainItemList list;
        QPointer<PlainItem> first = new PlainItem(QStringLiteral("A"));
        QPointer<PlainItem> second = new PlainItem(QStringLiteral("B"));
        list.append(QList<PlainItem *>{first, second});
        bool aliveDuringRemoval = false;
        connect(&list, &QAbstractItemModel::rowsRemoved, this,
                [&]() { aliveDuringRemoval = !first.isNull() && !second.isNull(); });
        list.clear();
        QVERIFY(aliveDuringRemoval);
        QVERIFY(first && second);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first && !second);
    }

    void parentedItemsSurviveRemovalAndAreNoLongerWatched()
    {
        QObject owner;
        PlainItemList list;
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        auto *item = new PlainItem(QStringLiteral("A"), 0, &owner);
        // Any connection between the two ends when the item is let go.
        connect(item, &PlainItem::somethingElse, &list, &PlainItemList::countChanged);
        connect(&list, &QAbstractItemModel::modelReset, item, &PlainItem::somethingElse);

        list.append(item);
        QCOMPARE(item->parent(), &owner);
        item->setValue(1);
        QCOMPARE(changed.count(), 1);

        list.remove(item);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(owner.children().size(), 1);
        item->setValue(2);
        QCOMPARE(changed.count(), 1);
        QSignalSpy counts(&list, &QQmlObjectListModelBase::countChanged);
        emit item->somethingElse();
        QCOMPARE(counts.count(), 0);
        QVERIFY(!QObject::disconnect(&list, &QAbstractItemModel::modelReset, item, &PlainItem::somethingElse));

        // It can be added again, and is watched again.
        list.append(item);
        item->setValue(3);
        QCOMPARE(changed.count(), 2);
        list.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(owner.children().size(), 1);
    }

    void destroyingListDeletesOnlyItsChildren()
    {
        QObject owner;
        QPointer<PlainItem> own = new PlainItem(QStringLiteral("A"));
        QPointer<PlainItem> foreign = new PlainItem(QStringLiteral("B"), 0, &owner);
        {
            PlainItemList list;
            list.append(own);
            list.append(foreign);
        }
        QVERIFY(own.isNull());
        QVERIFY(!foreign.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!foreign.isNull());
        QVERIFY(!QObject::disconnect(foreign, nullptr, nullptr, nullptr));
    }

    void roleTable_data()
    {
        QTest::addColumn<QString>("itemClass");
        QTest::addColumn<QByteArray>("displayRole");
        QTest::addColumn<QString>("roles");
        QTest::addColumn<QString>("warning");

        QTest::newRow("plain") << "PlainItem" << QByteArray()
                               << "256:qtObject 257:objectName 258:name 259:value 260:tag 261:label"
                               << "";
        QTest::newRow("display role") << "PlainItem" << QByteArray("nowhere")
                                      << "0:display 256:qtObject 257:objectName 258:name 259:value 260:tag 261:label"
                                      << "";
        QTest::newRow("reserved name leaves a gap")
            << "ReservedNameItem" << QByteArray() << "256:qtObject 257:objectName 258:first 259:second 261:fourth"
            << "Can't have \"model\" as a role name in QQmlObjectListModel<ReservedNameItem>";
        QTest::newRow("shared notify") << "SharedNotifyItem" << QByteArray()
                                       << "256:qtObject 257:objectName 258:low 259:high"
                                       << "";
        QTest::newRow("subclass properties are no roles")
            << "DerivedItem-in-PlainItemList" << QByteArray()
            << "256:qtObject 257:objectName 258:name 259:value 260:tag 261:label"
            << "";
    }

    void roleTable()
    {
        QFETCH(QString, itemClass);
        QFETCH(QByteArray, displayRole);
        QFETCH(QString, roles);
        QFETCH(QString, warning);

        // The warning is written again by every model of the class.
        for (int round = 0; round < 2; ++round) {
            if (!warning.isEmpty())
                QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
            std::unique_ptr<QQmlObjectListModelBase> list;
            if (itemClass == QLatin1String("ReservedNameItem"))
                list.reset(new QQmlObjectListModel<ReservedNameItem>(nullptr, displayRole));
            else if (itemClass == QLatin1String("SharedNotifyItem"))
                list.reset(new QQmlObjectListModel<SharedNotifyItem>(nullptr, displayRole));
            else
                list.reset(new PlainItemList(nullptr, displayRole));
            QCOMPARE(roleTableText(list->roleNames()), roles);
            QCOMPARE(list->count(), 0);
            QCOMPARE(list->rowCount(), 0);
        }
    }

    void changeNotifications_data()
    {
        QTest::addColumn<QByteArray>("displayRole");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVector<int>>("roles");

        const QVector<int> none;
        QTest::newRow("objectName") << QByteArray() << "objectName" << QVector<int>{257};
        QTest::newRow("name") << QByteArray() << "name" << QVector<int>{258};
        QTest::newRow("value") << QByteArray() << "value" << QVector<int>{259};
        QTest::newRow("value as display") << QByteArray("value") << "value" << QVector<int>{259, 0};
        QTest::newRow("no notify signal") << QByteArray() << "tag" << none;
        QTest::newRow("unrelated signal") << QByteArray() << "somethingElse" << none;
        QTest::newRow("inherited on subclass") << QByteArray() << "derived value" << QVector<int>{259};
        QTest::newRow("subclass property") << QByteArray() << "derived extra" << none;
    }

    void changeNotifications()
    {
        QFETCH(QByteArray, displayRole);
        QFETCH(QString, change);
        QFETCH(QVector<int>, roles);

        PlainItemList list(nullptr, displayRole);
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *plain = new PlainItem(QStringLiteral("A"));
        auto *derived = new DerivedItem(QStringLiteral("B"));
        list.append(new PlainItem(QStringLiteral("first")));
        list.append(plain);
        list.append(derived);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        PlainItem *target = change.startsWith(QLatin1String("derived")) ? derived : plain;
        const int row = list.indexOf(target);
        if (change == QLatin1String("objectName"))
            target->setObjectName(QStringLiteral("renamed"));
        else if (change == QLatin1String("name"))
            target->setName(QStringLiteral("renamed"));
        else if (change.endsWith(QLatin1String("value")))
            target->setValue(7);
        else if (change == QLatin1String("tag"))
            target->setTag(QStringLiteral("t"));
        else if (change == QLatin1String("somethingElse"))
            emit target->somethingElse();
        else if (change == QLatin1String("derived extra"))
            derived->setExtra(3);

        if (roles.isEmpty()) {
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(changed.count(), 1);
        const QList<QVariant> args = changed.takeFirst();
        const QModelIndex expected = list.index(row, 0);
        QCOMPARE(args.at(0).toModelIndex(), expected);
        QCOMPARE(args.at(1).toModelIndex(), expected);
        QCOMPARE(args.at(2).value<QVector<int>>(), roles);
    }

    void sharedNotifySignalReportsTheLaterProperty()
    {
        QQmlObjectListModel<SharedNotifyItem> list;
        auto *item = new SharedNotifyItem;
        list.append(item);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        emit item->boundsChanged();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{259});
    }

    void itemInTwoListsChangesBoth()
    {
        QObject owner;
        PlainItemList first;
        PlainItemList second;
        auto *item = new PlainItem(QStringLiteral("A"), 0, &owner);
        first.append(item);
        second.append(new PlainItem(QStringLiteral("B")));
        second.append(item);
        QSignalSpy firstChanged(&first, &QAbstractItemModel::dataChanged);
        QSignalSpy secondChanged(&second, &QAbstractItemModel::dataChanged);
        item->setValue(5);
        QCOMPARE(firstChanged.count(), 1);
        QCOMPARE(secondChanged.count(), 1);
        QCOMPARE(firstChanged.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(secondChanged.first().at(0).toModelIndex().row(), 1);
    }

    // Many items, added, removed and added again in several ways: each change of a held
    // item reaches its own row once, and a removed item changes nothing.
    void changesOfManyItemsReachTheirRows()
    {
        QObject owner;
        PlainItemList list;
        QList<PlainItem *> items;
        for (int i = 0; i < 300; ++i)
            items.append(new PlainItem(QString::number(i), i, &owner));
        list.append(items.mid(0, 200));
        for (int i = 200; i < 250; ++i)
            list.append(items.at(i));
        for (int i = 10; i < 150; i += 2)
            list.remove(items.at(i));
        for (int i = 250; i < 300; ++i)
            list.insert(5, items.at(i));
        list.append(items.at(20));
        list.append(QList<PlainItem *>{items.at(40), items.at(41)});

        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        for (PlainItem *item : qAsConst(items)) {
            item->setValue(item->value() + 1000);
            const int row = list.indexOf(item);
            if (row < 0) {
                QCOMPARE(changed.count(), 0);
                continue;
            }
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.takeFirst().at(0).toModelIndex(), list.index(row, 0));
        }
    }

    void setData_data()
    {
        QTest::addColumn<QByteArray>("displayRole");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QVariant>("readBack");

        QTest::newRow("writable with notify") << QByteArray() << 1 << 259 << QVariant(42) << true << 1 << QVariant(42);
        QTest::newRow("convertible text")
            << QByteArray() << 1 << 259 << QVariant(QStringLiteral("42")) << true << 1 << QVariant(42);
        QTest::newRow("same value") << QByteArray() << 1 << 259 << QVariant(2) << true << 0 << QVariant(2);
        QTest::newRow("objectName") << QByteArray() << 0 << 257 << QVariant(QStringLiteral("x")) << true << 1
                                    << QVariant(QStringLiteral("x"));
        QTest::newRow("writable without notify")
            << QByteArray() << 1 << 260 << QVariant(QStringLiteral("t")) << true << 0 << QVariant(QStringLiteral("t"));
        QTest::newRow("read-only") << QByteArray() << 1 << 261 << QVariant(QStringLiteral("x")) << false << 0
                                   << QVariant(QStringLiteral("<B>"));
        QTest::newRow("item role") << QByteArray() << 1 << 256 << QVariant(42) << false << 0 << QVariant();
        QTest::newRow("display without name") << QByteArray() << 1 << 0 << QVariant(42) << false << 0 << QVariant();
        QTest::newRow("display with name")
            << QByteArray("value") << 1 << 0 << QVariant(42) << true << 1 << QVariant(42);
        QTest::newRow("display naming no property")
            << QByteArray("nothing") << 1 << 0 << QVariant(42) << false << 0 << QVariant();
        QTest::newRow("unknown role") << QByteArray() << 1 << 300 << QVariant(42) << false << 0 << QVariant();
        QTest::newRow("row -1") << QByteArray() << -1 << 259 << QVariant(42) << false << 0 << QVariant();
        QTest::newRow("row n") << QByteArray() << 2 << 259 << QVariant(42) << false << 0 << QVariant();
    }

    void setData()
    {
        QFETCH(QByteArray, displayRole);
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, written);
        QFETCH(int, changes);

        PlainItemList list(nullptr, displayRole);
        auto *first = new PlainItem(QStringLiteral("A"), 1);
        auto *second = new PlainItem(QStringLiteral("B"), 2);
        list.append(QList<PlainItem *>{first, second});
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        // Only the row is read: the column and the model of the index are ignored.
        QStandardItemModel elsewhere(3, 4);
        const QModelIndex index = row >= 0 ? elsewhere.index(row, 3) : QModelIndex();
        QCOMPARE(list.setData(index, value, role), written);
        QCOMPARE(changed.count(), changes);
        QFETCH(QVariant, readBack);
        if (!written) {
            QCOMPARE(second->value(), 2);
            QCOMPARE(second->name(), QStringLiteral("B"));
            QVERIFY(second->dynamicPropertyNames().isEmpty());
        }
        if (readBack.isValid())
            QCOMPARE(list.data(list.index(row), role), readBack);
    }

    void readAccessOnEmptyList()
    {
        PlainItemList list;
        OtherObject other;
        PlainItem stranger;
        QCOMPARE(list.size(), 0);
        QCOMPARE(list.count(), 0);
        QVERIFY(list.isEmpty());
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.get(0), nullptr);
        QCOMPARE(list.at(0), nullptr);
        QCOMPARE(list.getFirst(), nullptr);
        QCOMPARE(list.getLast(), nullptr);
        QCOMPARE(list.indexOf(&stranger), -1);
        QVERIFY(!list.contains(&stranger));
        QVERIFY(!list.contains(&other));
        QVERIFY(list.toVarArray().isEmpty());
        QVERIFY(!list.data(list.index(0), 256).isValid());
        QVERIFY(!list.data(QModelIndex(), 258).isValid());
    }

    void readAccess()
    {
        PlainItemList list;
        QList<PlainItem *> items;
        for (int i = 0; i < 5; ++i)
            items << new PlainItem(QString(QChar('A' + i)), i);
        list.append(items);
        OtherObject other;

        QCOMPARE(list.get(-1), nullptr);
        QCOMPARE(list.get(5), nullptr);
        QCOMPARE(list.at(5), nullptr);
        QCOMPARE(list.get(4), list.getLast());
        QCOMPARE(list.get(0), list.getFirst());
        QCOMPARE(list.at(3), items.at(3));
        QCOMPARE(list.indexOf(items.at(3)), 3);
        QVERIFY(list.contains(items.at(3)));
        QCOMPARE(list.indexOf(&other), -1);
        QCOMPARE(list.indexOf(nullptr), -1);
        QVERIFY(!list.contains(&other));
        QVERIFY(!list.contains(nullptr));
        QCOMPARE(list.get(QStringLiteral("A")), nullptr);

        // rowCount answers for the root only: rows of a list have no children.
        QCOMPARE(list.rowCount(QModelIndex()), 5);
        QCOMPARE(list.rowCount(list.index(0)), 0);
    }

    void data_data()
    {
        QTest::addColumn<QByteArray>("displayRole");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("property") << QByteArray() << 1 << 0 << 259 << QVariant(11);
        QTest::newRow("column is ignored") << QByteArray() << 1 << 3 << 258 << QVariant(QStringLiteral("B"));
        QTest::newRow("objectName") << QByteArray() << 1 << 0 << 257 << QVariant(QStringLiteral("b-object"));
        QTest::newRow("no notify, current value") << QByteArray() << 1 << 0 << 260 << QVariant(QStringLiteral("fresh"));
        QTest::newRow("display without name") << QByteArray() << 1 << 0 << 0 << QVariant();
        QTest::newRow("display with name") << QByteArray("name") << 1 << 0 << 0 << QVariant(QStringLiteral("B"));
        QTest::newRow("display naming no property") << QByteArray("nothing") << 1 << 0 << 0 << QVariant();
        QTest::newRow("unknown role") << QByteArray() << 1 << 0 << 1 << QVariant();
        QTest::newRow("role past properties") << QByteArray() << 1 << 0 << 262 << QVariant();
        QTest::newRow("invalid index") << QByteArray() << -1 << 0 << 259 << QVariant();
        QTest::newRow("row n") << QByteArray() << 2 << 0 << 259 << QVariant();
    }

    void data()
    {
        QFETCH(QByteArray, displayRole);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);

        PlainItemList list(nullptr, displayRole);
        auto *second = new PlainItem(QStringLiteral("B"), 11);
        second->setObjectName(QStringLiteral("b-object"));
        list.append(QList<PlainItem *>{new PlainItem(QStringLiteral("A"), 10), second});
        second->setTag(QStringLiteral("fresh"));

        QStandardItemModel elsewhere(3, 4);
        const QModelIndex index = row >= 0 ? elsewhere.index(row, column) : QModelIndex();
        QCOMPARE(list.data(index, role), expected);
    }

    void itemRoleHoldsTheItem()
    {
        PlainItemList list;
        auto *item = new PlainItem(QStringLiteral("A"));
        list.append(item);
        const QVariant value = list.data(list.index(0), 256);
        QCOMPARE(value.userType(), int(QMetaType::QObjectStar));
        QCOMPARE(value.value<QObject *>(), item);
    }

    void roleForName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("qtObject") << QByteArray("qtObject") << 256;
        QTest::newRow("objectName") << QByteArray("objectName") << 257;
        QTest::newRow("own property") << QByteArray("value") << 259;
        QTest::newRow("other case") << QByteArray("qtobject") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("unknown") << QByteArray("extra") << -1;
        QTest::newRow("display") << QByteArray("display") << -1;
    }

    void roleForName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, role);
        PlainItemList list;
        QCOMPARE(list.roleForName(name), role);
    }

    void countFollowsTheEndNotification()
    {
        PlainItemList list;
        for (int i = 0; i < 4; ++i)
            list.append(new PlainItem);
        int countDuringInsert = -1;
        int rowsDuringInsert = -1;
        bool emptyDuringInsert = true;
        connect(&list, &QAbstractItemModel::rowsInserted, this, [&]() {
            countDuringInsert = list.count();
            rowsDuringInsert = list.rowCount();
            emptyDuringInsert = list.get(4) == nullptr;
        });
        QSignalSpy counts(&list, &QQmlObjectListModelBase::countChanged);
        list.append(new PlainItem);
        QCOMPARE(countDuringInsert, 4);
        QCOMPARE(rowsDuringInsert, 5);
        QVERIFY(!emptyDuringInsert);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(list.count(), 5);
    }

    void uidIndex()
    {
        PlainItemList list(nullptr, QByteArray(), QByteArray("name"));
        auto *first = new PlainItem(QStringLiteral("one"));
        auto *second = new PlainItem(QStringLiteral("two"));
        auto *nameless = new PlainItem;
        list.append(QList<PlainItem *>{first, second, nameless});
        QCOMPARE(list.get(QStringLiteral("one")), first);
        QCOMPARE(list.get(QStringLiteral("two")), second);
        QCOMPARE(list.get(QStringLiteral("ONE")), nullptr);
        QCOMPARE(list.get(QString()), nullptr);

        first->setName(QStringLiteral("uno"));
        QCOMPARE(list.get(QStringLiteral("uno")), first);
        QCOMPARE(list.get(QStringLiteral("one")), nullptr);

        // Of two items with the same text, the one renewed last is found.
        second->setName(QStringLiteral("uno"));
        QCOMPARE(list.get(QStringLiteral("uno")), second);

        list.remove(second);
        QCOMPARE(list.get(QStringLiteral("uno")), nullptr);
        nameless->setName(QStringLiteral("late"));
        QCOMPARE(list.get(QStringLiteral("late")), nameless);

        // A signal from an item that was let go leaves the index alone.
        QObject owner;
        auto *stray = new PlainItem(QStringLiteral("stray"), 0, &owner);
        list.append(stray);
        list.remove(stray);
        stray->setName(QStringLiteral("late"));
        QCOMPARE(list.get(QStringLiteral("late")), nameless);
        QCOMPARE(list.get(QStringLiteral("stray")), nullptr);
    }

    void toVarArray()
    {
        PlainItemList list;
        auto *plain = new PlainItem(QStringLiteral("A"));
        auto *derived = new DerivedItem(QStringLiteral("B"));
        list.append(QList<PlainItem *>{plain, nullptr, derived});
        const QVariantList array = list.toVarArray();
        QCOMPARE(array.size(), 3);
        for (const QVariant &element : array) {
            QCOMPARE(QByteArray(element.typeName()), QByteArray("PlainItem*"));
            QCOMPARE(element.userType(), qMetaTypeId<PlainItem *>());
            QVERIFY(QMetaType::typeFlags(element.userType()) & QMetaType::PointerToQObject);
        }
        QCOMPARE(QMetaType::metaObjectForType(array.at(0).userType()), &PlainItem::staticMetaObject);
        QCOMPARE(array.at(0).value<PlainItem *>(), plain);
        QCOMPARE(array.at(1).value<PlainItem *>(), nullptr);
        QCOMPARE(array.at(2).value<PlainItem *>(), derived);
        QCOMPARE(array.at(2).value<QObject *>(), derived);

        // A conversion is a snapshot.
        list.move(0, 2);
        list.remove(1);
        QCOMPARE(array.at(0).value<PlainItem *>(), plain);
        QCOMPARE(array.at(2).value<PlainItem *>(), derived);
    }

    void firstUseOnSeveralThreads()
    {
        // Models of one item class constructed together on pool threads share the
        // per-class data safely and build the same roles.
        QThreadPool pool;
        pool.setMaxThreadCount(8);
        QVector<QFuture<QString>> futures;
        for (int i = 0; i < 8; ++i) {
            futures << QtConcurrent::run(&pool, []() {
                QString roles;
                for (int round = 0; round < 50; ++round) {
                    QQmlObjectListModel<SharedNotifyItem> list;
                    list.append(new SharedNotifyItem);
                    roles = roleTableText(list.roleNames());
                }
                return roles;
            });
        }
        for (QFuture<QString> &future : futures)
            QCOMPARE(future.result(), QStringLiteral("256:qtObject 257:objectName 258:low 259:high"));
    }
};

QTEST_GUILESS_MAIN(TestQQmlObjectListModel)
#include "tst_qqmlobjectlistmodel.moc"
