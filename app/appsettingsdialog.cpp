// The application settings dialog of AppManager: one form of live-bound settings fields,
// built anew at every opening (showAppSettings) and handed to QML with showFieldEdit.

#include <QPointer>

#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/settingsfieldbuilder.h"
#include "app/textinputobject.h"
#include "maps/mapmanager.h"
#include "maps/stylemanager.h"
#include "online/backgroundfiledownloader.h"
#include "search/abstractreversegeocodeprovider.h"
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
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/iconfield.h"
#include "ui/iconpickerobject.h"
#include "ui/infotextfield.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/linewidthfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "ui/transparencyfield.h"

#include <cmath>

namespace {

const QString SEARCH_TERM_KEY = QStringLiteral("settings_search_term");
const QString SEARCH_VISIBLE_KEY = SEARCH_TERM_KEY + QStringLiteral("visible");
const QString MARKER_PREVIEW_ICON = QStringLiteral(":/images/marker_red.png");
constexpr int SECONDS_LIMIT = 36000;
constexpr int LINE_WIDTH_MAX = 100;
constexpr qlonglong MS_PER_SECOND = 1000;

using Builder = SettingsFieldBuilder;
using S = GlobalSettings;

// Fields 1 to 18: display and behaviour, language, fade-out and lock times.
void addGeneralFields(const Builder &b, Translator *texts, SensorManager *sensors)
{
    GlobalSettings *settings = b.settings();
    b.addCheckbox(texts->strKeepScreenOn(), &S::keepScreenOn, &S::set_keepScreenOn);
    b.addCheckbox(texts->strMapScalebarVisible(), &S::mapScalebarVisible, &S::set_mapScalebarVisible);
    b.addCheckbox(texts->strMapCenterCrossVisible(), &S::mapCenterCrossVisible, &S::set_mapCenterCrossVisible);
    if (settings->isDesktopVersion())
        b.addCheckbox(texts->strMultiWindowMode(), &S::desktopWindowMode, &S::set_desktopWindowMode);
    CheckboxField *coordinateInfo = b.addCheckbox(texts->strMapCoordinateInfoVisible(), &S::mapCoordinateInfoVisible,
                                                  &S::set_mapCoordinateInfoVisible);

    CheckboxField *altitude = b.makeCheckbox(texts->strShowAltitudeDataOnMap(), &S::showMapAltitudeData);
    altitude->update_visible(coordinateInfo->checked());
    QObject::connect(coordinateInfo, &CheckboxField::checkedChanged, altitude, &GenericField::update_visible);
    b.addCheckbox(altitude, &S::set_showMapAltitudeData);

    b.addCheckbox(texts->strMapCompassVisible(), &S::mapCompassVisible, &S::set_mapCompassVisible);
    if (sensors && sensors->isCompassSupported())
        b.addCheckbox(texts->strShowMagneticCompass(), &S::showMagneticCompass, &S::set_showMagneticCompass);
    b.addCheckbox(texts->strShowTopToolbar(), &S::showTopToolbar, &S::set_showTopToolbar);
    b.addCheckbox(texts->strShowTopToolbarHandle(), &S::showTopToolbarHandle, &S::set_showTopToolbarHandle);
    b.addCheckbox(texts->strShowBottomToolbarHandle(), &S::showBottomToolbarHandle, &S::set_showBottomToolbarHandle);
    b.addCheckbox(texts->strMapPopupMenuEnabled(), &S::mapPopupMenuEnabled, &S::set_mapPopupMenuEnabled);
    b.addCheckbox(texts->strStopTrackingOnMapTouch(), &S::stopTrackingOnTouch, &S::set_stopTrackingOnTouch);
    b.addCheckbox(texts->strStopCompassAndTrackingOnBackground(), &S::stopTrackingAndCompassOnBackground,
                  &S::set_stopTrackingAndCompassOnBackground);

    // The language: the combo box only selects; what is stored is the settings' business.
    auto *language = b.make<ComboBoxField>(texts->strLanguage());
    const OrderedStringMap languages = settings->getSupportedLanguages();
    for (const QString &code : languages.keys())
        language->rows()->append(new KeyValueItem(languages.value(code), QVariant(code)));
    for (int row = 0; row < language->rows()->count(); ++row) {
        if (language->rows()->at(row)->value().toString() == settings->preferedLanguage()) {
            language->set_currentIndex(row);
            break;
        }
    }
    const QPointer<GlobalSettings> guard(settings);
    b.add(language, &ComboBoxField::currentIndexChanged, [language, guard](int index) {
        if (index < 0 || index >= language->rows()->count() || !guard)
            return;
        guard->selectLanguage(language->rows()->at(index)->value().toString());
    });
    b.add(b.make<InfoTextField>(texts->strLanguageInfo()));

    b.addIntInput(texts->strAutomaticControlsFadeOutTime(), &S::automaticControlsFadeOutTime,
                  &S::set_automaticControlsFadeOutTime, -1, SECONDS_LIMIT, texts->strSecond());
    b.addIntInput(texts->strAutomaticScreenLockTime(), &S::automaticScreenLockTime, &S::set_automaticScreenLockTime, -1,
                  SECONDS_LIMIT, texts->strSecond());
}

// Fields 19 to 26: overlays and reverse geocoding; 25 and 26 are not shown.
void addOverlayFields(const Builder &b, Translator *texts)
{
    b.addCheckbox(texts->strShowWaypointNames(), &S::showWaypointNames, &S::set_showWaypointNames);
    b.addCheckbox(texts->strClusterOverlays(), &S::clusterOverlays, &S::set_clusterOverlays);
    b.addIntInput(texts->strMaxVisibleOverlayItems(), &S::maxVisibleOverlayItems, &S::set_maxVisibleOverlayItems, 1,
                  10000);
    b.addIntInput(texts->strMaxSearchResults(), &S::maxSearchResults, &S::set_maxSearchResults, 1, 1000);

    b.addEnumComboBox<ReverseGeoCodeConstants::ProviderMode>(
        texts->strReverseGeoCodeMode(),
        {{texts->strReverseGeoCodeMode_MapOrProvider(), AbstractReverseGeoCodeProvider::PT_MapOrProvider},
         {texts->strReverseGeoCodeMode_MapOnly(), AbstractReverseGeoCodeProvider::PT_MapOnly},
         {texts->strReverseGeoCodeMode_ProviderOnly(), AbstractReverseGeoCodeProvider::PT_ProviderOnly}},
        &S::reverseGeoCodeMode, &S::set_reverseGeoCodeMode);

    auto *provider = b.make<ComboBoxField>(texts->strReverseGeoCodeProvider());
    provider->update_rows(AbstractReverseGeoCodeProvider::createProviderList(provider));
    Builder::selectEnumValue(provider, int(b.settings()->lastReverseGeoCodeProviderId()));
    Builder::connectEnumComboBox(
        provider, b.context(),
        Builder::enumWriter<ReverseGeoCodeConstants::Provider>(b.settings(), &S::set_lastReverseGeoCodeProviderId));
    b.add(provider);
    // "Reverse geo-code POIs" and "Reverse geo-code ways" choose what the map data is searched
    // for; places are named only by the online service here, so they are not offered (the
    // settings keep their stored values).
}

// Fields 30 and 31: the projection list with its "Set" button, and the search by key.
void addProjectionFields(const Builder &b, AppManager *manager, Translator *texts)
{
    // Read and built at every opening and freed with the form.
    KeyValueItemList *projections =
        CoordinateProjection::createProjectionList(CoordinateProjection::getEpsgProjections(), b.form());

    auto *projection = b.make<ComboboxButtonField>(texts->strCoordinateProjection(), texts->strSet());
    projection->update_ptrModel(projections);
    projection->set_currentIndex(projections->indexOfValue(QVariant(b.settings()->coordinateProjection())));
    projection->update_textRole(QStringLiteral("label"));
    const QPointer<GlobalSettings> settings(b.settings());
    b.add(projection, &ComboboxButtonField::buttonClicked, [projection, projections, settings]() {
        const int index = projection->currentIndex();
        if (index < 0 || index >= projections->count() || !settings)
            return;
        settings->set_coordinateProjection(projections->at(index)->value().toString());
    });

    // The answer may come after the form is gone: the handler holds the form's objects guarded.
    const QPointer<ComboboxButtonField> projectionGuard(projection);
    const QPointer<KeyValueItemList> projectionsGuard(projections);
    auto *search = b.make<ButtonField>(texts->strSearch());
    b.add(search, &ButtonField::clicked, [manager, settings, projectionGuard, projectionsGuard]() {
        Translator *searchTexts = Translator::instance();
        auto *input =
            new TextInputObject(searchTexts->strSearch(), searchTexts->strEnterCoordinateProjection(), manager);
        if (settings)
            input->update_inputText(settings->coordinateProjection());
        QObject::connect(
            input, &TextInputObject::finished, manager,
            [manager, input, projectionGuard, projectionsGuard](QuestionObject::Result result, const QString &text) {
                if (result == QuestionObject::R_Ok && projectionGuard && projectionsGuard) {
                    const int index = projectionsGuard->indexOfValue(QVariant(text.toUpper().trimmed()));
                    if (index < 0) {
                        Translator *answerTexts = Translator::instance();
                        emit manager->showMessageDialog(answerTexts->strError(),
                                                        answerTexts->strCoordinateProjectionNotFound());
                    } else {
                        projectionGuard->set_currentIndex(index);
                        emit projectionGuard->buttonClicked();
                    }
                }
                input->deleteLater();
            });
        emit manager->showTextInputDialog(input);
    });
}

// One line width with its preview in the colour of the same line, followed by that colour.
void addLineStyleFields(const Builder &b, AppManager *manager, const QString &widthLabel, Builder::Getter<int> width,
                        Builder::Setter<int> setWidth, const QString &colorLabel, Builder::Getter<QColor> color,
                        Builder::Setter<QColor> setColor, void (GlobalSettings::*colorChanged)(const QColor &))
{
    GlobalSettings *settings = b.settings();
    auto *widthField = b.make<LineWidthField>(widthLabel, (settings->*width)());
    widthField->update_minimum(1);
    widthField->update_maximum(LINE_WIDTH_MAX);
    widthField->set_color((settings->*color)());
    QObject::connect(settings, colorChanged, widthField, &LineWidthField::set_color);
    b.add(widthField, &LineWidthField::valueChanged, b.writer(setWidth));

    b.addColor(colorLabel, color, setColor, manager);
}

// Fields 32 to 49: routes and tracks, line styles, import options and the marker size.
void addTrackFields(const Builder &b, AppManager *manager, Translator *texts, UnitHandler *units)
{
    GlobalSettings *settings = b.settings();
    const QPointer<GlobalSettings> guard(settings);
    b.addCheckbox(texts->strShowRouteDirectionMarkers(), &S::showRouteDirectionMarkers,
                  &S::set_showRouteDirectionMarkers);
    b.addCheckbox(texts->strShowRoutingDialogOnTrackRecordingStart(), &S::showRoutingDialogOnTrackRecordingStart,
                  &S::set_showRoutingDialogOnTrackRecordingStart);
    b.addCheckbox(texts->strVisualizeElevationInRoutes(), &S::visualizeElevationInRoutes,
                  &S::set_visualizeElevationInRoutes);

    // The marker interval is stored in metres and edited in whole long-distance units.
    CheckboxField *markers = b.makeCheckbox(texts->strShowRouteDistanceMarkers(), &S::showRouteDistanceMarkers);
    const int shownInterval = int(
        std::floor(units->convertKilometersToLongDistance(settings->routeDistanceMarkersInterval() / 1000.0) + 0.5));
    IntInputField *interval = b.makeIntInput(texts->strRouteDistanceMarkerInterval(), shownInterval, 1, 10000,
                                             units->getLongDistanceString());
    interval->update_visible(markers->checked());
    b.add(markers, &CheckboxField::checkedChanged, [guard, interval](bool checked) {
        if (guard)
            guard->set_showRouteDistanceMarkers(checked);
        interval->update_visible(checked);
    });
    b.add(interval, &IntInputField::valueChanged, [guard](int value) {
        if (guard)
            guard->set_routeDistanceMarkersInterval(UnitHandler::instance()->convertLongDistanceToKilometers(value)
                                                    * 1000.0);
    });

    auto *opacity = b.make<TransparencyField>(texts->strTrackOpacity(), settings->trackOpacity());
    opacity->update_minimum(0.1);
    opacity->update_maximum(1.0);
    b.add(opacity, &SliderField::valueChanged, b.writer(&S::set_trackOpacity));

    addLineStyleFields(b, manager, texts->strDefaultTrackWidth(), &S::defaultTrackWidth, &S::set_defaultTrackWidth,
                       texts->strDefaultTrackColor(), &S::defaultTrackColor, &S::set_defaultTrackColor,
                       &S::defaultTrackColorChanged);
    addLineStyleFields(b, manager, texts->strDefaultRouteWidth(), &S::defaultRouteWidth, &S::set_defaultRouteWidth,
                       texts->strDefaultRouteColor(), &S::defaultRouteColor, &S::set_defaultRouteColor,
                       &S::defaultRouteColorChanged);
    addLineStyleFields(b, manager, texts->strSelectedTrackWidth(), &S::selectedTrackWidth, &S::set_selectedTrackWidth,
                       texts->strSelectedTrackColor(), &S::selectedTrackColor, &S::set_selectedTrackColor,
                       &S::selectedTrackColorChanged);

    auto *direction = b.make<IconField>(texts->strMapDirectionMarkerIconPath(), settings->mapDirectionMarkerIconPath());
    direction->update_changeable(true);
    direction->update_width(40);
    direction->update_height(40);
    QObject::connect(direction, &IconField::showIconPicker, manager, &AbstractManager::showIconPicker);
    b.add(direction, &IconField::iconChanged, b.writer(&S::set_mapDirectionMarkerIconPath));

    b.addCheckbox(texts->strImportTrackSegmentsAsTracks(), &S::importTrackSegmentsAsTracks,
                  &S::set_importTrackSegmentsAsTracks);
    CheckboxField *subFolder =
        b.makeCheckbox(texts->strCreateSubFolderForSegments(), &S::createNewFolderFoTrackSegments);
    subFolder->update_visible(settings->importTrackSegmentsAsTracks());
    QObject::connect(settings, &GlobalSettings::importTrackSegmentsAsTracksChanged, subFolder,
                     &GenericField::update_visible);
    b.addCheckbox(subFolder, &S::set_createNewFolderFoTrackSegments);
    b.addCheckbox(texts->strUsePlainGarminSymbols(), &S::usePlainGarminSymbols, &S::set_usePlainGarminSymbols);

    IntInputField *markerSize = b.makeIntInput(texts->strWaypointMarkerSize(), settings->waypointMarkerSize(), 1, 1000);
    auto *preview = b.make<IconField>(QString(), MARKER_PREVIEW_ICON);
    preview->update_changeable(false);
    preview->update_height(settings->waypointMarkerSize());
    preview->update_width(settings->waypointMarkerSize());
    b.add(markerSize, &IntInputField::valueChanged, [guard, preview](int size) {
        if (guard)
            guard->set_waypointMarkerSize(size);
        preview->update_height(size);
        preview->update_width(size);
    });
    b.add(preview);
}

// Fields 50 to 52: live tracking.
void addLiveTrackingFields(const Builder &b, Translator *texts)
{
    const QPointer<GlobalSettings> guard(b.settings());
    b.add(b.makeIntInput(texts->strLiveTrackingSendingInterval(),
                         int(b.settings()->liveTrackingSendingIntervalMs() / MS_PER_SECOND), 1, 10000,
                         QStringLiteral("s")),
          &IntInputField::valueChanged, [guard](int seconds) {
              if (guard)
                  guard->set_liveTrackingSendingIntervalMs(qlonglong(seconds) * MS_PER_SECOND);
          });
    b.addIntInput(texts->strLiveTrackingSendingQueueSize(), &S::liveTrackingSendingQueueSize,
                  &S::set_liveTrackingSendingQueueSize, 1, 1000);
    b.addIntInput(texts->strNumberOfRetries(), &S::liveTrackingRetryCount, &S::set_liveTrackingRetryCount, 1, 10000);
}

// A decimal field with its bounds and step.
DoubleInputField *makeDoubleInput(const Builder &b, const QString &label, double value, double minimum, double maximum,
                                  double step)
{
    auto *field = b.make<DoubleInputField>(label, value);
    field->update_minimum(minimum);
    field->update_maximum(maximum);
    field->update_stepSize(step);
    return field;
}

// A tile size field: 256 to 1024 in steps of 256, chosen with the buttons only.
IntInputField *makeTileSizeInput(const Builder &b, const QString &label, int value)
{
    IntInputField *field = b.makeIntInput(label, value, 256, 1024);
    field->update_stepSize(256);
    field->update_editable(false);
    return field;
}

// The field values of Restore default settings for a screen of the given pixel ratio.
struct MapDefaultFields {
    TransparencyField *overlayOpacity = nullptr;
    DoubleInputField *textScale = nullptr;
    DoubleInputField *userScale = nullptr;
    IntInputField *mapsforgeTileSize = nullptr;
    IntInputField *tileSize = nullptr;
    IntInputField *subtileCount = nullptr;
    CheckboxField *highQuality = nullptr;
    CheckboxField *limitZoomLevels = nullptr;
};

// Sets the fields, never the settings: each field that really changes signals its own
// handler, which writes its setting (and reloads the Mapsforge layers for the scales and
// the Mapsforge tile size).
void restoreMapDefaults(const MapDefaultFields &fields, double devicePixelRatio)
{
    fields.overlayOpacity->set_value(0.5);
    fields.textScale->set_value(1.0);
    fields.userScale->set_value(devicePixelRatio);
    const double scaledTileSize = 256.0 * devicePixelRatio;
    fields.mapsforgeTileSize->set_value(scaledTileSize >= 512.0 ? 512 : int(scaledTileSize));
    fields.tileSize->set_value(256);
    fields.subtileCount->set_value(100);
    fields.highQuality->set_checked(true);
    fields.limitZoomLevels->set_checked(false);
}

// Fields 53 to 68: maps, with Reload map, Restore default settings, the address of the map
// download catalogue and the addresses of the two theme archives of the style download form.
void addMapFields(const Builder &b, AppManager *manager, Translator *texts)
{
    GlobalSettings *settings = b.settings();
    const QPointer<GlobalSettings> guard(settings);
    MapDefaultFields defaults;

    defaults.overlayOpacity = b.make<TransparencyField>(texts->strOverlayMapOpacity(), settings->overlayMapOpacity());
    defaults.overlayOpacity->update_minimum(0.1);
    defaults.overlayOpacity->update_maximum(1.0);
    b.add(defaults.overlayOpacity, &SliderField::valueChanged, b.writer(&S::set_overlayMapOpacity));
    b.addCheckbox(texts->strAutomaticMapSwitching(), &S::automaticMapSwitching, &S::set_automaticMapSwitching);

    // The Mapsforge layers take their scales and tile size when they load: every change
    // reloads them at once, also one that leaves the stored value as it was.
    const auto writeAndReload = [manager](std::function<void()> write) {
        write();
        if (MapManager *maps = manager->mapManager())
            maps->reloadMapsforgeLayers();
    };
    defaults.textScale =
        makeDoubleInput(b, texts->strMapsforgeTextScaleFactor(), settings->mapsforgeTextScaleFactor(), 0.1, 20.0, 0.1);
    b.add(defaults.textScale, &DoubleInputField::valueChanged, [guard, writeAndReload](double value) {
        writeAndReload([guard, value]() {
            if (guard)
                guard->set_mapsforgeTextScaleFactor(value);
        });
    });
    defaults.userScale =
        makeDoubleInput(b, texts->strMapsforgeUserScaleFactor(), settings->mapsforgeUserScaleFactor(), 0.1, 20.0, 0.1);
    b.add(defaults.userScale, &DoubleInputField::valueChanged, [guard, writeAndReload](double value) {
        writeAndReload([guard, value]() {
            if (guard)
                guard->set_mapsforgeUserScaleFactor(value);
        });
    });
    defaults.mapsforgeTileSize = makeTileSizeInput(b, texts->strMapsforgeTileSize(), settings->mapsforgeTileSize());
    b.add(defaults.mapsforgeTileSize, &IntInputField::valueChanged, [guard, writeAndReload](int value) {
        writeAndReload([guard, value]() {
            if (guard)
                guard->set_mapsforgeTileSize(value);
        });
    });
    defaults.tileSize = makeTileSizeInput(b, texts->strTileSize(), settings->tileSize());
    b.add(defaults.tileSize, &IntInputField::valueChanged, b.writer<int>(&S::set_tileSize));

    // Decided once, as the form is built: a recording keeps its map.
    TrackManager *tracks = manager->trackManager();
    if (!tracks || tracks->editingMode() != TrackManager::EM_Recording) {
        GenericFieldList *form = b.form();
        b.add(b.make<ButtonField>(texts->strReloadMap()), &ButtonField::clicked, [manager, form]() {
            emit form->save();
            manager->set_appState(AppManager::AS_Uninitialized);
            emit manager->requestMapReload();
        });
    }

    defaults.subtileCount = b.makeIntInput(texts->strRasterMapsHighZoomMaxSubtileCount(),
                                           settings->sqliteHighZoomStitchingSubTiles(), 1, 10000);
    defaults.subtileCount->update_stepSize(10);
    b.add(defaults.subtileCount, &IntInputField::valueChanged, b.writer<int>(&S::set_sqliteHighZoomStitchingSubTiles));
    b.add(b.make<InfoTextField>(texts->strRasterMapsHighZoomMaxSubtileCountInfo()));
    defaults.highQuality = b.addCheckbox(texts->strHighQualityRasterRendering(), &S::highQualityRasterRendering,
                                         &S::set_highQualityRasterRendering);
    defaults.limitZoomLevels =
        b.addCheckbox(texts->strLimitMapZoomLevels(), &S::limitMapsToZoomLevels, &S::set_limitMapsToZoomLevels);
    const double devicePixelRatio = settings->devicePixelRatio();
    b.add(b.make<ButtonField>(texts->strRestoreDefaultSettings()), &ButtonField::clicked,
          [defaults, devicePixelRatio]() { restoreMapDefaults(defaults, devicePixelRatio); });
    b.addCheckbox(texts->strAlternativeMouseMode(), &S::alternativeMouseMode, &S::set_alternativeMouseMode);
    // The catalogue page reads the address each time it fetches the catalogue.
    b.add(b.make<TextInputField>(texts->strMapDownloadCatalogueUrl(), settings->mapDownloadCatalogueUrl()),
          &TextInputField::textChanged, b.writer(&S::set_mapDownloadCatalogueUrl));
    // The style download form reads these addresses when one of its archive buttons is pressed;
    // the labels name the buttons.
    b.add(b.make<TextInputField>(texts->strStyleDownloadAddress().arg(StyleManager::downloadArchiveName(1)),
                                 settings->styleDownloadUrl1()),
          &TextInputField::textChanged, b.writer(&S::set_styleDownloadUrl1));
    b.add(b.make<TextInputField>(texts->strStyleDownloadAddress().arg(StyleManager::downloadArchiveName(2)),
                                 settings->styleDownloadUrl2()),
          &TextInputField::textChanged, b.writer(&S::set_styleDownloadUrl2));
}

// Fields 69 and 70: hill shading, written without a reload.
void addHillshadingFields(const Builder &b, Translator *texts)
{
    b.addCheckbox(texts->strMapsforgeEnableInterpolationOverlap(), &S::mapsforgeEnableInterpolationOverlap,
                  &S::set_mapsforgeEnableInterpolationOverlap);
    b.addEnumComboBox<MapPluginGlobalSettings::ShadingAlgorithmType>(
        texts->strMapsforgeShadingAlgorithm(),
        {{texts->strMapsforgeShadingAlgorithm_Simple(), MapPluginGlobalSettings::SAT_SimpleShading},
         {texts->strMapsforgeShadingAlgorithm_Diffuse(), MapPluginGlobalSettings::SAT_DiffuseLightShading}},
        &S::mapsforgeShadingAlgorithm, &S::set_mapsforgeShadingAlgorithm);
}

// One of the four transfer buttons: a click asks for a file (start folder
// lastAppDatabaseExportPath) and hands the answer to the manager's result handler.
struct TransferPicker {
    QString title;
    QList<FilePickerExtension> extensions;
    FilePickerObject::FileSelectionMode mode;
    FilePickerObject::FileType fileType;
    void (AppManager::*handler)(const QStringList &);
};

void addTransferButton(const Builder &b, AppManager *manager, const QString &label, const TransferPicker &picker)
{
    const QPointer<GlobalSettings> guard(b.settings());
    b.add(b.make<ButtonField>(label), &ButtonField::clicked, [manager, guard, picker]() {
        FilePickerObject *request = FilePickerObject::create(
            picker.title, guard ? guard->lastAppDatabaseExportPath() : QString(), picker.extensions, picker.mode);
        request->update_fileType(picker.fileType);
        QObject::connect(request, &FilePickerObject::pickingFinished, manager, picker.handler);
        emit manager->requestFilePicker(request);
    });
}

// Fields 71 to 82 and the credentials notice: scaling, theme, and the backups.
void addAdvancedFields(const Builder &b, AppManager *manager, Translator *texts)
{
    GlobalSettings *settings = b.settings();
    const QPointer<GlobalSettings> guard(settings);
    if (BackgroundFileDownloader::isSupported())
        b.addCheckbox(texts->strUseBackgroundDownloader(), &S::useBackgroundDownloader,
                      &S::set_useBackgroundDownloader);
    b.add(b.make<InfoTextField>(texts->strScreenScalingFactorInfo()));
    DoubleInputField *scaling =
        makeDoubleInput(b, texts->strScreenScalingFactor(), settings->userScreenScalingFactor(), 0.5, 5.0, 0.1);
    scaling->update_decimals(2);
    b.add(scaling, &DoubleInputField::valueChanged, b.writer(&S::set_userScreenScalingFactor));

    auto *lightTheme = b.make<CheckboxField>(texts->strLightTheme(), settings->globalStyle() == AppConstants::ST_Light);
    b.add(lightTheme, &CheckboxField::checkedChanged, [guard](bool checked) {
        if (guard)
            guard->set_globalStyle(checked ? AppConstants::ST_Light : AppConstants::ST_Dark);
    });
    b.addColor(texts->strThemeAccentColor(), &S::globalStyleColor, &S::set_globalStyleColor, manager);
    b.addColor(texts->strButtonColor(), &S::globalButtonColor, &S::set_globalButtonColor, manager);

    const QList<FilePickerExtension> allThenDatabases{{texts->strAllFiles(), {QStringLiteral("*.*")}},
                                                      {QString(), {QStringLiteral("*.sqlite")}}};
    const QList<FilePickerExtension> settingsFiles{{QString(), {QStringLiteral("*.vds")}}};
    const QList<FilePickerExtension> settingsThenAll{{QString(), {QStringLiteral("*.vds")}},
                                                     {texts->strAllFiles(), {QStringLiteral("*.*")}}};
    b.add(b.make<InfoTextField>(texts->strImportAppDatabaseInfo()));
    addTransferButton(b, manager, texts->strExportAppDatabase(),
                      {texts->strExportAppDatabase(), allThenDatabases, FilePickerObject::FSM_Save,
                       FilePickerObject::FT_Track, &AppManager::exportAppDatabase});
    addTransferButton(b, manager, texts->strImportAppDatabase(),
                      {texts->strImportAppDatabase(), allThenDatabases, FilePickerObject::FSM_Single,
                       FilePickerObject::FT_Track, &AppManager::importAppDatabase});
    b.add(b.make<InfoTextField>(texts->strSettingsExportImportInfo()));
    b.add(b.make<InfoTextField>(texts->strSettingsExportNoCredentialsInfo()));
    addTransferButton(b, manager, texts->strExportSettings(),
                      {texts->strExportAppDatabase(), settingsFiles, FilePickerObject::FSM_Save,
                       FilePickerObject::FT_Generic, &AppManager::exportSettings});
    addTransferButton(b, manager, texts->strImportSettings(),
                      {texts->strImportAppDatabase(), settingsThenAll, FilePickerObject::FSM_Single,
                       FilePickerObject::FT_Track, &AppManager::importSettings});
}

} // namespace

