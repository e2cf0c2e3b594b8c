#include <QApplication>
#include <QColor>
#include <QMap>
#include <QMetaMethod>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "app/appmanager.h"
#include "app/settingsformtesting.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/textinputobject.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/unithandler.h"
#include "tracks/sensormanager.h"
#include "tracks/trackmanager.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/colorobject.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/iconfield.h"
#include "ui/iconpickerobject.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/linewidthfield.h"
#include "ui/translator.h"

Q_DECLARE_METATYPE(GenericField::FieldType)

// The program's EPSG list gives way to the four rows of tests/data/units/epsg_small.txt,
// compiled into this test under the same resource path.
static void useSmallEpsgList()
{
    CoordinateProjection::getEpsgProjections(); // registers the program's list, once
    Q_CLEANUP_RESOURCE(epsg);
}

// The application settings form: its fields bound to the settings, its search state, menus,
// save and cancel, and the projection search.
class TestAppSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;

    // Opens the form and returns it with the requested menus.
    GenericFieldList *open(MenuInfoItemList **bottom = nullptr, MenuInfoItemList **top = nullptr)
    {
        return openFieldEdit(m_manager.get(), "showAppSettings", QStringLiteral("Settings"), bottom, top);
    }

    static GenericField *fieldLabelled(GenericFieldList *form, const QString &label)
    {
        for (int row = 0; row < form->count(); ++row) {
            if (form->at(row)->label() == label)
                return form->at(row);
        }
        return nullptr;
    }

    static QVariant storedValue(const QString &key)
    {
        if (key.isEmpty())
            return QVariant();
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        return store.value(key);
    }

    void setCompass(bool supported)
    {
        m_manager->trackManager()->sensorManager()->update_isCompassSupported(supported);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<ColorObject *>();
        qRegisterMetaType<IconPickerObject *>();
        useSmallEpsgList();
        QCOMPARE(CoordinateProjection::getEpsgProjections().size(), 4);
        m_settings = GlobalSettings::instance();
        m_manager = std::make_unique<AppManager>();
    }

    void init()
    {
        m_settings->selectLanguage(QStringLiteral("en"));
        m_settings->set_distanceMetric(UnitHandler::Metric);
        m_settings->set_coordinateProjection(QStringLiteral("EPSG:4326"));
        setCompass(true);
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        delete GlobalSettings::instance();
    }

    void everyField_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("label");
        QTest::addColumn<GenericField::FieldType>("kind");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QVariant>("edited");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("signalled");

        using F = GenericField;
        const auto row = [](int number, const char *label, F::FieldType kind, const char *section, const char *setting,
                            const QVariant &initial, const QVariant &shown, const QVariant &edited,
                            const QVariant &expected, bool signalled) {
            QTest::addRow("%d %s", number, label)
                << number << QString::fromUtf8(label) << kind << QString::fromUtf8(section)
                << QString::fromUtf8(setting) << initial << shown << edited << expected << signalled;
        };
        const auto tick = [&row](int number, const char *label, const char *section, const char *setting,
                                 bool initial) {
            row(number, label, F::FT_Checkbox, section, setting, initial, initial, !initial, !initial, true);
        };
        const QVariant none;

        tick(1, "Keep screen on", "", "keepScreenOn", false);
        tick(2, "Map scalebar", "", "mapScalebarVisible", true);
        tick(3, "Map center cross", "", "mapCenterCrossVisible", false);
        tick(4, "Multi-window mode (restart required)", "", "desktopWindowMode", false);
        tick(5, "Map coordinate info", "", "mapCoordinateInfoVisible", true);
        tick(6, "Show altitude data on map", "", "showMapAltitudeData", false);
        tick(7, "Compass", "", "mapCompassVisible", true);
        tick(8, "Show magnetic compass", "", "showMagneticCompass", false);
        tick(9, "Show top toolbar", "", "showTopToolbar", true);
        tick(10, "Show top toolbar handle", "", "showTopToolbarHandle", false);
        tick(11, "Show bottom toolbar handle", "", "showBottomToolbarHandle", true);
        tick(12, "Enable map popup", "", "mapPopupMenuEnabled", false);
        tick(13, "Stop tracking when map touched", "", "stopTrackingOnTouch", true);
        tick(14, "Stop compass and tracking when in background", "", "stopTrackingAndCompassOnBackground", false);
        row(15, "Language", F::FT_ComboBox, "", "preferedLanguage", "en", 2, 3, "fr", true);
        row(16, "It is recommended to restart the app after changing the language.", F::FT_InfoText, "", "", none, none,
            none, none, false);
        row(17, "Auto controls fade out time", F::FT_IntInput, "", "automaticControlsFadeOutTime", 10, 10, -1, -1,
            true);
        row(18, "Auto screen lock time", F::FT_IntInput, "", "automaticScreenLockTime", 0, 0, 36000, 36000, true);
        tick(19, "Show waypoint names", "Overlays", "showWaypointNames", false);
        tick(20, "Cluster overlays", "Overlays", "clusterOverlays", true);
        row(21, "Max. overlay items", F::FT_IntInput, "Overlays", "maxVisibleOverlayItems", 500, 500, 1, 1, true);
        row(22, "Max. search results", F::FT_IntInput, "Overlays", "maxSearchResults", 50, 50, 1000, 1000, true);
        row(23, "Reverse geo-code mode", F::FT_ComboBox, "Overlays", "reverseGeoCodeMode", 2, 2, 1, 1, true);
        // A provider id that no row carries: no choice until the user makes one.
        row(24, "Reverse geo-code provider", F::FT_ComboBox, "Overlays", "lastReverseGeoCodeProviderId", 1, -1, 0, 0,
            true);
        // The two reverse geocoding choices of the map data are not shown (see notOffered): from
        // here on the row number is two less than the field's number in the list of fields.
        row(25, "Temperature unit", F::FT_ComboBox, "Units", "temperatureUnit", 0, 0, 2, 2, true);
        row(26, "Distance metric", F::FT_ComboBox, "Units", "distanceMetric", 0, 0, 1, 1, true);
        row(27, "Coordinate mode", F::FT_ComboBox, "Units", "coordinateMode", 3, 3, 0, 0, true);
        // Choosing a row alone writes nothing: "Set" applies it.
        row(28, "Coordinate projection", F::FT_ComboBoxButton, "Units", "coordinateProjection", "EPSG:4326", 3, 0,
            "EPSG:4326", false);
        row(29, "Search", F::FT_Button, "Units", "", none, none, none, none, false);
        tick(30, "Show route direction markers", "Tracks", "showRouteDirectionMarkers", true);
        tick(31, "Show routing dialog when recording", "Tracks", "showRoutingDialogOnTrackRecordingStart", false);
        tick(32, "Visualize route elevation", "Tracks", "visualizeElevationInRoutes", true);
        tick(33, "Show route distance markers", "Tracks", "showRouteDistanceMarkers", false);
        row(34, "Route distance marker interval", F::FT_IntInput, "Tracks", "routeDistanceMarkersInterval", 1500.0, 2,
            3, 3000.0, true);
        row(35, "Track opacity", F::FT_Transparency, "Tracks", "trackOpacity", 0.5, 0.5, 0.8, 0.8, true);
        row(36, "Default track width", F::FT_LineWidth, "Tracks", "defaultTrackWidth", 5, 5, 7, 7, true);
        row(37, "Default track color", F::FT_ColorSelection, "Tracks", "defaultTrackColor", QColor(Qt::red),
            QColor(Qt::red), QColor(Qt::green), QColor(Qt::green), true);
        row(38, "Default route width", F::FT_LineWidth, "Tracks", "defaultRouteWidth", 4, 4, 9, 9, true);
        row(39, "Default route color", F::FT_ColorSelection, "Tracks", "defaultRouteColor", QColor(Qt::blue),
            QColor(Qt::blue), QColor("#123456"), QColor("#123456"), true);
        row(40, "Selected track width", F::FT_LineWidth, "Tracks", "selectedTrackWidth", 6, 6, 2, 2, true);
        row(41, "Selected track color", F::FT_ColorSelection, "Tracks", "selectedTrackColor", QColor(Qt::yellow),
            QColor(Qt::yellow), QColor(Qt::cyan), QColor(Qt::cyan), true);
        row(42, "Map direction icon", F::FT_Icon, "Tracks", "mapDirectionMarkerIconPath", "/icons/arrow.png",
            "/icons/arrow.png", "/icons/other.png", "/icons/other.png", true);
        tick(43, "Import segments as tracks", "Tracks", "importTrackSegmentsAsTracks", false);
        tick(44, "Create subfolder for segments", "Tracks", "createNewFolderFoTrackSegments", true);
        tick(45, "Use plain Garmin symbols", "Tracks", "usePlainGarminSymbols", false);
        row(46, "Waypoint marker size", F::FT_IntInput, "Tracks", "waypointMarkerSize", 32, 32, 64, 64, true);
        row(47, "", F::FT_Icon, "Tracks", "", none, ":/images/marker_red.png", none, none, false);
        row(48, "Live tracking sending interval", F::FT_IntInput, "Live tracking", "liveTrackingSendingIntervalMs",
            qlonglong(2500), 2, 5, qlonglong(5000), true);
        row(49, "Live tracking sending queue size", F::FT_IntInput, "Live tracking", "liveTrackingSendingQueueSize",
            100, 100, 1, 1, true);
        row(50, "Number of retries", F::FT_IntInput, "Live tracking", "liveTrackingRetryCount", 3, 3, 10000, 10000,
            true);
        row(51, "Overlay opacity", F::FT_Transparency, "Maps", "overlayMapOpacity", 0.5, 0.5, 0.8, 0.8, true);
        tick(52, "Automatic map switching", "Maps", "automaticMapSwitching", false);
        row(53, "Mapsforge text scale", F::FT_DoubleInput, "Maps", "mapsforgeTextScaleFactor", 1.0, 1.0, 1.5, 1.5,
            true);
        row(54, "Mapsforge user scale", F::FT_DoubleInput, "Maps", "mapsforgeUserScaleFactor", 1.0, 1.0, 2.5, 2.5,
            true);
        row(55, "Mapsforge tile size", F::FT_IntInput, "Maps", "mapsforgeTileSize", 256, 256, 512, 512, true);
        row(56, "Map tile size", F::FT_IntInput, "Maps", "tileSize", 256, 256, 768, 768, true);
        row(57, "Reload map", F::FT_Button, "Maps", "", none, none, none, none, false);
        row(58, "Raster maps subtile count", F::FT_IntInput, "Maps", "sqliteHighZoomStitchingSubTiles", 100, 100, 10,
            10, true);
        row(59,
            "The subtile count specifies the number of lower zoom level tiles which are used for stitching "
            "non-existing higher level tiles. A higher number results in slower processing while a lower number "
            "leads to more incomplete high zoom level tiles.",
            F::FT_InfoText, "Maps", "", none, none, none, none, false);
        tick(60, "High quality raster rendering", "Maps", "highQualityRasterRendering", true);
        tick(61, "Limit map zoom level to min/max", "Maps", "limitMapsToZoomLevels", false);
        row(62, "Restore default settings", F::FT_Button, "Maps", "", none, none, none, none, false);
        tick(63, "Alternative map mouse mode", "Maps", "alternativeMouseMode", false);
        row(64, "Map download catalogue address", F::FT_TextInput, "Maps", "mapDownloadCatalogueUrl", "", "",
            "http://127.0.0.1:8080/maps.txt", "http://127.0.0.1:8080/maps.txt", true);
        row(65, "Download address of OpenAndroMaps Elevate 2", F::FT_TextInput, "Maps", "styleDownloadUrl1", "", "",
            "http://127.0.0.1:8080/elevate.zip", "http://127.0.0.1:8080/elevate.zip", true);
        row(66, "Download address of Tiramisu", F::FT_TextInput, "Maps", "styleDownloadUrl2", "", "",
            "https://127.0.0.1:8080/tiramisu.zip", "https://127.0.0.1:8080/tiramisu.zip", true);
        tick(67, "Interpolation overlap", "Hillshading", "mapsforgeEnableInterpolationOverlap", true);
        row(68, "Shading algorithm", F::FT_ComboBox, "Hillshading", "mapsforgeShadingAlgorithm", 0, 0, 1, 1, true);
        // No background downloader on the desktop: from here on the row number is three less
        // than the field's number in the list of fields.
        row(69,
            "The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. "
            "A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted "
            "after changing this setting.",
            F::FT_InfoText, "Advanced", "", none, none, none, none, false);
        row(70, "Screen scaling factor", F::FT_DoubleInput, "Advanced", "userScreenScalingFactor", 1.0, 1.0, 1.5, 1.5,
            true);
        row(71, "Light theme", F::FT_Checkbox, "Advanced", "globalStyle", 0, false, true, 1, true);
        row(72, "Theme accent color", F::FT_ColorSelection, "Advanced", "globalStyleColor", QColor("#2196f3"),
            QColor("#2196f3"), QColor("#ff9800"), QColor("#ff9800"), true);
        row(73, "Front button color", F::FT_ColorSelection, "Advanced", "globalButtonColor", QColor("#ffffff"),
            QColor("#ffffff"), QColor("#00ff00"), QColor("#00ff00"), true);
        row(74, "After you have imported an app database the app has to be restarted.", F::FT_InfoText, "Advanced", "",
            none, none, none, none, false);
        row(75, "Export app database", F::FT_Button, "Advanced", "", none, none, none, none, false);
        row(76, "Import app database", F::FT_Button, "Advanced", "", none, none, none, none, false);
        row(77, "Here the app settings can be exported and imported (e.g. for manual backups).", F::FT_InfoText,
            "Advanced", "", none, none, none, none, false);
        row(78,
            "Passwords, PINs and access tokens of the online services are not part of exported settings; an import "
            "keeps the ones stored here.",
            F::FT_InfoText, "Advanced", "", none, none, none, none, false);
        row(79, "Export settings", F::FT_Button, "Advanced", "", none, none, none, none, false);
        row(80, "Import settings", F::FT_Button, "Advanced", "", none, none, none, none, false);
    }

    // Building writes nothing; an edit writes its setting once and signals it; an edit to the
    // value already held writes nothing; only save writes the store.
    void everyField()
    {
        QFETCH(int, number);
        QFETCH(QString, label);
        QFETCH(GenericField::FieldType, kind);
        QFETCH(QString, section);
        QFETCH(QString, setting);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, shown);
        QFETCH(QVariant, edited);
        QFETCH(QVariant, expected);
        QFETCH(bool, signalled);

        const QByteArray name = setting.toLatin1();
        if (!setting.isEmpty())
            QVERIFY(m_settings->setProperty(name.constData(), initial));
        m_settings->saveSettings();
        const QVariant storedBefore = storedValue(setting);

        SettingsSpies spies(m_settings);
        GenericFieldList *form = open();
        QVERIFY(form);
        QCOMPARE(spies.emitted(), QStringList());
        QCOMPARE(form->count(), 80);

        GenericField *field = form->at(number - 1);
        QCOMPARE(field->label(), label);
        QCOMPARE(field->fieldType(), kind);
        QCOMPARE(field->section(), section);
        QVERIFY(field->enabled());
        if (shown.isValid())
            QVERIFY2(sameValue(field->property(valueProperty(field).constData()), shown),
                     qPrintable(field->property(valueProperty(field).constData()).toString()));
        if (!edited.isValid()) {
            delete form;
            return;
        }

        // The converted fields write what the shown value stands for, which may differ from
        // what is stored; the others write nothing for the value they hold.
        if (number != 34 && number != 48) {
            emitUnchanged(field);
            QCOMPARE(spies.emitted(), QStringList());
        }

        QVERIFY(editField(field, edited));
        const QVariant now = m_settings->property(name.constData());
        QVERIFY2(sameValue(now, expected), qPrintable(now.toString()));
        QCOMPARE(spies.emitted(), signalled ? QStringList{QStringLiteral("%1Changed 1").arg(setting)} : QStringList());
        QCOMPARE(storedValue(setting), storedBefore);

        emit form->save();
        if (signalled)
            QVERIFY(storedValue(setting) != storedBefore);
        else
            QCOMPARE(storedValue(setting), storedBefore);
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void searchStateBetweenOpenings()
    {
        m_manager->searchStates().clear();
        QPointer<GenericFieldList> form = open();
        QVERIFY(form);
        QCOMPARE(form->managerLastSearchTerm(), QString());
        QVERIFY(!form->managerSearchFieldVisible());

        form->set_managerLastSearchTerm(QStringLiteral("track"));
        form->set_managerSearchFieldVisible(true);
        QSignalSpy finished(form.data(), &GenericFieldList::editingFinished);
        emit form->save();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QCOMPARE(m_manager->searchStates().value(QStringLiteral("settings_search_term")).toString(),
                 QStringLiteral("track"));
        QCOMPARE(m_manager->searchStates().value(QStringLiteral("settings_search_termvisible")).toBool(), true);

        form = open();
        QCOMPARE(form->managerLastSearchTerm(), QStringLiteral("track"));
        QVERIFY(form->managerSearchFieldVisible());
        form->set_managerLastSearchTerm(QStringLiteral("colour"));
        form->set_managerSearchFieldVisible(false);
        QSignalSpy cancelled(form.data(), &GenericFieldList::editingFinished);
        emit form->cancel();
        QCOMPARE(cancelled.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);

        form = open();
        QCOMPARE(form->managerLastSearchTerm(), QStringLiteral("track"));
        QVERIFY(form->managerSearchFieldVisible());
        delete form;
    }

    // Search toggles the form's search field; Close saves, deletes the form and both menus
    // later and writes the store; cancel writes nothing.
    void menusSaveAndCancel()
    {
        m_settings->set_keepScreenOn(false);
        m_settings->saveSettings();
        MenuInfoItemList *bottom = nullptr;
        MenuInfoItemList *top = nullptr;
        QPointer<GenericFieldList> form = open(&bottom, &top);
        QVERIFY(form);
        QVERIFY(isSearchAndCloseMenus(top, bottom));

        QSignalSpy toggled(form.data(), &GenericFieldList::toggleSearchField);
        emit top->at(0)->triggered();
        QCOMPARE(toggled.count(), 1);

        auto *keepScreenOn = qobject_cast<CheckboxField *>(fieldLabelled(form, QStringLiteral("Keep screen on")));
        QVERIFY(keepScreenOn);
        keepScreenOn->set_checked(true);
        QCOMPARE(storedValue(QStringLiteral("keepScreenOn")).toBool(), false);

        const QPointer<MenuInfoItemList> bottomGuard(bottom);
        const QPointer<MenuInfoItemList> topGuard(top);
        QSignalSpy saved(form.data(), &GenericFieldList::save);
        QSignalSpy finished(form.data(), &GenericFieldList::editingFinished);
        emit bottom->at(0)->triggered();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(storedValue(QStringLiteral("keepScreenOn")).toBool(), true);
        QVERIFY(form && bottomGuard && topGuard);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form && !bottomGuard && !topGuard);

        form = open();
        keepScreenOn = qobject_cast<CheckboxField *>(fieldLabelled(form, QStringLiteral("Keep screen on")));
        keepScreenOn->set_checked(false);
        emit form->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QCOMPARE(m_settings->keepScreenOn(), false);
        QCOMPARE(storedValue(QStringLiteral("keepScreenOn")).toBool(), true);
    }

    // A setting that means nothing in this program is not offered; the form leaves its value,
    // and the store keeps it.
    void notOffered_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("setting");
        QTest::newRow("reverse geocoding of POIs") << "Reverse geo-code POIs"
                                                   << "reverseGeoCodePois";
        QTest::newRow("reverse geocoding of ways") << "Reverse geo-code ways"
                                                   << "reverseGeoCodeWays";
    }
    void notOffered()
    {
        QFETCH(QString, label);
        QFETCH(QString, setting);
        const QByteArray name = setting.toLatin1();
        const bool kept = !m_settings->property(name.constData()).toBool();
        QVERIFY(m_settings->setProperty(name.constData(), kept));
        m_settings->saveSettings();

        QPointer<GenericFieldList> form = open();
        QVERIFY(form);
        QVERIFY(!fieldLabelled(form, label));
        emit form->save();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QCOMPARE(m_settings->property(name.constData()).toBool(), kept);
        QCOMPARE(storedValue(setting).toBool(), kept);
    }

    void conditionalFields()
    {
        setCompass(false);
        GenericFieldList *form = open();
        QCOMPARE(form->count(), 79);
        QVERIFY(!fieldLabelled(form, QStringLiteral("Show magnetic compass")));
        QCOMPARE(form->at(7)->label(), QStringLiteral("Show top toolbar"));
        delete form;
        setCompass(true);

        m_settings->set_mapCoordinateInfoVisible(false);
        m_settings->set_showMapAltitudeData(true);
        m_settings->set_showRouteDistanceMarkers(false);
        m_settings->set_importTrackSegmentsAsTracks(false);
        form = open();
        auto *info = qobject_cast<CheckboxField *>(form->at(4));
        GenericField *altitude = form->at(5);
        auto *markers = qobject_cast<CheckboxField *>(form->at(32));
        GenericField *interval = form->at(33);
        auto *segments = qobject_cast<CheckboxField *>(form->at(42));
        GenericField *subFolder = form->at(43);
        QVERIFY(info && markers && segments);
        QVERIFY(!altitude->visible());
        QVERIFY(!interval->visible());
        QVERIFY(!subFolder->visible());

        QSignalSpy altitudeSetting(m_settings, &GlobalSettings::showMapAltitudeDataChanged);
        QSignalSpy intervalSetting(m_settings, &GlobalSettings::routeDistanceMarkersIntervalChanged);
        QSignalSpy subFolderSetting(m_settings, &GlobalSettings::createNewFolderFoTrackSegmentsChanged);
        info->set_checked(true);
        QVERIFY(altitude->visible());
        info->set_checked(false);
        QVERIFY(!altitude->visible());
        markers->set_checked(true);
        QVERIFY(interval->visible());
        markers->set_checked(false);
        QVERIFY(!interval->visible());
        segments->set_checked(true);
        QVERIFY(subFolder->visible());
        m_settings->set_importTrackSegmentsAsTracks(false);
        QVERIFY(!subFolder->visible());
        QCOMPARE(altitudeSetting.count(), 0);
        QCOMPARE(intervalSetting.count(), 0);
        QCOMPARE(subFolderSetting.count(), 0);
        QCOMPARE(m_settings->showMapAltitudeData(), true);
        delete form;
    }

    void conversions_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("edited");
        QTest::addColumn<QVariant>("expected");

        const QString interval = QStringLiteral("routeDistanceMarkersInterval");
        const QString sending = QStringLiteral("liveTrackingSendingIntervalMs");
        QTest::newRow("1500 m metric") << int(UnitHandler::Metric) << interval << QVariant(1500.0) << 2 << "km" << 3
                                       << QVariant(3000.0);
        QTest::newRow("400 m below the minimum")
            << int(UnitHandler::Metric) << interval << QVariant(400.0) << 0 << "km" << 1 << QVariant(1000.0);
        QTest::newRow("mile imperial") << int(UnitHandler::Imperial) << interval << QVariant(1609.344) << 1 << "mi" << 2
                                       << QVariant(3218.68);
        QTest::newRow("nautical mile") << int(UnitHandler::Nautic) << interval << QVariant(1852.0) << 1 << "nmi" << 3
                                       << QVariant(5556.0);
        QTest::newRow("2500 ms") << int(UnitHandler::Metric) << sending << QVariant(qlonglong(2500)) << 2 << "s" << 5
                                 << QVariant(qlonglong(5000));
        QTest::newRow("999 ms below the minimum") << int(UnitHandler::Metric) << sending << QVariant(qlonglong(999))
                                                  << 0 << "s" << 1 << QVariant(qlonglong(1000));
    }

    void conversions()
    {
        QFETCH(int, metric);
        QFETCH(QString, setting);
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        QFETCH(QString, suffix);
        QFETCH(int, edited);
        QFETCH(QVariant, expected);

        m_settings->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        m_settings->set_showRouteDistanceMarkers(true);
        QVERIFY(m_settings->setProperty(setting.toLatin1().constData(), stored));
        SettingsSpies spies(m_settings);
        GenericFieldList *form = open();
        auto *field = qobject_cast<IntInputField *>(form->at(setting.startsWith(QLatin1String("route")) ? 33 : 47));
        QVERIFY(field);
        QCOMPARE(spies.emitted(), QStringList());
        QCOMPARE(field->value(), shown);
        QCOMPARE(field->appendix(), suffix);
        QCOMPARE(field->minimum(), 1);
        QCOMPARE(field->maximum(), 10000);
        field->set_value(edited);
        QVERIFY(sameValue(m_settings->property(setting.toLatin1().constData()), expected));
        QCOMPARE(spies.emitted(), QStringList{setting + QStringLiteral("Changed 1")});
        delete form;
    }

    void projection_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<bool>("notFound");

        const int ok = QuestionObject::R_Ok;
        const int cancel = QuestionObject::R_Cancel;
        // Rows sorted by key: EPSG:2056, EPSG:25832, EPSG:3857, EPSG:4326.
        QTest::newRow("lower case with blanks") << "EPSG:4326" << 3 << ok << "  epsg:2056 "
                                                << "EPSG:2056" << 0 << false;
        QTest::newRow("code without prefix") << "EPSG:4326" << 3 << ok << "2056"
                                             << "EPSG:4326" << 3 << true;
        QTest::newRow("already stored") << "EPSG:3857" << 2 << ok << "EPSG:3857"
                                        << "EPSG:3857" << 2 << false;
        QTest::newRow("cancelled") << "EPSG:4326" << 3 << cancel << "EPSG:2056"
                                   << "EPSG:4326" << 3 << false;
        QTest::newRow("stored in lower case") << "epsg:2056" << -1 << ok << "EPSG:25832"
                                              << "EPSG:25832" << 1 << false;
    }

    void projection()
    {
        QFETCH(QString, stored);
        QFETCH(int, shownIndex);
        QFETCH(int, answer);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, expectedIndex);
        QFETCH(bool, notFound);

        m_settings->set_coordinateProjection(stored);
        GenericFieldList *form = open();
        auto *projection = qobject_cast<ComboboxButtonField *>(form->at(27));
        auto *search = qobject_cast<ButtonField *>(form->at(28));
        QVERIFY(projection && search);
        auto *list = qobject_cast<KeyValueItemList *>(projection->ptrModel());
        QVERIFY(list);
        QCOMPARE(list->parent(), form);
        QCOMPARE(list->count(), 4);
        QCOMPARE(projection->rows()->count(), 0);
        QCOMPARE(projection->textRole(), QStringLiteral("label"));
        QCOMPARE(projection->buttonText(), QStringLiteral("Set"));
        QCOMPARE(projection->currentIndex(), shownIndex);

        QSignalSpy changed(m_settings, &GlobalSettings::coordinateProjectionChanged);
        // "Set" without a choice writes nothing.
        if (shownIndex < 0) {
            emit projection->buttonClicked();
            QCOMPARE(changed.count(), 0);
        }

        QSignalSpy request(m_manager.get(), &AbstractManager::showTextInputDialog);
        QSignalSpy message(m_manager.get(), &AbstractManager::showMessageDialog);
        emit search->clicked();
        QCOMPARE(request.count(), 1);
        QPointer<TextInputObject> input = request.at(0).at(0).value<TextInputObject *>();
        QVERIFY(input);
        QCOMPARE(input->parent(), m_manager.get());
        QCOMPARE(input->title(), QStringLiteral("Search"));
        QCOMPARE(input->message(), QStringLiteral("Enter the coordinate projection name:"));
        QCOMPARE(input->inputText(), stored);
        emit input->finished(QuestionObject::Result(answer), typed);

        QCOMPARE(m_settings->coordinateProjection(), expected);
        QCOMPARE(changed.count(), expected == stored ? 0 : 1);
        QCOMPARE(projection->currentIndex(), expectedIndex);
        QCOMPARE(message.count(), notFound ? 1 : 0);
        if (notFound) {
            QCOMPARE(message.at(0).at(0).toString(), QStringLiteral("Error"));
            QCOMPARE(message.at(0).at(1).toString(), QStringLiteral("The given coordinate projection was not found."));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!input);
        delete form;
    }

    void language_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("expected");

        QTest::newRow("automatic") << "" << 0 << 4 << "de";
        QTest::newRow("unknown code") << "xx" << -1 << 1 << "nl";
        QTest::newRow("french") << "fr" << 3 << 7 << "zh";
    }

    void language()
    {
        QFETCH(QString, stored);
        QFETCH(int, shownIndex);
        QFETCH(int, chosen);
        QFETCH(QString, expected);

        m_settings->set_preferedLanguage(stored);
        GenericFieldList *form = open();
        auto *language = qobject_cast<ComboBoxField *>(form->at(14));
        QVERIFY(language);
        QStringList rows;
        for (int row = 0; row < language->rows()->count(); ++row)
            rows << language->rows()->at(row)->label() + QLatin1Char('=')
                        + language->rows()->at(row)->value().toString();
        QCOMPARE(rows, QStringList({"Auto=", "Dutch=nl", "English=en", "French=fr", "German=de", "Italian=it",
                                    "Spanish=es", "Traditional Chinese=zh"}));
        QCOMPARE(language->currentIndex(), shownIndex);
        QCOMPARE(m_settings->preferedLanguage(), stored);

        const QString cancelBefore = Translator::instance()->strCancel();
        language->set_currentIndex(chosen);
        QCOMPARE(m_settings->preferedLanguage(), expected);
        QVERIFY(Translator::instance()->strCancel() != cancelBefore);
        // The open form keeps the texts of its opening.
        QCOMPARE(language->label(), QStringLiteral("Language"));
        language->set_currentIndex(99);
        QCOMPARE(m_settings->preferedLanguage(), expected);
        delete form;
    }

    // Width previews follow their own colour only; the marker preview follows the size.
    void previews()
    {
        m_settings->set_defaultTrackColor(QColor(Qt::red));
        m_settings->set_defaultRouteColor(QColor(Qt::blue));
        m_settings->set_selectedTrackColor(QColor(Qt::yellow));
        m_settings->set_waypointMarkerSize(32);
        GenericFieldList *form = open();
        auto *trackWidth = qobject_cast<LineWidthField *>(form->at(35));
        auto *trackColor = qobject_cast<ColorField *>(form->at(36));
        auto *routeWidth = qobject_cast<LineWidthField *>(form->at(37));
        auto *selectedWidth = qobject_cast<LineWidthField *>(form->at(39));
        auto *size = qobject_cast<IntInputField *>(form->at(45));
        auto *preview = qobject_cast<IconField *>(form->at(46));
        QVERIFY(trackWidth && trackColor && routeWidth && selectedWidth && size && preview);
        QCOMPARE(trackWidth->color(), QColor(Qt::red));
        QCOMPARE(trackWidth->minimum(), 1);
        QCOMPARE(trackWidth->maximum(), 100);

        trackColor->set_color(QColor(Qt::green));
        QCOMPARE(trackWidth->color(), QColor(Qt::green));
        QCOMPARE(routeWidth->color(), QColor(Qt::blue));
        QCOMPARE(selectedWidth->color(), QColor(Qt::yellow));

        QCOMPARE(preview->width(), 32);
        QCOMPARE(preview->height(), 32);
        QVERIFY(!preview->changeable());
        size->set_value(64);
        QCOMPARE(preview->width(), 64);
        QCOMPARE(preview->height(), 64);

        auto *direction = qobject_cast<IconField *>(form->at(41));
        QVERIFY(direction && direction->changeable());
        QSignalSpy colorPicker(m_manager.get(), &AbstractManager::showColorPicker);
        QSignalSpy iconPicker(m_manager.get(), &AbstractManager::showIconPicker);
        trackColor->requestColorPicker();
        direction->requestIconPicker();
        QCOMPARE(colorPicker.count(), 1);
        QCOMPARE(iconPicker.count(), 1);
        delete form;
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestAppSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appsettings.moc"
