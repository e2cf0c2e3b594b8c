// The menus of overlay items and overlays on the map page on the virtual display: a long press
// on a bookmark of the main map opens its pop-up, a right click on a POI too, whose Details
// entry opens the details dialog with plain-text rows, and the overlay page's properties
// button opens the properties form as a page, which renames the overlay.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "../mapsforge/poi/poitestfiles.h"
#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"

namespace {

const QGeoCoordinate CAFE(47.5, 11.25);

} // namespace

class TestOverlayMenusQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_overlays = m_session.manager()->overlayManager();
        QVERIFY(m_overlays);
        m_window = qobject_cast<QQuickWindow *>(m_session.engine().rootObjects().first());
        QVERIFY(m_window);

        m_bookmarks = m_overlays->createBookmarkOverlay(QStringLiteral("Summer tours"));
        TrackWaypoint hut(QGeoCoordinate(CAFE.latitude() - 0.0006, CAFE.longitude() - 0.0008));
        hut.update_name(QStringLiteral("Hut"));
        QVERIFY(DatabaseManager::instance()->saveOverlayWaypoint(&hut, m_bookmarks->dbRowId()));
        m_overlays->loadOverlay(m_bookmarks);

        const QString file = m_dir.filePath(QStringLiteral("valley.poi"));
        QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql")));
        QSignalSpy imported(m_overlays, &OverlayManager::overlayImported);
        m_overlays->importOverlayAsync(file, true);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, 20000);

        m_map = m_page->findChild<QQuickItem *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        m_map->setProperty("center", QVariant::fromValue(CAFE));
        m_map->setProperty("zoomLevel", 16);
        QTRY_VERIFY_WITH_TIMEOUT(marker(QStringLiteral("Hut")) && marker(QStringLiteral("Cafe Central")), 20000);
        // The progress dialog and the toast of the import close by themselves.
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("progressDialog")), 20000);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // A long press on a bookmark opens its menu: Details, Move map here, Navigate here.
    void longPressOnABookmark()
    {
        const QPoint point = mainpagetest::markerCentre(marker(QStringLiteral("Hut")));
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, point);
        QTRY_VERIFY_WITH_TIMEOUT(itemMenu()->property("visible").toBool(), 15000);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, point);
        // The menu opens where the item was pressed.
        auto *frame = itemMenu()->property("background").value<QQuickItem *>();
        QVERIFY(frame);
        const QPointF corner = frame->mapToScene(QPointF(0, 0));
        QVERIFY2(qAbs(corner.x() - point.x()) <= 2 && qAbs(corner.y() - point.y()) <= 2,
                 qPrintable(QStringLiteral("menu at %1,%2, press at %3,%4")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(point.x())
                                .arg(point.y())));
        Translator *t = Translator::instance();
        QCOMPARE(menuTitles(), (QStringList{t->strDetails(), t->strMoveMapHere(), t->strNavigateHere()}));
        m_session.saveScreenshot(QStringLiteral("bookmark-menu.png"));

        QVERIFY(QMetaObject::invokeMethod(itemMenu(), "close"));
        TRY_COMPARE(m_overlays->mapPopupMenuEntries()->count(), 0);
    }

    // A right click on a POI opens its menu; Details opens the read-only details dialog, whose
    // rows show their values as plain text; OK closes it.
    void detailsOfAPoi()
    {
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier,
                          mainpagetest::markerCentre(marker(QStringLiteral("Cafe Central"))));
        QTRY_VERIFY_WITH_TIMEOUT(itemMenu()->property("visible").toBool(), 15000);
        Translator *t = Translator::instance();
        QCOMPARE(menuTitles(),
                 (QStringList{t->strDetails(), t->strMoveMapHere(), t->strAddAsBookmark(), t->strNavigateHere()}));
        const QList<QQuickItem *> entries = menuButtons();
        QCOMPARE(entries.size(), 4);
        QVERIFY(QMetaObject::invokeMethod(entries.first(), "clicked"));
        TRY_VERIFY(!itemMenu()->property("visible").toBool());

        QPointer<QObject> dialog;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("fieldEditDialog"))), 15000);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Cafe Central"));
        auto *fields = dialog->property("fields").value<GenericFieldList *>();
        QVERIFY(fields);
        QVERIFY(fields->count() >= 4);
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        const auto isFooter = [](QQuickItem *item) { return item->objectName() == QLatin1String("footer"); };
        TRY_VERIFY(!itemsBelow(content, isFooter).isEmpty());
        for (QQuickItem *footer : itemsBelow(content, isFooter))
            QCOMPARE(footer->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(dialog->findChild<QQuickItem *>(QStringLiteral("cancelButton"))->isVisible(), false);
        m_session.saveScreenshot(QStringLiteral("poi-details.png"));

        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QQuickItem *>(QStringLiteral("okButton")), "clicked"));
        TRY_VERIFY(dialog.isNull() || !dialog->property("visible").toBool());
    }

    // The properties button of an overlay row opens the form page; the new name is the
    // overlay's at once and stored with Close.
    void propertiesFromTheOverlayPage()
    {
        emit m_session.manager()->showManageOverlays();
        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("overlayPage"));
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("overlayView"));
        TRY_COMPARE(view->property("count").toInt(), m_overlays->overlaysSource()->count());
        QQuickItem *row = rowNamed(view, m_bookmarks->name());
        QVERIFY(row);
        auto *button = row->findChild<QQuickItem *>(QStringLiteral("overlayPropertiesButton"));
        QVERIFY(button);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));

        QPointer<QQuickItem> form = mainpagetest::currentPage(m_session.engine());
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("fieldEditPage"));
        QCOMPARE(form->property("title").toString(), Translator::instance()->strEditMetadata());
        auto *fields = form->property("fields").value<GenericFieldList *>();
        QCOMPARE(fields->count(), 4);
        qobject_cast<TextInputField *>(fields->at(0))->set_text(QStringLiteral("Winter tours"));
        QCOMPARE(m_bookmarks->name(), QStringLiteral("Winter tours"));
        m_session.saveScreenshot(QStringLiteral("overlay-properties.png"));
        auto *bottom = form->property("bottomMenus").value<MenuInfoItemList *>();
        QCOMPARE(bottom->count(), 2);
        QCOMPARE(bottom->at(0)->title(), Translator::instance()->strClose());
        bottom->at(0)->trigger();
        TRY_VERIFY(form.isNull());
        QCOMPARE(mainpagetest::currentPage(m_session.engine()), page.data());
        TRY_VERIFY(rowNamed(view, QStringLiteral("Winter tours")));

        const QList<AbstractOverlay *> stored = DatabaseManager::instance()->loadOverlays();
        QString storedName;
        for (AbstractOverlay *overlay : stored) {
            if (overlay->dbRowId() == m_bookmarks->dbRowId())
                storedName = overlay->name();
        }
        qDeleteAll(stored);
        QCOMPARE(storedName, QStringLiteral("Winter tours"));

        auto *back = page->findChild<QQuickItem *>(QStringLiteral("overlayBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            m_overlays->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
    }

private:
    // The overlay page's row of the overlay with that name; null without one.
    static QQuickItem *rowNamed(QQuickItem *view, const QString &name)
    {
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("overlayRow"))) {
            if (row->findChild<QQuickItem *>(QStringLiteral("overlayName"))->property("text").toString() == name)
                return row;
        }
        return nullptr;
    }

    QQuickItem *marker(const QString &name) const
    {
        return mainpagetest::mapMarker(m_map, QStringLiteral("overlayItem"), name);
    }

    QObject *itemMenu() const { return m_page->findChild<QObject *>(QStringLiteral("overlayItemMenu")); }

    QObject *openPopup(const QString &name) const { return mainpagetest::openPopup(m_page, name); }

    // The visible items below root (delegates included) that match.
    static QList<QQuickItem *> itemsBelow(QQuickItem *root, const std::function<bool(QQuickItem *)> &matches)
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item || !item->isVisible())
                continue;
            if (matches(item))
                found << item;
            pending << item->childItems();
        }
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return found;
    }

    // The entries the item menu draws, top to bottom.
    QList<QQuickItem *> menuButtons() const
    {
        return itemsBelow(itemMenu()->property("contentItem").value<QQuickItem *>(),
                          [](QQuickItem *item) { return item->property("entry").value<MenuInfoItem *>() != nullptr; });
    }

    QStringList menuTitles() const
    {
        QStringList result;
        MenuInfoItemList *entries = m_overlays->mapPopupMenuEntries();
        for (int i = 0; i < entries->count(); ++i)
            result << entries->at(i)->title();
        return result;
    }

    QTemporaryDir m_dir;
    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    QQuickItem *m_map = nullptr;
    QQuickWindow *m_window = nullptr;
    OverlayManager *m_overlays = nullptr;
    BookmarkOverlay *m_bookmarks = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestOverlayMenusQml)

#include "tst_overlaymenusqml.moc"