ComboBoxField *AppManager::createTemperatureUnitField()
{
    Translator *texts = Translator::instance();
    return SettingsFieldBuilder::createEnumComboBox(
        texts->strTemperatureUnit(),
        {{texts->strCelsius(), UnitHandler::Celsius},
         {texts->strFahrenheit(), UnitHandler::Fahrenheit},
         {texts->strKelvin(), UnitHandler::Kelvin}},
        int(m_globalSettings->temperatureUnit()), this,
        SettingsFieldBuilder::enumWriter<UnitConstants::Temperature>(m_globalSettings, &S::set_temperatureUnit));
}

ComboBoxField *AppManager::createDistanceMetricField()
{
    Translator *texts = Translator::instance();
    return SettingsFieldBuilder::createEnumComboBox(
        texts->strDistanceMetric(),
        {{texts->strMetric(), UnitHandler::Metric},
         {texts->strImperial(), UnitHandler::Imperial},
         {texts->strNautic(), UnitHandler::Nautic}},
        int(m_globalSettings->distanceMetric()), this,
        SettingsFieldBuilder::enumWriter<UnitConstants::DistanceMetric>(m_globalSettings, &S::set_distanceMetric));
}

void AppManager::showAppSettings()
{
    if (!m_globalSettings)
        return;
    Translator *texts = Translator::instance();
    UnitHandler *units = UnitHandler::instance();

    auto *form = new GenericFieldList(this);
    if (m_searchStates.contains(SEARCH_TERM_KEY)) {
        form->set_managerLastSearchTerm(m_searchStates.value(SEARCH_TERM_KEY).toString());
        form->set_managerSearchFieldVisible(m_searchStates.value(SEARCH_VISIBLE_KEY).toBool());
    }

    SettingsFieldBuilder b(m_globalSettings, form, this);
    b.setSection(QString());
    addGeneralFields(b, texts, m_trackManager ? m_trackManager->sensorManager() : nullptr);
    b.setSection(texts->strOverlays());
    addOverlayFields(b, texts);

    b.setSection(texts->strUnits());
    for (ComboBoxField *unit : {createTemperatureUnitField(), createDistanceMetricField()}) {
        unit->update_section(texts->strUnits());
        b.add(unit);
    }
    b.addEnumComboBox<AppConstants::CoordinateMode>(
        texts->strCoordinateMode(),
        {{texts->strCoordinateModeDecimal(), AppConstants::CM_Decimal},
         {texts->strCoordinateModeDecimalWithDirection(), AppConstants::CM_DecimalWithDirection},
         {texts->strCoordinateModeDegrees(), AppConstants::CM_Degrees},
         {texts->strCoordinateModeDegreesWithDirection(), AppConstants::CM_DegreesWithDirection}},
        &S::coordinateMode, &S::set_coordinateMode);
    addProjectionFields(b, this, texts);
    b.setSection(texts->strTracks());
    addTrackFields(b, this, texts, units);
    b.setSection(texts->strLiveTracking());
    addLiveTrackingFields(b, texts);

    b.setSection(texts->strMaps());
    addMapFields(b, this, texts);
    b.setSection(texts->strHillshading());
    addHillshadingFields(b, texts);
    b.setSection(texts->strAdvanced());
    addAdvancedFields(b, this, texts);

    auto *topMenus = SettingsFieldBuilder::createSearchMenu(form, this);
    auto *bottomMenus = new MenuInfoItemList(this);
    const QPointer<GenericFieldList> formGuard(form);
    const QPointer<MenuInfoItemList> topGuard(topMenus);
    const QPointer<MenuInfoItemList> bottomGuard(bottomMenus);
    MenuInfoItem *closeEntry = bottomMenus->createItem(texts->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(closeEntry, &MenuInfoItem::triggered, this, [formGuard, topGuard, bottomGuard]() {
        if (formGuard)
            emit formGuard->save();
        if (bottomGuard)
            bottomGuard->deleteLater();
        if (topGuard)
            topGuard->deleteLater();
    });

    // The page shows the values from before an import: it closes as its Close button does.
    connect(this, &AppManager::settingsImported, closeEntry, &MenuInfoItem::trigger);
    connect(form, &GenericFieldList::save, this, [this, form]() {
        m_searchStates.insert(SEARCH_TERM_KEY, form->managerLastSearchTerm());
        m_searchStates.insert(SEARCH_VISIBLE_KEY, form->managerSearchFieldVisible());
    });
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::save, this, [this]() {
        if (m_globalSettings)
            m_globalSettings->saveSettings();
    });
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::cancel, this);

    emit showFieldEdit(texts->strSettings(), form, bottomMenus, topMenus, false);
}
