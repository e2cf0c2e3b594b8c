// The style-layer dialog on the map page: a theme imported for the main layer, Styles > Map
// layer style opens the dialog of its style menu, and closing it stores the choice in the
// style and reloads the main layer's style.

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "maps/mapmanager.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "maps/stylemanager.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "stylemenuthemes.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "ui/translator.h"

class TestStyleManagerQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<QList<MapStyleObject *>>();
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        GlobalSettings::instance()->set_preferedLanguage(QStringLiteral("en"));
        QVERIFY(m_session.start());
        QVERIFY(QTest::qWaitForWindowExposed(m_session.page()->window()));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void menuOpensTheDialogAndClosingReloads()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString theme = stylemenuthemes::write(folder.path(), "Outdoor.xml", stylemenuthemes::menuTheme());
        QVERIFY(!theme.isEmpty());
        AppManager *manager = m_session.manager();
        StyleManager *styles = manager->mapManager()->styleManager();
        QSignalSpy imports(styles, &StyleManager::styleImportFinished);
        styles->importStyleAsync(theme, MapManager::L_Main);
        QTRY_COMPARE_WITH_TIMEOUT(imports.count(), 1, 20000);
        const auto imported = imports.at(0).at(1).value<QList<MapStyleObject *>>();
        QCOMPARE(imported.size(), 1);
        QPointer<MapStyleObject> style = imported.at(0);
        QCOMPARE(styles->getStyleForLayer(MapManager::L_Main), style.data());

        Translator *texts = Translator::instance();
        MenuInfoItem *entry = mainpagetest::menuEntry(manager, texts->strStyles(), texts->strMapLayerStyle());
        QVERIFY(entry);
        QSignalSpy reloads(styles, &StyleManager::requestStyleReload);
        emit entry->triggered();

        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = m_session.page()->findChild<QObject *>(QStringLiteral("styleLayerDialog"))));
        TRY_VERIFY(dialog->property("opened").toBool());
        QObject *layers = dialog->findChild<QObject *>(QStringLiteral("layerList"));
        QVERIFY(layers);
        TRY_COMPARE(layers->property("count").toInt(), 2);
        m_session.saveScreenshot(QStringLiteral("tst_stylemanagerqml.png"));
        QCOMPARE(reloads.count(), 0);

        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        TRY_COMPARE(reloads.count(), 1);
        QCOMPARE(reloads.at(0).at(0).value<MapManager::Layer>(), MapManager::L_Main);
        // The theme's default base layer with its default overlays, written into the style.
        QCOMPARE(style->flags(), QStringLiteral("walk,huts,water"));
        TRY_VERIFY(dialog.isNull());
    }

private:
    mainpagetest::MainPageSession m_session;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestStyleManagerQml)
#include "tst_stylemanagerqml.moc"
