// The styles page on the virtual display, opened from the map page's Styles menu: it lists the
// imported render-theme styles with their theme files, its search field narrows the list, a
// row's pop-up menu makes that style the main layer's, which the row then marks, and the edit
// entry opens the style edit form.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "maps/mapmanager.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "maps/sortedmapstyleobjectlist.h"
#include "maps/stylemanager.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "settings/globalsettings.h"
#include "stylemenuthemes.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

class TestStyleListPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<QList<MapStyleObject *>>();
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        GlobalSettings::instance()->set_preferedLanguage(QStringLiteral("en"));
        QVERIFY(m_session.start());
        m_styles = m_session.manager()->mapManager()->styleManager();
        QVERIFY(m_styles);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void manageStylesOpensThePage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QSignalSpy imports(m_styles, &StyleManager::styleImportFinished);
        for (const char *name : {"Outdoor.xml", "Winter.xml", "Cycling.xml"}) {
            const QString theme = stylemenuthemes::write(folder.path(), name, stylemenuthemes::menuTheme());
            QVERIFY(!theme.isEmpty());
            m_styles->importStyleAsync(theme, MapManager::L_NoLayer);
        }
        QTRY_COMPARE_WITH_TIMEOUT(imports.count(), 3, 20000);

        Translator *t = Translator::instance();
        MenuInfoItem *manage = mainpagetest::menuEntry(m_session.manager(), t->strStyles(), t->strManageStyles());
        QVERIFY(manage);
        manage->trigger();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("styleListPage"));
        QCOMPARE(page->findChild<QQuickItem *>(QStringLiteral("stylePageTitle"))->property("text").toString(),
                 t->strManageStyles());
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("styleView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QStringList names;
        QStringList files;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("styleRow"))) {
            names << text(row, "styleName");
            files << text(row, "styleFile");
            QCOMPARE(text(row, "styleShownMark"), QString());
        }
        names.sort();
        files.sort();
        QCOMPARE(names, (QStringList{"Cycling", "Outdoor", "Winter"}));
        QCOMPARE(files, (QStringList{"Cycling.xml", "Outdoor.xml", "Winter.xml"}));
        m_session.saveScreenshot(QStringLiteral("style-page.png"));

        // Search: the tool bar's entry shows the field, whose text narrows the list.
        auto *search = page->findChild<QQuickItem *>(QStringLiteral("styleSearch"));
        QVERIFY(search);
        QVERIFY(!search->isVisible());
        m_styles->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("wint"));
        QCOMPARE(m_styles->mapStyleList()->searchPattern(), QStringLiteral("wint"));
        TRY_COMPARE(view->property("count").toInt(), 1);
        m_session.saveScreenshot(QStringLiteral("style-page-search.png"));
        search->setProperty("text", QString());
        TRY_COMPARE(view->property("count").toInt(), 3);
        m_styles->topMenus()->at(0)->trigger();
        TRY_VERIFY(!search->isVisible());

        // A row's pop-up menu makes its style the main layer's; the row then shows the mark.
        QQuickItem *winterRow = nullptr;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("styleRow"))) {
            if (text(row, "styleName") == QLatin1String("Winter"))
                winterRow = row;
        }
        QVERIFY(winterRow);
        QVERIFY(QMetaObject::invokeMethod(winterRow, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("styleEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(m_styles->popupMenuEntries()->count(), 4);
        QCOMPARE(m_styles->popupMenuEntries()->at(0)->title(), t->strSetAsMapStyle());
        m_session.saveScreenshot(QStringLiteral("style-page-popup.png"));
        m_styles->popupMenuEntries()->at(0)->trigger();
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(m_styles->popupMenuEntries()->count(), 0);
        QCOMPARE(m_styles->getStyleForLayer(MapManager::L_Main)->name(), QStringLiteral("Winter"));
        TRY_VERIFY(!text(winterRow, "styleShownMark").isEmpty());

        // The Edit entry of the shown style opens the edit form over the page.
        QVERIFY(QMetaObject::invokeMethod(winterRow, "clicked"));
        TRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(m_styles->popupMenuEntries()->count(), 2);
        QCOMPARE(m_styles->popupMenuEntries()->at(1)->title(), t->strEdit());
        QSignalSpy forms(m_session.manager(), &AbstractManager::showFieldEdit);
        m_styles->popupMenuEntries()->at(1)->trigger();
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        QCOMPARE(forms.count(), 1);
        QPointer<QQuickItem> editPage;
        TRY_VERIFY((editPage = currentPage()) != page && editPage);
        QCOMPARE(editPage->objectName(), QStringLiteral("fieldEditPage"));
        m_session.saveScreenshot(QStringLiteral("style-edit-form.png"));
        auto *fields = forms.at(0).at(1).value<GenericFieldList *>();
        QVERIFY(fields);
        emit fields->save();
        TRY_VERIFY(editPage.isNull());

        // The page closes as a user would: its back button on the desktop, else the Close entry.
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("styleBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            m_styles->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
    }

private:
    static QString text(QQuickItem *row, const char *name)
    {
        auto *item = row->findChild<QQuickItem *>(QLatin1String(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    mainpagetest::MainPageSession m_session;
    StyleManager *m_styles = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestStyleListPageQml)

#include "tst_stylelistpageqml.moc"
