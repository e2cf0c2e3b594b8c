#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"

class TestMenuInfoItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<MenuInfoItemList *>(); }

    void freshEntry()
    {
        MenuInfoItem item;
        QCOMPARE(item.visible(), false);
        QCOMPARE(item.menuItemType(), MenuInfoItem::MT_Icon);
        QCOMPARE(item.checked(), false);
        QCOMPARE(item.widthScale(), 1.0);
        QVERIFY(item.title().isEmpty());
        QVERIFY(item.icon().isEmpty());
        QVERIFY(item.section().isEmpty());
        QVERIFY(item.subMenus());
        QCOMPARE(item.subMenus()->count(), 0);
        QCOMPARE(item.subMenus()->parent(), &item);
    }

    // Each row sets one property twice: first to the value given (which may equal the
    // initial one), then again to the same value.
    void updateSlots_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changes");

        QTest::newRow("visible true") << QByteArray("visible") << QVariant(true) << true;
        QTest::newRow("visible false") << QByteArray("visible") << QVariant(false) << false;
        QTest::newRow("title") << QByteArray("title") << QVariant(QStringLiteral("Close")) << true;
        QTest::newRow("title empty") << QByteArray("title") << QVariant(QString()) << false;
        QTest::newRow("icon") << QByteArray("icon") << QVariant(QStringLiteral("\uf00d")) << true;
        QTest::newRow("menuItemType button")
            << QByteArray("menuItemType") << QVariant::fromValue(MenuInfoItem::MT_Button) << true;
        QTest::newRow("menuItemType icon")
            << QByteArray("menuItemType") << QVariant::fromValue(MenuInfoItem::MT_Icon) << false;
        QTest::newRow("checked true") << QByteArray("checked") << QVariant(true) << true;
        QTest::newRow("checked false") << QByteArray("checked") << QVariant(false) << false;
        QTest::newRow("widthScale 1.5") << QByteArray("widthScale") << QVariant(1.5) << true;
        QTest::newRow("widthScale 1.0") << QByteArray("widthScale") << QVariant(1.0) << false;
        QTest::newRow("section") << QByteArray("section") << QVariant(QStringLiteral("Tracks")) << true;
    }

    void updateSlots()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(bool, changes);

        MenuInfoItem item;
        const QMetaProperty meta = item.metaObject()->property(item.metaObject()->indexOfProperty(property));
        QVERIFY(meta.isValid());
        QVERIFY(!meta.isWritable());
        QSignalSpy spy(&item, meta.notifySignal());
        const QByteArray slot = "update_" + property;

        auto call = [&](bool *result) {
            const QMetaMethod method = item.metaObject()->method(item.metaObject()->indexOfMethod(
                QMetaObject::normalizedSignature((slot + '(' + meta.typeName() + ')').constData())));
            QVERIFY2(method.isValid(), slot.constData());
            QGenericArgument argument(meta.typeName(), value.constData());
            QVERIFY(method.invoke(&item, Qt::DirectConnection, Q_RETURN_ARG(bool, *result), argument));
        };

        bool result = !changes;
        call(&result);
        QCOMPARE(result, changes);
        QCOMPARE(spy.count(), changes ? 1 : 0);
        if (changes) {
            QCOMPARE(spy.at(0).at(0), value);
            QCOMPARE(item.property(property), value);
        }
        call(&result);
        QCOMPARE(result, false);
        QCOMPARE(spy.count(), changes ? 1 : 0);
    }

    void widthScaleSignal()
    {
        MenuInfoItem item;
        QSignalSpy spy(&item, &MenuInfoItem::widthScaleChanged);
        QVERIFY(!item.update_widthScale(1.0));
        QCOMPARE(spy.count(), 0);
        QVERIFY(item.update_widthScale(1.5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDouble(), 1.5);
    }

    void replacedSubMenusStayOwned()
    {
        auto item = std::make_unique<MenuInfoItem>();
        QPointer<MenuInfoItemList> previous = item->subMenus();
        MenuInfoItemList other;
        QSignalSpy spy(item.get(), &MenuInfoItem::subMenusChanged);
        QVERIFY(item->update_subMenus(&other));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<MenuInfoItemList *>(), &other);
        QVERIFY(!item->update_subMenus(&other));
        QCOMPARE(spy.count(), 1);
        QVERIFY(previous);
        QCOMPARE(previous->parent(), item.get());
        QCOMPARE(other.parent(), nullptr);
        item.reset();
        QVERIFY(previous.isNull());
    }

    void triggerEmitsTriggered()
    {
        MenuInfoItem lonely;
        lonely.trigger();

        MenuInfoItem item;
        QSignalSpy spy(&item, &MenuInfoItem::triggered);
        QSignalSpy visible(&item, &MenuInfoItem::visibleChanged);
        item.trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(visible.count(), 0);
    }

    void updateCheckedFollowsAState()
    {
        MenuInfoItem source;
        MenuInfoItem follower;
        connect(&source, &MenuInfoItem::visibleChanged, &follower, &MenuInfoItem::update_checked);
        source.update_visible(true);
        QCOMPARE(follower.checked(), true);
    }

    void createItemAppendsInOrder_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<bool>>("visibles");

        QTest::newRow("one") << QStringList{QStringLiteral("Close")} << QList<bool>{true};
        QTest::newRow("hidden counts") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                       << QList<bool>{false, true};
        QTest::newRow("three") << QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}
                               << QList<bool>{true, true, false};
    }

    void createItemAppendsInOrder()
    {
        QFETCH(QStringList, titles);
        QFETCH(QList<bool>, visibles);

        MenuInfoItemList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy counted(&list, &QQmlObjectListModelBase::countChanged);

        for (int i = 0; i < titles.size(); ++i) {
            const auto type = i % 2 ? MenuInfoItem::MT_Button : MenuInfoItem::MT_Icon;
            MenuInfoItem *item = list.createItem(titles.at(i), QString(QChar(0xf000 + i)), visibles.at(i), type);
            QVERIFY(item);
            QCOMPARE(item->parent(), &list);
            QCOMPARE(inserted.count(), i + 1);
            QCOMPARE(inserted.last().at(1).toInt(), i);
            QCOMPARE(inserted.last().at(2).toInt(), i);
            QCOMPARE(counted.count(), i + 1);
            QCOMPARE(list.count(), i + 1);
        }
        for (int i = 0; i < titles.size(); ++i) {
            const MenuInfoItem *item = list.at(i);
            QCOMPARE(item->title(), titles.at(i));
            QCOMPARE(item->icon(), QString(QChar(0xf000 + i)));
            QCOMPARE(item->visible(), visibles.at(i));
            QCOMPARE(item->menuItemType(), i % 2 ? MenuInfoItem::MT_Button : MenuInfoItem::MT_Icon);
        }
    }

    void rowRefreshesAfterUpdate()
    {
        MenuInfoItemList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.createItem(QStringLiteral("A"), QString(), true, MenuInfoItem::MT_Icon);
        MenuInfoItem *second = list.createItem(QStringLiteral("B"), QString(), true, MenuInfoItem::MT_Icon);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        QVERIFY(second->update_checked(true));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        const int checkedRole = list.roleForName("checked");
        QVERIFY(checkedRole > Qt::UserRole);
        QCOMPARE(list.data(list.index(1), checkedRole).toBool(), true);
    }

    void rolesFollowDeclarationOrder()
    {
        MenuInfoItemList list;
        const QHash<int, QByteArray> roles = list.roleNames();
        const QList<QByteArray> expected{"qtObject", "objectName",   "subMenus", "visible",    "title",
                                         "icon",     "menuItemType", "checked",  "widthScale", "section"};
        QCOMPARE(roles.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(roles.value(Qt::UserRole + i), expected.at(i));
    }

    void deletingTheListDeletesEntriesAndSubEntries()
    {
        auto list = std::make_unique<MenuInfoItemList>();
        QPointer<MenuInfoItem> entry =
            list->createItem(QStringLiteral("Tracks"), QString(), true, MenuInfoItem::MT_Icon);
        QPointer<MenuInfoItemList> subMenus = entry->subMenus();
        QPointer<MenuInfoItem> subEntry =
            subMenus->createItem(QStringLiteral("Import"), QString(), true, MenuInfoItem::MT_Button);
        QCOMPARE(subEntry->parent(), subMenus.data());
        list.reset();
        QVERIFY(entry.isNull());
        QVERIFY(subMenus.isNull());
        QVERIFY(subEntry.isNull());
    }
};

QTEST_GUILESS_MAIN(TestMenuInfoItem)
#include "tst_menuinfoitem.moc"
