// The category page of a POI overlay on the map page on the virtual display: opened from the
// overlay page's categories button with the file's category tree; unchecking a category (and
// its parent, which covers it) and closing hides its points on the map after the reload; an
// icon chosen for a category draws its points with that icon.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "mapsforge/poi/poitestfiles.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/waypointcategory.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/mapsforgepoicategory.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/overlaymanager.h"

class TestPoiCategoryPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GlobalSettings::instance()->set_clusterOverlays(false);
        QVERIFY(m_session.start());
        m_manager = m_session.manager();
        m_overlays = m_manager->overlayManager();
        QVERIFY(m_overlays);
        m_map = m_session.page()->findChild<QQuickItem *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        m_map->setProperty("center", QVariant::fromValue(QGeoCoordinate(47.5, 11.5)));
        m_map->setProperty("zoomLevel", 10);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void uncheckingACategoryHidesItsPoints()
    {
        const QString file = m_dir.filePath(QStringLiteral("valley.poi"));
        QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql")));
        QSignalSpy imported(m_overlays, &OverlayManager::overlayImported);
        AppManager::importLocalFile(file);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, 15000);
        auto *overlay = qobject_cast<MapsforgePoiOverlay *>(imported.first().at(0).value<AbstractOverlay *>());
        QVERIFY(overlay);
        TRY_COMPARE(overlay->loadedInMapType(), AbstractOverlay::LT_Loaded);
        m_overlays->triggerOverlayReload();
        // POI 1 (Cafe only) is among them.
        QTRY_VERIFY_WITH_TIMEOUT(shownNames().contains(QStringLiteral("Cafe Central")), 20000);
        const int before = shownNames().size();
        // The progress dialog and the toast of the import close by themselves.
        QTRY_VERIFY_WITH_TIMEOUT(currentPage() == m_session.page(), 20000);

        emit m_manager->showManageOverlays();
        QPointer<QQuickItem> overlayPage = currentPage();
        QVERIFY(overlayPage);
        auto *overlayView = overlayPage->findChild<QQuickItem *>(QStringLiteral("overlayView"));
        TRY_COMPARE(overlayView->property("count").toInt(), m_overlays->overlaysSource()->count());
        QQuickItem *button = nullptr;
        for (QQuickItem *row : mainpagetest::listRows(overlayView, QStringLiteral("overlayRow"))) {
            auto *candidate = row->findChild<QQuickItem *>(QStringLiteral("overlayCategoriesButton"));
            if (row->findChild<QQuickItem *>(QStringLiteral("overlayName"))->property("text").toString()
                == overlay->name())
                button = candidate;
            else if (candidate)
                QVERIFY(!candidate->isVisible());
        }
        QVERIFY(button && button->isVisible());
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));

        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("mapsforgePoiCategoryPage"));
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("poiCategoryView"));
        TRY_COMPARE(view->property("count").toInt(), 9);
        auto *manager = page->property("manager").value<AbstractManager *>();
        QVERIFY(manager);
        QCOMPARE(manager->topMenus()->at(1)->title(), Translator::instance()->strSelectAll());
        manager->topMenus()->at(1)->trigger();
        // A checked category covers its whole subtree: Cafe's points go once Food goes too.
        for (const QString &name : {QStringLiteral("Food"), QStringLiteral("Cafe")}) {
            QQuickItem *row = rowNamed(view, name);
            QVERIFY(row);
            auto *category = row->property("category").value<MapsforgePoiCategory *>();
            QVERIFY(category && category->checked());
            QCOMPARE(category->depth(), name == QLatin1String("Cafe") ? 1 : 0);
            auto *check = row->findChild<QQuickItem *>(QStringLiteral("poiCategoryCheck"));
            QVERIFY(check && check->property("checked").toBool());
            QVERIFY(QMetaObject::invokeMethod(check, "toggle"));
            QVERIFY(QMetaObject::invokeMethod(check, "toggled"));
            QVERIFY(!category->checked());
        }

        // Bakery's points get the icon of the Supermarket waypoint category.
        WaypointCategoryManager *waypointCategories = m_manager->waypointCategoryManager();
        WaypointCategory *supermarket = nullptr;
        for (int i = 0; i < waypointCategories->sourceCategories()->count(); ++i) {
            auto *candidate = qobject_cast<WaypointCategory *>(waypointCategories->sourceCategories()->at(i));
            if (candidate && candidate->iconFile().contains(QLatin1String("supermarket")))
                supermarket = candidate;
        }
        QVERIFY(supermarket);
        QQuickItem *bakeryRow = rowNamed(view, QStringLiteral("Bakery"));
        QVERIFY(bakeryRow);
        auto *bakery = bakeryRow->property("category").value<MapsforgePoiCategory *>();
        QVERIFY(QMetaObject::invokeMethod(bakeryRow->findChild<QQuickItem *>(QStringLiteral("poiCategoryIconButton")),
                                          "clicked"));
        QPointer<QQuickItem> form = currentPage();
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("fieldEditPage"));
        auto *fields = form->property("fields").value<GenericFieldList *>();
        QVERIFY(fields && fields->count() == 1);
        auto *field = qobject_cast<ComboboxButtonField *>(fields->at(0));
        QVERIFY(field);
        field->set_currentIndex(waypointCategories->categoryList()->indexOf(supermarket));
        QCOMPARE(bakery->icon_cat_id(), supermarket->dbRowId());
        form->property("bottomMenus").value<MenuInfoItemList *>()->at(0)->trigger();
        TRY_VERIFY(form.isNull());
        TRY_COMPARE(currentPage(), page.data());
        TRY_VERIFY(bakeryRow->property("iconFile").toString().contains(QLatin1String("supermarket")));
        saveScreenshot(page, QStringLiteral("poi-categories.png"));

        manager->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(overlay->overlayCategoryIds().size(), 7);
        QVERIFY(!overlay->overlayCategoryIds().contains(1));
        QVERIFY(!overlay->overlayCategoryIds().contains(3));
        QTRY_VERIFY_WITH_TIMEOUT(!shownNames().isEmpty(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames().size(), before - 1, 20000);
        QVERIFY(!shownNames().contains(QStringLiteral("Cafe Central")));
        QTRY_VERIFY_WITH_TIMEOUT(iconOf(QStringLiteral("Old Bakery")).contains(QLatin1String("supermarket")), 20000);
        saveScreenshot(m_map, QStringLiteral("poi-categories-map.png"));
        QVERIFY(QMetaObject::invokeMethod(overlayPage, "closeRequested"));
        TRY_VERIFY(overlayPage.isNull());
    }

    // The search page's request for a file that cannot be read: the page says so, lists
    // nothing, and leaving it keeps the stored choice. Escape leaves it as Close does.
    void unreadableFileSaysSo()
    {
        auto *overlay = new MapsforgePoiOverlay();
        overlay->loadFromMap(
            {{"filename", m_dir.filePath(QStringLiteral("unmounted/gone.poi"))}, {"mf_s_cat_ids", QVariantList{3}}});
        m_overlays->overlaysSource()->append(overlay);
        emit m_overlays->showMapsforgeCategoryEditor(overlay, true, QGeoCoordinate(47.5, 11.5));
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("mapsforgePoiCategoryPage"));
        QVERIFY(page->property("forSearching").toBool());
        auto *message = page->findChild<QQuickItem *>(QStringLiteral("poiCategoryNotReadable"));
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->property("text").toString(),
                 Translator::instance()->strPoiFileNotReadable().arg(overlay->filename()));
        QCOMPARE(page->findChild<QQuickItem *>(QStringLiteral("poiCategoryView"))->property("count").toInt(), 0);
        saveScreenshot(page, QStringLiteral("poi-categories-unreadable.png"));
        QVERIFY(QMetaObject::invokeMethod(page, "closeByKeyboard"));
        TRY_VERIFY(page.isNull());
        QCOMPARE(overlay->searchCategoryIds(), QSet<int>{3});
    }

