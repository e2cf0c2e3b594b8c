// The category page on the virtual display, opened through the application manager's
// showManageCategories: the rows of the track categories, the search field narrowing them,
// the pop-up menu of a row and leaving the page.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/trackmanager.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/translator.h"

class TestCategoryPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        m_categories = m_manager->trackManager()->trackCategoryManager();
        QCOMPARE(m_categories->sourceCategories()->count(), 32);
        QCOMPARE(m_manager->waypointCategoryManager()->sourceCategories()->count(), 13);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // The request of the track category manager opens its page with all rows, sorted by name.
    void pageListsTheCategories()
    {
        QPointer<QQuickItem> page = openPage(m_categories);
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), Translator::instance()->strManageTrackCategories());
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("categoryView"));
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("count").toInt(), 32, 30000);
        const QStringList shown = shownNames(view);
        QVERIFY2(shown.size() >= 5, qPrintable(shown.join(',')));
        QCOMPARE(shown.mid(0, 3), QStringList({"Backpacking", "Boating", "Canyoning"}));
        QVERIFY(!page->findChild<QQuickItem *>(QStringLiteral("categorySearch"))->isVisible());
        closePage(page);
    }

    // The search entry shows the field; its text narrows the rows, and leaving the page
    // gives the manager's view all its rows back.
    void searchNarrowsTheRows()
    {
        QPointer<QQuickItem> page = openPage(m_categories);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("categoryView"));
        auto *search = page->findChild<QQuickItem *>(QStringLiteral("categorySearch"));
        QVERIFY(view && search);
        m_categories->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("sno"));
        TRY_COMPARE(view->property("count").toInt(), 3);
        QCOMPARE(shownNames(view), QStringList({"Snowboarding", "Snowmobiling", "Snowshoeing"}));
        search->setProperty("text", QStringLiteral("SKIING"));
        TRY_COMPARE(view->property("count").toInt(), 1);
        m_categories->topMenus()->at(0)->trigger();
        TRY_COMPARE(view->property("count").toInt(), 32);
        m_categories->topMenus()->at(0)->trigger();
        TRY_COMPARE(view->property("count").toInt(), 1);
        closePage(page);
        QCOMPARE(m_categories->categoryList()->searchPattern(), QString());
        QCOMPARE(m_categories->categoryList()->rowCount(), 32);
        m_categories->set_managerSearchFieldVisible(false);
    }

    // A click on a row opens its pop-up menu; Clone adds a row to the page.
    void popupOfARow()
    {
        QPointer<QQuickItem> page = openPage(m_categories);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("categoryView"));
        TRY_COMPARE(view->property("count").toInt(), 32);
        QQuickItem *row = rowNamed(view, QStringLiteral("Boating"));
        QVERIFY(row);
        QVERIFY(QMetaObject::invokeMethod(row, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("categoryEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        Translator *t = Translator::instance();
        QStringList titles;
        QQuickItem *clone = nullptr;
        for (QQuickItem *entry : menuEntries(menu)) {
            QList<QQuickItem *> title;
            collect(entry, QStringLiteral("categoryPopupEntryTitle"), &title);
            titles << (title.isEmpty() ? QString() : title.first()->property("text").toString());
            if (titles.last() == t->strClone())
                clone = entry;
        }
        QCOMPARE(titles, QStringList({t->strSetAsDefault(), t->strDelete(), t->strEdit(), t->strClone()}));
        QVERIFY(QMetaObject::invokeMethod(clone, "clicked"));
        TRY_VERIFY(!menu->property("opened").toBool());
        TRY_COMPARE(view->property("count").toInt(), 33);
        TRY_COMPARE(m_categories->popupMenuEntries()->count(), 0);
        TRY_VERIFY(rowNamed(view, QStringLiteral("Boating (2)")));

        // The default row carries its mark and offers only Edit and Clone.
        QQuickItem *defaultRow = rowNamed(view, QStringLiteral("Default"));
        if (!defaultRow) {
            QMetaObject::invokeMethod(view, "positionViewAtEnd");
            TRY_VERIFY((defaultRow = rowNamed(view, QStringLiteral("Default"))) != nullptr);
        }
        QVERIFY(defaultRow->findChild<QQuickItem *>(QStringLiteral("categoryDefaultMark"))->isVisible());
        QVERIFY(QMetaObject::invokeMethod(defaultRow, "clicked"));
        TRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(m_categories->popupMenuEntries()->count(), 2);
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(m_categories->popupMenuEntries()->count(), 0);
        closePage(page);
    }

    // The waypoint page shows the marker icons and its own title.
    void waypointPage()
    {
        QPointer<QQuickItem> page = openPage(m_manager->waypointCategoryManager());
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), Translator::instance()->strManageWaypointCategories());
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("categoryView"));
        TRY_COMPARE(view->property("count").toInt(), 13);
        QCOMPARE(shownNames(view).mid(0, 2), QStringList({"Camp ground", "Default"}));
        closePage(page);
    }

private:
    QPointer<QQuickItem> openPage(CategoryManager *manager)
    {
        QSignalSpy shown(m_manager, &AppManager::showManageCategories);
        emit manager->requestShowCategoryManager(manager);
        if (shown.count() != 1)
            return nullptr;
        QQuickItem *page = currentPage();
        if (!page || page->objectName() != QLatin1String("categoryPage"))
            return nullptr;
        return page;
    }

    // Leaves the page by its back button (the main window of the desktop has no Close entry)
    // or by the manager's Close entry.
    void closePage(QPointer<QQuickItem> page)
    {
        QVERIFY(page);
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("categoryBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            page->property("manager").value<CategoryManager *>()->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page);
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    // The rows the list view has made, top to bottom.
    static QList<QQuickItem *> rows(QQuickItem *view)
    {
        return mainpagetest::listRows(view, QStringLiteral("categoryRow"));
    }

    static QStringList shownNames(QQuickItem *view)
    {
        QStringList names;
        for (QQuickItem *row : rows(view))
            names << row->findChild<QQuickItem *>(QStringLiteral("categoryName"))->property("text").toString();
        return names;
    }

    static QQuickItem *rowNamed(QQuickItem *view, const QString &name)
    {
        for (QQuickItem *row : rows(view)) {
            if (row->findChild<QQuickItem *>(QStringLiteral("categoryName"))->property("text").toString() == name)
                return row;
        }
        return nullptr;
    }

    // The visible items of that name in the visual tree below root.
    static void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> *found)
    {
        if (!root)
            return;
        for (QQuickItem *item : root->childItems()) {
            if (item->objectName() == name && item->isVisible())
                found->append(item);
            collect(item, name, found);
        }
    }

    static QList<QQuickItem *> menuEntries(QObject *menu)
    {
        QList<QQuickItem *> entries;
        collect(menu->property("contentItem").value<QQuickItem *>(), QStringLiteral("categoryPopupEntry"), &entries);
        std::sort(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return entries;
    }

    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    AppManager *m_manager = nullptr;
    CategoryManager *m_categories = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestCategoryPageQml)

#include "tst_categorypageqml.moc"
