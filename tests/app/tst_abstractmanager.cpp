#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/abstractlistmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "elevation/abstractelevationdataprovider.h"
#include "elevation/hgtelevationdataprovider.h"
#include "settings/globalsettings.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

namespace {

// A list manager whose only menu entry is the Close entry.
class ClosableManager : public AbstractListManager
{
public:
    using AbstractListManager::AbstractListManager;
    using AbstractManager::createFieldEditBottomMenus;

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override { addCloseMenuEntry(); }
};

} // namespace

class TestAbstractManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<MenuInfoItemList *>(); }

    void defaults()
    {
        ClosableManager manager;
        QVERIFY(manager.topMenus());
        QVERIFY(manager.bottomMenus());
        QVERIFY(manager.popupMenuEntries());
        QCOMPARE(manager.topMenus()->parent(), &manager);
        QCOMPARE(manager.popupMenuEntries()->parent(), &manager);
        QCOMPARE(manager.windowId(), -1);
        QVERIFY(manager.managerLastSearchTerm().isEmpty());
        QCOMPARE(manager.managerSearchFieldVisible(), false);
    }

    void settersSignalOnlyOnChange()
    {
        ClosableManager manager;
        QSignalSpy window(&manager, &AbstractManager::windowIdChanged);
        QSignalSpy term(&manager, &AbstractManager::managerLastSearchTermChanged);
        QSignalSpy visible(&manager, &AbstractManager::managerSearchFieldVisibleChanged);
        QVERIFY(!manager.set_windowId(-1));
        QVERIFY(manager.set_windowId(4));
        QVERIFY(!manager.set_windowId(4));
        QVERIFY(manager.set_managerLastSearchTerm(QStringLiteral("hut")));
        QVERIFY(!manager.set_managerLastSearchTerm(QStringLiteral("hut")));
        QVERIFY(manager.set_managerSearchFieldVisible(true));
        QVERIFY(!manager.set_managerSearchFieldVisible(true));
        QCOMPARE(window.count(), 1);
        QCOMPARE(window.first().first().toInt(), 4);
        QCOMPARE(term.count(), 1);
        QCOMPARE(visible.count(), 1);
    }

    void closeEntry_data()
    {
        QTest::addColumn<bool>("desktopWindowMode");
        QTest::addColumn<int>("windowId");
        QTest::addColumn<bool>("hasEntry");
        QTest::newRow("main window, multi-window mode") << true << -1 << false;
        QTest::newRow("separate window, multi-window mode") << true << 2 << true;
        QTest::newRow("main window, single-window mode") << false << -1 << true;
    }
    void closeEntry()
    {
        QFETCH(bool, desktopWindowMode);
        QFETCH(int, windowId);
        QFETCH(bool, hasEntry);
        GlobalSettings::instance()->set_desktopWindowMode(desktopWindowMode);
        ClosableManager manager;
        manager.set_windowId(windowId);
        manager.updateMenus();
        QCOMPARE(manager.bottomMenus()->count(), hasEntry ? 1 : 0);
        if (!hasEntry)
            return;
        MenuInfoItem *close = manager.bottomMenus()->at(0);
        QCOMPARE(close->title(), Translator::instance()->strClose());
        QCOMPARE(close->menuItemType(), MenuInfoItem::MT_Button);
        QVERIFY(close->visible());
        QVERIFY(close->icon().isEmpty());

        QSignalSpy closing(&manager, &AbstractManager::requestCurrentSubViewClose);
        close->trigger();
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closing.takeFirst().first().toInt(), windowId);

        // The entry asks with the window id of the moment it is triggered.
        manager.set_windowId(7);
        close->trigger();
        QCOMPARE(closing.takeFirst().first().toInt(), 7);
        QCOMPARE(manager.bottomMenus()->count(), 1);
    }

    void popupMenuClosed()
    {
        ClosableManager manager;
        MenuInfoItemList *popup = manager.popupMenuEntries();
        QAbstractItemModelTester tester(popup);
        QSignalSpy removing(popup, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy count(popup, &QQmlObjectListModelBase::countChanged);

        manager.popupMenuClosed();
        QCOMPARE(removing.count(), 0);
        QCOMPARE(count.count(), 0);

        QList<QPointer<MenuInfoItem>> entries;
        for (const char *title : {"Edit", "Delete", "Share"})
            entries << popup->createItem(QString::fromLatin1(title), QString(), true, MenuInfoItem::MT_Button);
        count.clear();
        manager.popupMenuClosed();
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.first().at(1).toInt(), 0);
        QCOMPARE(removing.first().at(2).toInt(), 2);
        QCOMPARE(count.count(), 1);
        QCOMPARE(popup->count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &entry : entries)
            QVERIFY(entry.isNull());
    }

    void fieldEditBottomMenus_data()
    {
        QTest::addColumn<bool>("cancelable");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("cancels");
        QTest::newRow("close only") << false << 0 << 1 << 0;
        QTest::newRow("close of a cancelable form") << true << 0 << 1 << 0;
        QTest::newRow("cancel") << true << 1 << 0 << 1;
    }
    void fieldEditBottomMenus()
    {
        QFETCH(bool, cancelable);
        QFETCH(int, entry);
        QFETCH(int, saves);
        QFETCH(int, cancels);
        ClosableManager manager;
        GenericFieldList form;
        QSignalSpy saved(&form, &GenericFieldList::save);
        QSignalSpy canceled(&form, &GenericFieldList::cancel);

        QPointer<MenuInfoItemList> menus = manager.createFieldEditBottomMenus(&form, cancelable);
        QVERIFY(menus);
        QCOMPARE(menus->parent(), &manager);
        QCOMPARE(menus->count(), cancelable ? 2 : 1);
        QCOMPARE(menus->at(0)->title(), Translator::instance()->strClose());
        if (cancelable)
            QCOMPARE(menus->at(1)->title(), Translator::instance()->strCancel());

        menus->at(entry)->trigger();
        QCOMPARE(saved.count(), saves);
        QCOMPARE(canceled.count(), cancels);
        QVERIFY(menus);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(menus.isNull());
    }

    void toastDefaultsToThreeSeconds()
    {
        ClosableManager manager;
        QSignalSpy toast(&manager, &AbstractManager::showToast);
        emit manager.showToast(QStringLiteral("Saved"), false);
        QCOMPARE(toast.count(), 1);
        QCOMPARE(toast.first().at(2).toInt(), 3000);
    }

    void handleCloseAsksToCloseTheSubView()
    {
        ClosableManager manager;
        QSignalSpy closing(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.handleClose(5);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closing.first().first().toInt(), 5);
    }

    // Any manager relays the requests of the managers registered with it, so a registered
    // manager reaches QML through a chain of relays without knowing the application manager.
    void registeredManagersRelayThroughAnyManager()
    {
        ClosableManager root;
        ClosableManager middle;
        ClosableManager leaf;
        root.registerManager(&middle);
        middle.registerManager(&leaf);
        root.registerManager(nullptr);
        QSignalSpy messages(&root, &AbstractManager::showMessageDialog);
        QSignalSpy toasts(&root, &AbstractManager::showToast);
        QSignalSpy closes(&root, &AbstractManager::requestCurrentSubViewClose);
        QSignalSpy urls(&leaf, &AbstractManager::urlReceived);

        emit leaf.showMessageDialog(QStringLiteral("Title"), QStringLiteral("Text"));
        emit leaf.showToast(QStringLiteral("Saved"), true, 1500);
        leaf.handleClose(2);
        emit root.urlReceived(QUrl(QStringLiteral("file:///tmp/x.gpx")));

        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first(), QVariantList({QStringLiteral("Title"), QStringLiteral("Text")}));
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first(), QVariantList({QStringLiteral("Saved"), true, 1500}));
        QCOMPARE(closes.count(), 1);
        QCOMPARE(closes.first().first().toInt(), 2);
        QCOMPARE(urls.count(), 1);
        QCOMPARE(urls.first().first().toUrl(), QUrl(QStringLiteral("file:///tmp/x.gpx")));
    }

    // The default provider reads HGT files; it belongs to the manager, keeps the silent mode
    // it is given and relays its dialog requests only when asked to.
    void elevationProvider_data()
    {
        QTest::addColumn<bool>("connectDialogs");
        QTest::addColumn<bool>("silentMode");
        QTest::newRow("relayed, silent") << true << true;
        QTest::newRow("relayed, not silent") << true << false;
        QTest::newRow("not relayed") << false << false;
    }

    void elevationProvider()
    {
        QFETCH(bool, connectDialogs);
        QFETCH(bool, silentMode);
        ClosableManager manager;
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        AbstractElevationDataProvider *provider = manager.createElevationDataProvider(connectDialogs, silentMode);
        QVERIFY(qobject_cast<HgtElevationDataProvider *>(provider));
        QCOMPARE(provider->parent(), &manager);
        QCOMPARE(provider->silentMode(), silentMode);
        emit provider->showMessageDialog(QStringLiteral("Title"), QStringLiteral("Text"));
        QCOMPARE(messages.count(), connectDialogs ? 1 : 0);
    }

    // A factory that makes nothing: the manager gets no provider and owns nothing new.
    void elevationProviderWithoutProvider()
    {
        const auto previous = AbstractElevationDataProvider::setFactory([](QObject *) { return nullptr; });
        ClosableManager manager;
        const int children = manager.children().size();
        QCOMPARE(manager.createElevationDataProvider(true, true), nullptr);
        QCOMPARE(manager.children().size(), children);
        AbstractElevationDataProvider::setFactory(previous);
    }
};

QTEST_GUILESS_MAIN(TestAbstractManager)
#include "tst_abstractmanager.moc"