private:
    static QQuickItem *rowNamed(QQuickItem *view, const QString &name)
    {
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("poiCategoryRow"))) {
            if (row->findChild<QQuickItem *>(QStringLiteral("poiCategoryName"))->property("text").toString() == name)
                return row;
        }
        return nullptr;
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    // The names of the overlay items drawn on the main map.
    QStringList shownNames() const
    {
        QStringList names;
        for (QQuickItem *marker : mainpagetest::childItemsNamed(m_map, QStringLiteral("overlayItem"))) {
            if (auto *item = marker->property("item").value<AbstractWaypoint *>())
                names << item->name();
        }
        return names;
    }

    // The icon source of the marker of the overlay item of that name, "" when none is shown.
    QString iconOf(const QString &name) const
    {
        for (QQuickItem *marker : mainpagetest::childItemsNamed(m_map, QStringLiteral("overlayItem"))) {
            auto *item = marker->property("item").value<AbstractWaypoint *>();
            auto *icon = marker->property("sourceItem").value<QQuickItem *>();
            if (item && icon && item->name() == name)
                return icon->property("source").toUrl().toString();
        }
        return QString();
    }

    void saveScreenshot(QQuickItem *page, const QString &name)
    {
        const QString dir = qEnvironmentVariable("VD_SCREENSHOT_DIR");
        if (!dir.isEmpty() && page->window())
            page->window()->grabWindow().save(dir + QLatin1Char('/') + name);
    }

    QTemporaryDir m_dir;
    mainpagetest::MainPageSession m_session;
    QQuickItem *m_map = nullptr;
    AppManager *m_manager = nullptr;
    OverlayManager *m_overlays = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestPoiCategoryPageQml)

#include "tst_poicategorypageqml.moc"
