#include <QApplication>
#include <QGeoRectangle>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/settingsformtesting.h"
#include "maps/internalmapdownloadmanager.h"
#include "maps/mapfileobject.h"
#include "maps/maplayerengine.h"
#include "maps/mapmanager.h"
#include "maps/stylemanager.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "tracks/sensormanager.h"
#include "tracks/trackmanager.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "ui/transparencyfield.h"

namespace {

// A main-map engine that shows a Mapsforge map and counts its reloads.
class CountingEngine : public MapLayerEngine
{
public:
    CountingEngine()
        : m_map(new MapFileObject(5, MapFileObject::MapType_Mapsforge, "ident", "name", "", "", true, 1.0f, 0, 0, 1, 0,
                                  0, 1, 20, "/maps/alps.map", "", 0, 0, "", 0, QGeoRectangle(), "", "", "",
                                  QByteArray(), MapFileObject::EPSG_4326, this))
    {
    }

    QString getMapId() const override { return QStringLiteral("main"); }
    MapFileObject *getCurrentMap() const override { return m_map; }
    void setMap(MapFileObject *, MapStyleObject *, const QList<MapFileObject *> &) override {}
    void setStyle(MapStyleObject *) override {}
    void unloadMap() override {}
    void reloadStyle() override {}
    void reloadMap() override { ++reloads; }

    int reloads = 0;

private:
    MapFileObject *m_map;
};

// Places in the form of the fields of the map and advanced sections (no background
// downloader on the desktop).
enum Place {
    OverlayOpacity = 50,
    TextScale = 52,
    UserScale = 53,
    MapsforgeTileSize = 54,
    TileSize = 55,
    ReloadMap = 56,
    SubtileCount = 57,
    HighQuality = 59,
    LimitZoomLevels = 60,
    RestoreDefaults = 61,
    InterpolationOverlap = 66,
    ShadingAlgorithm = 67,
    ScreenScaling = 69,
    LightTheme = 70,
    CatalogueAddress = 63,
    StyleArchiveAddress1 = 64,
    StyleArchiveAddress2 = 65,
};

} // namespace

// The map, hill-shading and advanced settings of the application settings form: the
// Mapsforge reloads, Restore default settings (run by CTest at three screen scale factors),
// Reload map, the conditional button and the mapped choices.
class TestAppSettingsMaps : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;
    CountingEngine *m_engine = nullptr;

    GenericFieldList *open() { return openFieldEdit(m_manager.get(), "showAppSettings", QStringLiteral("Settings")); }

    // The defaults of the eight map settings on this screen.
    void setDefaults()
    {
        const double ratio = m_settings->devicePixelRatio();
        m_settings->set_overlayMapOpacity(0.5);
        m_settings->set_mapsforgeTextScaleFactor(1.0);
        m_settings->set_mapsforgeUserScaleFactor(ratio);
        m_settings->set_mapsforgeTileSize(256.0 * ratio >= 512.0 ? 512 : int(256.0 * ratio));
        m_settings->set_tileSize(256);
        m_settings->set_sqliteHighZoomStitchingSubTiles(100);
        m_settings->set_highQualityRasterRendering(true);
        m_settings->set_limitMapsToZoomLevels(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        m_settings = GlobalSettings::instance();
        m_settings->update_lastMapId(-1);
        m_settings->update_lastAppVersion(AppManager::CURRENT_APP_VERSION);
        m_manager = std::make_unique<AppManager>();
        m_engine = new CountingEngine;
        m_engine->setParent(m_manager.get());
        m_manager->mapManager()->addMapLayer(m_engine);
    }

    void init()
    {
        m_settings->selectLanguage(QStringLiteral("en"));
        m_manager->trackManager()->update_editingMode(TrackManager::EM_Idle);
        // With the magnetic compass box, so that the places below hold.
        m_manager->trackManager()->sensorManager()->update_isCompassSupported(true);
        m_manager->set_appState(AppManager::AS_Initialized);
        setDefaults();
        m_engine->reloads = 0;
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        delete GlobalSettings::instance();
    }

    void bounds_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("decimals");

        QTest::newRow("overlay opacity") << int(OverlayOpacity) << 0.1 << 1.0 << 0.0 << true << -1;
        QTest::newRow("text scale") << int(TextScale) << 0.1 << 20.0 << 0.1 << true << 3;
        QTest::newRow("user scale") << int(UserScale) << 0.1 << 20.0 << 0.1 << true << 3;
        QTest::newRow("mapsforge tile size") << int(MapsforgeTileSize) << 256.0 << 1024.0 << 256.0 << false << -1;
        QTest::newRow("map tile size") << int(TileSize) << 256.0 << 1024.0 << 256.0 << false << -1;
        QTest::newRow("subtile count") << int(SubtileCount) << 1.0 << 10000.0 << 10.0 << true << -1;
        QTest::newRow("screen scaling") << int(ScreenScaling) << 0.5 << 5.0 << 0.1 << true << 2;
    }

    void bounds()
    {
        QFETCH(int, place);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, step);
        QFETCH(bool, editable);
        QFETCH(int, decimals);
        GenericFieldList *form = open();
        QVERIFY(form);
        GenericField *field = form->at(place);
        QCOMPARE(field->property("minimum").toDouble(), minimum);
        QCOMPARE(field->property("maximum").toDouble(), maximum);
        QCOMPARE(field->property("stepSize").toDouble(), step);
        if (field->fieldType() != GenericField::FT_Transparency)
            QCOMPARE(field->property("editable").toBool(), editable);
        if (decimals >= 0)
            QCOMPARE(field->property("decimals").toInt(), decimals);
        delete form;
    }

    void mapsforgeReloads_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("reloads");

        QTest::newRow("text scale") << int(TextScale) << QVariant(2.0) << 1;
        QTest::newRow("user scale") << int(UserScale) << QVariant(3.0) << 1;
        QTest::newRow("mapsforge tile size") << int(MapsforgeTileSize) << QVariant(768) << 1;
        QTest::newRow("map tile size") << int(TileSize) << QVariant(512) << 0;
        QTest::newRow("interpolation overlap") << int(InterpolationOverlap) << QVariant(false) << 0;
        QTest::newRow("shading algorithm") << int(ShadingAlgorithm) << QVariant(1) << 0;
    }

    // Every change of the scales or the Mapsforge tile size reloads the Mapsforge layers at
    // once, also one to the value already stored; the other map fields never do.
    void mapsforgeReloads()
    {
        QFETCH(int, place);
        QFETCH(QVariant, value);
        QFETCH(int, reloads);
        m_settings->set_mapsforgeEnableInterpolationOverlap(true);
        m_settings->set_mapsforgeShadingAlgorithm(MapPluginGlobalSettings::SAT_SimpleShading);
        GenericFieldList *form = open();
        QVERIFY(form);
        QCOMPARE(m_engine->reloads, 0);
        QVERIFY(editField(form->at(place), value));
        QCOMPARE(m_engine->reloads, reloads);
        emitUnchanged(form->at(place));
        QCOMPARE(m_engine->reloads, 2 * reloads);
        delete form;
    }

    // The defaults follow the screen: user scale and tile size 1.0/256, 1.5/384, 2/512.
    void restoreDefaults()
    {
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        const double ratio = scale.isEmpty() ? 1.0 : scale.toDouble();
        QCOMPARE(m_settings->devicePixelRatio(), ratio);
        const int tileSize = ratio >= 2.0 ? 512 : ratio >= 1.5 ? 384 : 256;

        m_settings->set_overlayMapOpacity(0.9);
        m_settings->set_mapsforgeTextScaleFactor(3.0);
        m_settings->set_mapsforgeUserScaleFactor(4.0);
        m_settings->set_mapsforgeTileSize(1024);
        m_settings->set_tileSize(768);
        m_settings->set_sqliteHighZoomStitchingSubTiles(20);
        m_settings->set_highQualityRasterRendering(false);
        m_settings->set_limitMapsToZoomLevels(true);
        m_settings->set_automaticMapSwitching(true);
        m_settings->saveSettings();
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        GenericFieldList *form = open();
        QVERIFY(form);

        SettingsSpies spies(m_settings);
        auto *restore = qobject_cast<ButtonField *>(form->at(RestoreDefaults));
        QVERIFY(restore);
        emit restore->clicked();
        QCOMPARE(m_settings->overlayMapOpacity(), 0.5);
        QCOMPARE(m_settings->mapsforgeTextScaleFactor(), 1.0);
        QCOMPARE(m_settings->mapsforgeUserScaleFactor(), ratio);
        QCOMPARE(m_settings->mapsforgeTileSize(), tileSize);
        QCOMPARE(m_settings->tileSize(), 256);
        QCOMPARE(m_settings->sqliteHighZoomStitchingSubTiles(), 100);
        QCOMPARE(m_settings->highQualityRasterRendering(), true);
        QCOMPARE(m_settings->limitMapsToZoomLevels(), false);
        QCOMPARE(m_settings->automaticMapSwitching(), true);
        QCOMPARE(spies.emitted().size(), 8);
        QCOMPARE(m_engine->reloads, 3);
        // The fields show what they set; the store waits for the next save.
        QCOMPARE(qobject_cast<IntInputField *>(form->at(MapsforgeTileSize))->value(), tileSize);
        QCOMPARE(store.value(QStringLiteral("tileSize")).toInt(), 768);

        // Everything at its default already: no signal, no reload.
        spies.clear();
        m_engine->reloads = 0;
        emit restore->clicked();
        QCOMPARE(spies.emitted(), QStringList());
        QCOMPARE(m_engine->reloads, 0);
        delete form;

        // Only the text scale differs: exactly one reload.
        m_settings->set_mapsforgeTextScaleFactor(2.0);
        form = open();
        spies.clear();
        emit qobject_cast<ButtonField *>(form->at(RestoreDefaults))->clicked();
        QCOMPARE(spies.emitted(), QStringList(QStringLiteral("mapsforgeTextScaleFactorChanged 1")));
        QCOMPARE(m_engine->reloads, 1);
        delete form;
    }

    void reloadMap_data()
    {
        QTest::addColumn<int>("stateBefore");
        QTest::addColumn<QStringList>("sequence");
        QTest::newRow("initialised") << int(AppManager::AS_Initialized)
                                     << QStringList{"save", "appStateChanged 2", "requestMapReload"};
        QTest::newRow("already uninitialised")
            << int(AppManager::AS_Uninitialized) << QStringList{"save", "requestMapReload"};
    }

    // Saves and closes the form, marks the maps uninitialised and asks QML to reload them.
    void reloadMap()
    {
        QFETCH(int, stateBefore);
        QFETCH(QStringList, sequence);
        m_manager->set_appState(AppManager::AppState(stateBefore));
        m_settings->set_keepScreenOn(true);
        QPointer<GenericFieldList> form = open();
        QVERIFY(form);
        auto *reload = qobject_cast<ButtonField *>(form->at(ReloadMap));
        QVERIFY(reload);
        QCOMPARE(reload->label(), QStringLiteral("Reload map"));

        QStringList seen;
        QObject context;
        connect(form.data(), &GenericFieldList::save, &context, [&seen]() { seen << QStringLiteral("save"); });
        connect(m_manager.get(), &AppManager::appStateChanged, &context,
                [&seen](AppManager::AppState state) { seen << QStringLiteral("appStateChanged %1").arg(int(state)); });
        connect(m_manager.get(), &AppManager::requestMapReload, &context,
                [&seen]() { seen << QStringLiteral("requestMapReload"); });
        emit reload->clicked();
        QCOMPARE(seen, sequence);
        QCOMPARE(m_manager->appState(), AppManager::AS_Uninitialized);
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        QCOMPARE(store.value(QStringLiteral("keepScreenOn")).toBool(), true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }

    // The address typed into the map section is the one the map download catalogue fetches;
    // a save puts it into the settings store.
    void catalogueAddress()
    {
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse("/lists/maps.txt", FakeHttpResponse::ok("http://127.0.0.1:9/\n"));
        m_settings->set_mapDownloadCatalogueUrl(QString());
        GenericFieldList *form = open();
        QVERIFY(form);
        auto *address = qobject_cast<TextInputField *>(form->at(CatalogueAddress));
        QVERIFY(address);
        QCOMPARE(address->label(), Translator::instance()->strMapDownloadCatalogueUrl());
        QCOMPARE(address->section(), Translator::instance()->strMaps());
        QCOMPARE(address->text(), QString());
        const QString typed = server.url("/lists/maps.txt").toString();
        QVERIFY(address->set_text(typed));
        QCOMPARE(m_settings->mapDownloadCatalogueUrl(), typed);

        InternalMapDownloadManager catalogue;
        QVERIFY(catalogue.set_appManager(m_manager.get()));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/lists/maps.txt"), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.findChildren<DataDownloader *>().isEmpty(), 20000);

        emit form->save();
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        QCOMPARE(store.value(QStringLiteral("mapDownloadCatalogueUrl")).toString(), typed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void styleArchiveAddresses_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("setting");
        QTest::newRow("first archive") << int(StyleArchiveAddress1) << 1 << "styleDownloadUrl1";
        QTest::newRow("second archive") << int(StyleArchiveAddress2) << 2 << "styleDownloadUrl2";
    }

    // The address typed into the map section is the one the style download form's archive
    // button fetches; a save puts it into the settings store.
    void styleArchiveAddresses()
    {
        QFETCH(int, place);
        QFETCH(int, number);
        QFETCH(QString, setting);
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse("/themes/archive.zip", FakeHttpResponse::error(404));
        m_settings->set_styleDownloadUrl1(QString());
        m_settings->set_styleDownloadUrl2(QString());
        GenericFieldList *form = open();
        QVERIFY(form);
        auto *address = qobject_cast<TextInputField *>(form->at(place));
        QVERIFY(address);
        const QString name = StyleManager::downloadArchiveName(number);
        QCOMPARE(address->label(), Translator::instance()->strStyleDownloadAddress().arg(name));
        QCOMPARE(address->section(), Translator::instance()->strMaps());
        QCOMPARE(address->text(), QString());
        const QString typed = server.url("/themes/archive.zip").toString();
        QVERIFY(address->set_text(typed));
        QCOMPARE(m_settings->property(qPrintable(setting)).toString(), typed);

        StyleManager *styles = m_manager->mapManager()->styleManager();
        QSignalSpy forms(styles, &AbstractManager::showFieldEdit);
        MenuInfoItem *more = styles->topMenus()->at(2);
        QCOMPARE(more->title(), Translator::instance()->strMore());
        more->subMenus()->at(1)->trigger();
        QCOMPARE(forms.count(), 1);
        GenericFieldList *download = forms.at(0).at(1).value<GenericFieldList *>();
        auto *button = qobject_cast<ButtonField *>(download->at(number == 1 ? 2 : 4));
        QVERIFY(button);
        QCOMPARE(button->label(), name);
        QSignalSpy messages(styles, &AbstractManager::showMessageDialog);
        emit button->clicked();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/themes/archive.zip"), 1, 20000);
        // Not found: the downloader says so.
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 20000);
        emit download->save();

        emit form->save();
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        QCOMPARE(store.value(setting).toString(), typed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A recording when the form is built leaves Reload map out, for as long as the form lives.
    void noReloadWhileRecording()
    {
        m_manager->trackManager()->update_editingMode(TrackManager::EM_Recording);
        GenericFieldList *form = open();
        QVERIFY(form);
        QCOMPARE(form->count(), 79);
        QCOMPARE(form->at(ReloadMap)->label(), QStringLiteral("Raster maps subtile count"));
        for (int row = 0; row < form->count(); ++row)
            QVERIFY(form->at(row)->label() != QLatin1String("Reload map"));
        m_manager->trackManager()->update_editingMode(TrackManager::EM_Idle);
        QCOMPARE(form->count(), 79);
        delete form;

        form = open();
        QCOMPARE(form->count(), 80);
        QCOMPARE(form->at(ReloadMap)->label(), QStringLiteral("Reload map"));
        delete form;
    }

    // Stored values that no choice stands for show none; a choice then writes a known one.
    void unknownStoredChoices()
    {
        m_settings->set_globalStyle(AppConstants::GlobalStyle(5));
        m_settings->set_mapsforgeShadingAlgorithm(MapPluginGlobalSettings::ShadingAlgorithmType(7));
        GenericFieldList *form = open();
        QVERIFY(form);
        auto *light = qobject_cast<CheckboxField *>(form->at(LightTheme));
        auto *shading = qobject_cast<ComboBoxField *>(form->at(ShadingAlgorithm));
        QVERIFY(light && shading);
        QVERIFY(!light->checked());
        QCOMPARE(shading->currentIndex(), -1);
        QCOMPARE(shading->rows()->count(), 2);

        light->set_checked(true);
        QCOMPARE(m_settings->globalStyle(), AppConstants::ST_Light);
        light->set_checked(false);
        QCOMPARE(m_settings->globalStyle(), AppConstants::ST_Dark);

        shading->set_currentIndex(5);
        QCOMPARE(int(m_settings->mapsforgeShadingAlgorithm()), 7);
        shading->set_currentIndex(1);
        QCOMPARE(m_settings->mapsforgeShadingAlgorithm(), MapPluginGlobalSettings::SAT_DiffuseLightShading);
        shading->set_currentIndex(0);
        QCOMPARE(m_settings->mapsforgeShadingAlgorithm(), MapPluginGlobalSettings::SAT_SimpleShading);
        delete form;
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestAppSettingsMaps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appsettingsmaps.moc"
