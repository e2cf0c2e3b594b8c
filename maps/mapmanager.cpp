#include "maps/mapmanager.h"

#include <QDir>
#include <QFileInfo>

#include "app/enumvalue.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "elevation/reliefcolorentry.h"
#include "elevation/relieffield.h"
#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "genericonlinemap/hillshaderproviderthread.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/mapsforge/mflatlong.h"
#include "genericonlinemap/mapsforge/mfmercatorprojection.h"
#include "genericonlinemap/mapsforge/mfpoint.h"
#include "genericonlinemap/utils.h"
#include "maps/builtinmaps.h"
#include "maps/genericonlinemaplayerengine.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapsforgemapanalyzer.h"
#include "maps/mapslogging.h"
#include "maps/oruxmapsmapanalyzer.h"
#include "maps/rmapmapanalyzer.h"
#include "maps/sortedmapfileobjectlist.h"
#include "maps/stylemanager.h"
#include "online/backgroundfiledownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "settings/networktransfer.h"
#include "settings/units/unithandler.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

const char *const MAIN_MAP_ID = "main";
const char *const OVERLAY_MAP_ID = "overlay";
// What a background download is for (FileDownloadInfo::kind): a map file.
constexpr int DOWNLOAD_KIND_MAP = 1;
// How long the message about tiles that cannot be loaded stays.
constexpr int TILE_FAILURE_TOAST_MS = 10000;

bool isMapsforgeMap(const MapFileObject *map)
{
    return map
           && (map->mapType() == MapFileObject::MapType_Mapsforge
               || map->mapType() == MapFileObject::MapType_MapsforgeMultimap);
}

// Keys of a relief map's settings in flags2, read by the relief tiles.
const char *const KEY_MIN_HEIGHT = "minheight";
const char *const KEY_MAX_HEIGHT = "maxheight";
const char *const KEY_COLOR_MODE = "colormode";
const char *const KEY_COLOR_TABLE = "colortable";

/// Adds the rows (text, value) to combo and selects the first row whose value is current;
/// without one, nothing is selected.
void appendComboRows(ComboBoxField *combo, const QList<QPair<QString, int>> &rows, int current)
{
    for (const auto &row : rows)
        combo->rows()->append(new KeyValueItem(row.first, row.second));
    for (int i = 0; i < combo->rows()->count(); ++i) {
        if (combo->rows()->at(i)->value().toInt() == current) {
            combo->set_currentIndex(i);
            break;
        }
    }
}

/// The stops of a stored colour table: each element as a ReliefColorEntry, converted when it
/// is of another type, opaque black at 0 when it cannot be.
QVector<ReliefColorEntry> reliefEntriesFromList(const QVariantList &stops)
{
    QVector<ReliefColorEntry> entries;
    entries.reserve(stops.size());
    for (const QVariant &stop : stops) {
        QVariant converted = stop;
        if (stop.userType() == qMetaTypeId<ReliefColorEntry>() || converted.convert(qMetaTypeId<ReliefColorEntry>()))
            entries.append(converted.value<ReliefColorEntry>());
        else
            entries.append(ReliefColorEntry(0, 0, 0, 255, 0.0));
    }
    return entries;
}

} // namespace

MapManager::MapManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_database(database)
{
    m_styleManager = new StyleManager(this);
    m_mapFolders = new GenericFolderManager(AbstractDatabaseStorageItem::ST_MapFolder, true, database, this);
    qRegisterMetaType<MapManager::Layer>("MapManager::Layer");

    if (m_globalSettings)
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(m_globalSettings.data());

    m_mapFileListSource = new MapFileObjectList(this);
    m_mapFileList = new SortedMapFileObjectList(this);
    m_mapFileList->setSourceModel(m_mapFileListSource);

    if (m_database)
        m_mapFileListSource->append(m_database->loadMaps());
    if (m_mapFileListSource->count() == 0)
        addBuiltInMaps();

    if (m_globalSettings) {
        if (!findMap(m_globalSettings->lastMapId()))
            m_globalSettings->update_lastMapId(m_mapFileListSource->at(0)->dbRowId());
        if (m_globalSettings->lastOverlayMapId() != -1 && !findMap(m_globalSettings->lastOverlayMapId()))
            m_globalSettings->update_lastOverlayMapId(-1);
    }

    updateMenus();

    connect(this, &MapManager::visibleRegionChanged, this, &MapManager::autoSwitchMap);
    connect(m_mapFolders, &GenericFolderManager::folderDeleted, this, &MapManager::onFolderDeleted);
    connect(m_mapFolders, &GenericFolderManager::selectedIndexChanged, this, &MapManager::onFolderSelected);
    connect(m_mapFolders, &GenericFolderManager::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(m_mapFolders, &GenericFolderManager::showQuestionDialog, this, &AbstractManager::showQuestionDialog);
    connect(m_mapFolders, &GenericFolderManager::showTextInputDialog, this, &AbstractManager::showTextInputDialog);
    connect(m_mapFolders, &GenericFolderManager::showListSelectionDialog, this,
            &AbstractManager::showListSelectionDialog);

    if (m_globalSettings)
        m_mapFolders->setSelectedFolderId(m_globalSettings->lastSelectedMapFolderId());

    m_elevationDataProvider = createElevationDataProvider(false, true);
    if (m_elevationDataProvider)
        connect(m_elevationDataProvider, &AbstractElevationDataProvider::altitudeDataReady, this,
                &MapManager::onAltitudeDataReady);
    connect(this, &MapManager::mapCenterChanged, this, &MapManager::onMapCenterChanged);
}

MapManager::~MapManager()
{
    saveCurrentMapPositions();
    qCDebug(lcMaps) << "Destroy MapManager";
}

void MapManager::addMapLayer(QObject *engine)
{
    auto *pluginEngine = qobject_cast<QGeoTiledMappingManagerEngineGenericOnlineMap *>(engine);
    if (!pluginEngine) {
        qCWarning(lcMaps) << "Invalid map layer added";
        return;
    }
    // The adapter is a child of the engine: it dies with it, which nulls the layer's entry.
    // An engine bound again keeps its one adapter, so its errors are shown once.
    auto *adapter = pluginEngine->findChild<GenericOnlineMapLayerEngine *>(QString(), Qt::FindDirectChildrenOnly);
    addMapLayer(adapter ? adapter : new GenericOnlineMapLayerEngine(pluginEngine));
}

void MapManager::addMapLayer(MapLayerEngine *engine)
{
    if (!engine)
        return;
    const QString mapId = engine->getMapId();
    Layer layer = L_NoLayer;
    qlonglong rememberedId = -1;
    if (mapId == QLatin1String(MAIN_MAP_ID)) {
        layer = L_Main;
        rememberedId = m_globalSettings ? m_globalSettings->lastMapId() : -1;
    } else if (mapId == QLatin1String(OVERLAY_MAP_ID)) {
        layer = L_Overlay;
        rememberedId = m_globalSettings ? m_globalSettings->lastOverlayMapId() : -1;
    } else {
        qCWarning(lcMaps) << "Invalid map layer added";
        return;
    }

    m_engines.insert(layer, engine);
    connect(engine, &MapLayerEngine::mapError, this, &MapManager::onEngineMapError, Qt::UniqueConnection);
    connect(engine, &MapLayerEngine::tileTransferFailed, this, &MapManager::onTileTransferFailed, Qt::UniqueConnection);
    connect(engine, &MapLayerEngine::tileTransferSucceeded, this, &MapManager::onTileTransferSucceeded,
            Qt::UniqueConnection);

    if (rememberedId < 0)
        return;
    MapFileObject *map = findMap(rememberedId);
    if (!map)
        return;
    loadMap(map, layer, QGeoCoordinate(map->lastLatitude(), map->lastLongitude()), map->lastZoom());
}

void MapManager::loadMap(MapFileObject *map, MapManager::Layer layer, const QGeoCoordinate &center, double zoom)
{
    if (!map || (layer != L_Main && layer != L_Overlay))
        return;
    MapLayerEngine *engine = engineForLayer(layer);

    if (MapFileObject *previous = mapShownInLayer(layer)) {
        saveMapPosition(previous);
        previous->update_loadedAsLayer(-1);
    }

    if (map->supportsCaching())
        ensureCacheFileInCacheFolder(map);

    if (engine) {
        QList<MapFileObject *> allMaps;
        allMaps.reserve(m_mapFileListSource->count());
        for (int i = 0; i < m_mapFileListSource->count(); ++i)
            allMaps.append(m_mapFileListSource->at(i));
        engine->setMap(map, nullptr, allMaps);
    }

    rememberLayerMap(layer, map->dbRowId());
    map->update_loadedAsLayer(layer);

    if (layer == L_Main) {
        if (zoom > -1)
            set_mapZoom(qMax(zoom, double(map->minZoom())));
        if (center.isValid() && center != m_mapCenter)
            set_mapCenter(center);
    }

    emit mapLoaded(layer, map);
    emit layerThemeStylingSupportChanged(layer, layerSupportsThemeStyling(layer));
    emit languageSupportChanged(layer, layerSupportsLanguages(layer));
}

void MapManager::unloadMap(MapFileObject *map)
{
    if (!map || map->loadedAsLayer() == -1)
        return;
    const Layer layer =
        (m_globalSettings && map->dbRowId() == m_globalSettings->lastOverlayMapId()) ? L_Overlay : L_Main;
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->unloadMap();
    rememberLayerMap(layer, -1);
    map->update_loadedAsLayer(-1);
    saveMapPosition(map);
    emit languageSupportChanged(layer, false);
    emit layerThemeStylingSupportChanged(layer, false);
}

void MapManager::reloadLayer(MapManager::Layer layer)
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->reloadMap();
}

void MapManager::reloadMapsforgeLayers()
{
    for (const QPointer<MapLayerEngine> &engine : qAsConst(m_engines)) {
        if (engine && isMapsforgeMap(engine->getCurrentMap()))
            engine->reloadMap();
    }
}

void MapManager::reloadAllLayers()
{
    for (const QPointer<MapLayerEngine> &engine : qAsConst(m_engines)) {
        if (engine)
            engine->reloadMap();
    }
}

void MapManager::saveMapPosition(MapFileObject *map)
{
    if (!map)
        return;
    qCDebug(lcMaps) << "Save last position";
    map->set_lastLatitude(m_mapCenter.latitude());
    map->set_lastLongitude(m_mapCenter.longitude());
    map->set_lastZoom(float(m_mapZoom));
    saveMapRecord(map);
}

// The map item (and with it the engine) may be gone before the manager at shut-down: the main
// layer's map is then the one the list marks as shown there.
void MapManager::saveCurrentMapPositions()
{
    if (MapFileObject *map = mapShownInLayer(L_Main))
        saveMapPosition(map);
}

// Plain fields first: automatic switching asks this on every frame of a pan.
bool MapManager::canReplaceAt(const MapFileObject *map, const QGeoCoordinate &coordinate) const
{
    return map->loadedAsLayer() < 0 && m_mapZoom >= map->minZoom() && m_mapZoom <= map->maxZoom()
           && map->boundingBox().contains(coordinate);
}

void MapManager::autoSwitchMap()
{
    if (!m_globalSettings || !m_globalSettings->automaticMapSwitching())
        return;
    const QGeoCoordinate center = m_visibleRegion.center();
    for (auto it = m_engines.cbegin(); it != m_engines.cend(); ++it) {
        MapLayerEngine *engine = it.value();
        if (!engine)
            continue;
        MapFileObject *current = engine->getCurrentMap();
        if (!current)
            continue;
        if (current->boundingBox().contains(center))
            continue;
        const Layer layer = it.key();
        const bool wantOverlay = layer == L_Overlay;
        // Runs on every frame of a pan: the flags (hash look-ups) last.
        for (int i = 0; i < m_mapFileListSource->count(); ++i) {
            MapFileObject *candidate = m_mapFileListSource->at(i);
            if (!canReplaceAt(candidate, center) || candidate->isOverlay() != wantOverlay
                || !candidate->isAutoMapSwitching())
                continue;
            loadMap(candidate, layer, m_mapCenter, m_mapZoom);
            break;
        }
    }
}

// The real centre is the point under the middle of the uncovered part of the view: the centre
// shifted back by the offset, in pixels of the Mercator map at the whole zoom level.
void MapManager::onMapCenterChanged(const QGeoCoordinate &center)
{
    if (m_globalSettings && m_globalSettings->showMapAltitudeData() && m_elevationDataProvider)
        m_elevationDataProvider->getAltitudeAsync(center);
    if (m_ignoreMapCenterUpdate)
        return;
    set_ignoreMapCenterUpdate(true);
    const QPointF offset = m_globalSettings ? m_globalSettings->mapCenterOffset() : QPointF();
    const int tileSize = m_globalSettings ? m_globalSettings->tileSize() : 256;
    const qint64 mapSize = MFMercatorProjection::getMapSize(int(m_mapZoom), tileSize);
    const MFPoint pixel = MFMercatorProjection::getPixel(MFLatLong(center), mapSize);
    const QGeoCoordinate realCenter =
        MFMercatorProjection::fromPixels(pixel.x - offset.x(), pixel.y - offset.y(), mapSize).toGeoCoordinate();
    set_mapRealCenter(realCenter);
    set_ignoreMapCenterUpdate(false);
}

void MapManager::onAltitudeDataReady(const QVector<double> &altitudeData)
{
    if (!altitudeData.isEmpty())
        update_mapAltitude(altitudeData.first());
}

void MapManager::updateScalebar(double distance, int targetWidth)
{
    if (distance == 0)
        return;
    UnitHandler *units = UnitHandler::instance();
    const double d = distance / units->getMetersPerShortUnit();
    const QVector<int> &steps = units->getScaleSteps();
    if (steps.isEmpty())
        return;
    int chosen = steps.last();
    for (int i = 0; i + 1 < steps.size(); ++i) {
        const int middle = (steps.at(i) + steps.at(i + 1)) / 2;
        if (middle > d && d > 0) {
            chosen = steps.at(i);
            break;
        }
    }
    update_scalebarWidth(int(targetWidth * chosen / d));
    update_scalebarText(units->getScaleText(chosen));
}

void MapManager::showSwitchMapDialog(const QGeoCoordinate &coordinate, bool includeOnline)
{
    auto *selection =
        new ListSelectionObject(Translator::instance()->strSwitchMap(), ListSelectionObject::SM_SingleSelection, this);
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        const bool online = map->mapType() == MapFileObject::MapType_Online
                            || map->mapType() == MapFileObject::MapType_Online_Overlay
                            || map->mapType() == MapFileObject::MapType_WMS;
        if ((online && !includeOnline) || !canReplaceAt(map, coordinate))
            continue;
        selection->rows()->append(new KeyValueItem(map->name(), map->dbRowId()));
    }
    // The list may change while the dialog is open: the choice is looked up by its id.
    connect(selection, &ListSelectionObject::finishedSingle, this, [this, selection](KeyValueItem *selectedItem) {
        if (selectedItem) {
            if (MapFileObject *chosen = findMap(selectedItem->value().toLongLong()))
                loadMap(chosen, L_Main, m_mapCenter, m_mapZoom);
        }
        selection->deleteLater();
    });
    emit showListSelectionDialog(selection);
}

bool MapManager::supportsReverseGeoCoding(MapManager::Layer layer) const
{
    if (!m_globalSettings)
        return true;
    switch (m_globalSettings->reverseGeoCodeMode()) {
    case ReverseGeoCodeConstants::PT_MapOnly: {
        MapLayerEngine *engine = engineForLayer(layer);
        return engine && isMapsforgeMap(engine->getCurrentMap());
    }
    default:
        return true;
    }
}

bool MapManager::layerSupportsThemeStyling(MapManager::Layer layer) const
{
    MapLayerEngine *engine = engineForLayer(layer);
    MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map && map->supportsStyling();
}

bool MapManager::layerSupportsLanguages(MapManager::Layer layer) const
{
    MapLayerEngine *engine = engineForLayer(layer);
    MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map && map->supportedLanguages().size() >= 2;
}

void MapManager::addBuiltInMaps()
{
    const QString cacheFolder = m_globalSettings ? m_globalSettings->mapCachePath() + QDir::separator() : QString();
    const QString appVersion = m_globalSettings ? m_globalSettings->appVersion() : QString();
    Translator *translator = Translator::instance();
    const QList<MapFileObject *> maps =
        createBuiltInMaps(cacheFolder, translator->strOfflineHillshader(), translator->strOfflineReliefMap(),
                          builtInMapUserAgent(appVersion));
    for (MapFileObject *map : maps) {
        saveMapRecord(map);
        m_mapFileListSource->append(map);
    }
}

void MapManager::showPredefinedOnlineMaps()
{
    const QString cacheFolder = m_globalSettings ? m_globalSettings->mapCachePath() + QDir::separator() : QString();
    const QString appVersion = m_globalSettings ? m_globalSettings->appVersion() : QString();
    const QString apiKey = m_globalSettings ? m_globalSettings->thunderforestApiKey() : QString();

    auto *candidates = new MapFileObjectList(this);
    candidates->append(createPredefinedOnlineMaps(cacheFolder, builtInMapUserAgent(appVersion), apiKey));

    auto *selection = new ListSelectionObject(Translator::instance()->strAddOnlineMap(),
                                              ListSelectionObject::SM_SingleSelection, this);
    for (int i = 0; i < candidates->count(); ++i)
        selection->rows()->append(new KeyValueItem(candidates->at(i)->name(), i));

    connect(selection, &ListSelectionObject::finishedSingle, this,
            [this, selection, candidates](KeyValueItem *selectedItem) {
                MapFileObject *chosen = selectedItem ? candidates->at(selectedItem->value().toInt()) : nullptr;
                if (chosen) {
                    chosen->setParent(m_mapFileListSource);
                    chosen->setFolderId(m_mapFolders->getSelectedFolderId());
                    saveMapRecord(chosen);
                    m_mapFileListSource->append(chosen);
                }
                candidates->deleteLater();
                selection->deleteLater();
            });
    emit showListSelectionDialog(selection);
}

void MapManager::addMapToList(MapFileObject *map)
{
    m_mapFileListSource->append(map);
}

void MapManager::downloadMap(const QString &url)
{
    const QString target = m_globalSettings ? m_globalSettings->offlineMapsPath() : QString();
    BackgroundFileDownloader::instance(nullptr)->addDownload(
        FileDownloadInfo(url, target, false, false, DOWNLOAD_KIND_MAP));
}

void MapManager::importMapAsync(const QString &, MapManager::Layer) {}

void MapManager::createPopupMenuForListEntry(MapFileObject *) {}

void MapManager::createMenus(FontAwesomeSymbols *, Translator *) {}

// The file's date goes into the stored timeModified: modifiedDateTime is derived from it, and
// the date sort and the next start read it there.
void MapManager::refreshMapFromFile(MapFileObject *map)
{
    if (!map)
        return;
    switch (map->mapType()) {
    case MapFileObject::MapType_Mapsforge:
        MapsforgeMapAnalyzer::refreshMapFileObject(map);
        break;
    case MapFileObject::MapType_RMap:
        RMapMapAnalyzer::refreshMapFileObject(map);
        break;
    case MapFileObject::MapType_Sqlite_Oruxmaps:
        OruxmapsMapAnalyzer::refreshMapFileObject(map);
        break;
    default: {
        const QFileInfo file(map->mapFilePath());
        if (!map->mapFilePath().isEmpty() && file.isFile()) {
            map->set_timeModified(getFileCreationTime(file).toMSecsSinceEpoch());
            map->set_filesize(file.size());
        }
        break;
    }
    }
    saveMapRecord(map);
}

GenericFieldList *MapManager::createMapSettingsFields(MapFileObject *map)
{
    if (!map)
        return nullptr;
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(this);
    const QPointer<GenericFieldList> form(fields);
    const QPointer<MapFileObject> guarded(map);

    // Save and cancel each end the form once.
    connect(fields, &GenericFieldList::save, this, [this, form, guarded]() {
        if (!form)
            return;
        form->disconnect(this);
        emit form->editingFinished();
        form->deleteLater();
        if (!guarded)
            return;
        if (guarded->dbRowId() < 0) {
            m_mapFileListSource->append(guarded.data());
            guarded->setFolderId(m_mapFolders->getSelectedFolderId());
        }
        saveMapRecord(guarded);
    });
    connect(fields, &GenericFieldList::cancel, this, [this, form, guarded]() {
        if (!form)
            return;
        form->disconnect(this);
        emit form->editingFinished();
        form->deleteLater();
        if (guarded && guarded->dbRowId() < 0)
            guarded->deleteLater();
    });

    auto *nameField = new TextInputField(translator->strName(), map->name());
    connect(nameField, &TextInputField::textChanged, map, &MapFileObject::set_name);
    fields->append(nameField);

    auto *commentField = new TextInputField(translator->strComment(), map->comments());
    commentField->setTextArea(true);
    connect(commentField, &TextInputField::textChanged, map, &MapFileObject::set_comments);
    fields->append(commentField);

    auto *attributionField = new TextInputField(translator->strAttribution(), map->attribution());
    connect(attributionField, &TextInputField::textChanged, map, &MapFileObject::set_attribution);
    fields->append(attributionField);

    // The folder combo counts rows of the sorted folder view; the map's folder falls back to
    // the first folder of the source list when its id names none.
    auto *folderField = new ComboboxButtonField(translator->strFolder(), QString());
    SortedGenericFolderList *folders = m_mapFolders->folders();
    folderField->update_ptrModel(folders);
    folderField->update_textRole(QStringLiteral("label"));
    if (GenericFolder *folder = m_mapFolders->getFolderForId(map->folderId(), true)) {
        const int sourceRow = m_mapFolders->sourceFolders()->indexOf(folder);
        const QModelIndex sourceIndex = m_mapFolders->sourceFolders()->index(sourceRow, 0);
        folderField->set_currentIndex(folders->mapFromSource(sourceIndex).row());
    }
    connect(folderField, &ComboBoxField::currentIndexChanged, map, [folders, map](int index) {
        if (index < 0)
            return;
        if (GenericFolder *folder = folders->get(index))
            map->setFolderId(folder->dbRowId());
    });
    fields->append(folderField);

    auto *autoSwitchField = new CheckboxField(translator->strAutomaticMapSwitching(), map->isAutoMapSwitching());
    connect(autoSwitchField, &CheckboxField::checkedChanged, map, &MapFileObject::setAutoMapSwitching);
    fields->append(autoSwitchField);

    auto *overlayField = new CheckboxField(translator->strIsOverlay(), map->isOverlay());
    connect(overlayField, &CheckboxField::checkedChanged, map, &MapFileObject::setIsOverlay);
    fields->append(overlayField);

    appendMapTypeFields(fields, map);
    appendAdvancedFields(fields, map);
    return fields;
}

void MapManager::appendMapTypeFields(GenericFieldList *fields, MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QString advanced = translator->strAdvanced();
    switch (map->mapType()) {
    case MapFileObject::MapType_Online:
    case MapFileObject::MapType_Online_Overlay:
    case MapFileObject::MapType_WMS: {
        auto *typeField = new ComboBoxField(translator->strOnlineMapType());
        appendComboRows(typeField,
                        {{translator->strOnlineMap(), int(MapFileObject::MapType_Online)},
                         {translator->strWMSMap(), int(MapFileObject::MapType_WMS)}},
                        int(map->mapType()));
        connect(typeField, &ComboBoxField::currentIndexChanged, map, [typeField, map](int index) {
            if (index >= 0 && index < typeField->rows()->count())
                map->set_mapType(enumValue<MapFileObject::MapType>(typeField->rows()->at(index)->value().toInt(),
                                                                   MapFileObject::MapType_Online));
        });
        fields->append(typeField);

        auto *urlField = new TextInputField(translator->strMapUrl(), map->mapFilePath());
        connect(urlField, &TextInputField::textChanged, map, &MapFileObject::set_mapFilePath);
        fields->append(urlField);
        fields->append(new InfoTextField(translator->strOnlineMapUrlInfoText()));

        auto *projectionField = new ComboBoxField(translator->strMapProjection());
        QList<QPair<QString, int>> projections;
        for (const auto &projection : map->getSupportedMapProjectionsList())
            projections.append({projection.first, int(projection.second)});
        appendComboRows(projectionField, projections, int(map->mapProjection()));
        connect(projectionField, &ComboBoxField::currentIndexChanged, map, [projectionField, map](int index) {
            if (index >= 0 && index < projectionField->rows()->count())
                map->set_mapProjection(enumValue<MapFileObject::MapProjection>(
                    projectionField->rows()->at(index)->value().toInt(), MapFileObject::EPSG_4326));
        });
        fields->append(projectionField);

        auto *headersField = new TextInputField(translator->strServerHeaders(), map->getHeadersAsString());
        headersField->setTextArea(true);
        connect(headersField, &TextInputField::textChanged, map, &MapFileObject::setHeadersFromString);
        fields->append(headersField);
        fields->append(new InfoTextField(translator->strOnlineMapHeadersInfoText()));
        break;
    }
    case MapFileObject::MapType_Mapsforge:
    case MapFileObject::MapType_Sqlite_MBTiles:
    case MapFileObject::MapType_Sqlite_Locus:
    case MapFileObject::MapType_RMap:
    case MapFileObject::MapType_Sqlite_Oruxmaps: {
        UnitHandler *units = UnitHandler::instance();
        const QGeoRectangle box = map->boundingBox();
        const QList<QPair<QString, QString>> facts{
            {translator->strMapFilename(), QFileInfo(map->mapFilePath()).fileName()},
            {translator->strBoundingBox(),
             QStringLiteral("%1\n%2").arg(units->convertGeoCoordinateToString(box.topLeft(), -1),
                                          units->convertGeoCoordinateToString(box.bottomRight(), -1))},
            {translator->strModified(), map->modifiedDateTime().toString(Qt::TextDate)},
            {translator->strMapFileSize(), getFileSizeString(map->filesize())}};
        for (int i = 0; i < facts.size(); ++i) {
            auto *field = new TextInputField(facts.at(i).first, facts.at(i).second);
            if (i == 1)
                field->setTextArea(true);
            field->update_enabled(false);
            field->update_section(advanced);
            fields->append(field);
        }
        break;
    }
    case MapFileObject::MapType_MapsforgeMultimap: {
        auto *membersField = new ButtonField(translator->strSelectMaps());
        connect(membersField, &ButtonField::clicked, map, [this, map]() { showMultiMapSelection(map); });
        fields->append(membersField);
        break;
    }
    case MapFileObject::MapType_Hillshader: {
        auto *magnitudeField = new IntInputField(
            translator->strMagnitude(), map->flags2().value(HillshaderProviderThread::magnitudeKey, 200).toInt());
        magnitudeField->update_minimum(0);
        magnitudeField->update_maximum(255);
        connect(magnitudeField, &IntInputField::valueChanged, map, [this, map](int value) {
            map->setFlags2Value(HillshaderProviderThread::magnitudeKey, value);
            reloadMapWhereShown(map);
        });
        fields->append(magnitudeField);
        break;
    }
    case MapFileObject::MapType_Relief:
        appendReliefFields(fields, map);
        break;
    default:
        break;
    }
}

void MapManager::appendReliefFields(GenericFieldList *fields, MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QVariantHash flags2 = map->flags2();

    auto *minField = new IntInputField(translator->strMinAltitude(), flags2.value(KEY_MIN_HEIGHT, 0).toInt());
    auto *maxField = new IntInputField(translator->strMaxAltitude(), flags2.value(KEY_MAX_HEIGHT, 5000).toInt());
    for (IntInputField *field : {minField, maxField}) {
        field->update_minimum(-10000);
        field->update_maximum(100000);
        fields->append(field);
    }
    connect(minField, &IntInputField::valueChanged, map,
            [map](int value) { map->setFlags2Value(KEY_MIN_HEIGHT, value); });
    connect(maxField, &IntInputField::valueChanged, map,
            [map](int value) { map->setFlags2Value(KEY_MAX_HEIGHT, value); });

    auto *modeField = new ComboBoxField(translator->strColorMode());
    appendComboRows(modeField, {{translator->strLinear(), 0}, {translator->strNearest(), 1}},
                    flags2.value(KEY_COLOR_MODE, 0).toInt());
    connect(modeField, &ComboBoxField::currentIndexChanged, map, [modeField, map](int index) {
        if (index >= 0 && index < modeField->rows()->count())
            map->setFlags2Value(KEY_COLOR_MODE, modeField->rows()->at(index)->value().toInt());
    });
    fields->append(modeField);

    // The scheme is a child of the form and goes with it.
    QVector<ReliefColorEntry> entries = reliefEntriesFromList(flags2.value(KEY_COLOR_TABLE).toList());
    if (entries.isEmpty()) {
        ReliefObjectList schemes;
        if (schemes.count() > 0)
            entries = schemes.at(0)->entries();
    }
    auto *relief = new ReliefObject(fields, entries);
    auto *reliefField = new ReliefField(relief, translator->strColors());
    connect(reliefField, &ReliefField::reliefChanged, map, [this, map](ReliefObject *chosen) {
        if (!chosen)
            return;
        QVariantList stops;
        for (const ReliefColorEntry &entry : chosen->entries())
            stops.append(QVariant::fromValue(entry));
        map->setFlags2Value(KEY_COLOR_TABLE, stops);
        reloadMapWhereShown(map);
    });
    connect(reliefField, &ReliefField::showFieldEditDialog, this, &AbstractManager::showFieldEditDialog);
    fields->append(reliefField);
}

void MapManager::appendAdvancedFields(GenericFieldList *fields, MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QString advanced = translator->strAdvanced();

    auto *positionField = new CoordinateInputField(translator->strPosition(),
                                                   QGeoCoordinate(map->defaultLatitude(), map->defaultLongitude()));
    connect(positionField, &CoordinateInputField::coordinateChanged, map, [map](const QGeoCoordinate &position) {
        map->set_defaultLatitude(position.latitude());
        map->set_defaultLongitude(position.longitude());
    });
    positionField->update_section(advanced);
    fields->append(positionField);

    struct ZoomField {
        QString label;
        int value;
        bool (MapFileObject::*write)(int);
    };
    const ZoomField zoomFields[] = {{translator->strZoom(), map->defaultZoom(), &MapFileObject::set_defaultZoom},
                                    {translator->strMinZoom(), map->minZoom(), &MapFileObject::set_minZoom},
                                    {translator->strMaxZoom(), map->maxZoom(), &MapFileObject::set_maxZoom}};
    for (const ZoomField &zoom : zoomFields) {
        auto *field = new IntInputField(zoom.label, zoom.value);
        field->update_minimum(0);
        field->update_maximum(30);
        field->update_section(advanced);
        connect(field, &IntInputField::valueChanged, map, zoom.write);
        fields->append(field);
    }

    if (!map->hasMapTypeCacheSupport())
        return;
    auto *cacheSizeField = new IntInputField(translator->strCacheSize(), map->cacheSize());
    cacheSizeField->update_minimum(0);
    cacheSizeField->update_maximum(10000);
    cacheSizeField->update_appendix(translator->strTiles());
    cacheSizeField->update_section(advanced);
    connect(cacheSizeField, &IntInputField::valueChanged, map, &MapFileObject::set_cacheSize);
    fields->append(cacheSizeField);

    auto *cacheFileField =
        new TextInputField(translator->strCacheFile(), QFileInfo(map->cacheDatabaseFile()).fileName());
    cacheFileField->update_enabled(false);
    cacheFileField->update_section(advanced);
    fields->append(cacheFileField);
}

// The multi map takes the checked rows on OK; it is stored when its form is saved.
void MapManager::showMultiMapSelection(MapFileObject *multiMap)
{
    auto *selection =
        new ListSelectionObject(Translator::instance()->strMaps(), ListSelectionObject::SM_MultiSelection, this);
    const QList<qlonglong> &members = multiMap->multiMapIds;
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->mapType() != MapFileObject::MapType_Mapsforge)
            continue;
        auto *row = new KeyValueItem(map->name(), qlonglong(map->dbRowId()));
        row->set_checked(members.contains(map->dbRowId()));
        selection->rows()->append(row);
    }
    const QPointer<MapFileObject> guarded(multiMap);
    connect(selection, &ListSelectionObject::finished, this, [selection, guarded](bool canceled) {
        if (!canceled && guarded) {
            guarded->multiMapIds.clear();
            for (int i = 0; i < selection->rows()->count(); ++i) {
                KeyValueItem *row = selection->rows()->at(i);
                if (row->checked())
                    guarded->multiMapIds.append(row->value().toLongLong());
            }
            guarded->set_mapFilePath(guarded->getMultiMapIdsAsString());
        }
        selection->deleteLater();
    });
    emit showListSelectionDialog(selection);
}

void MapManager::reloadMapWhereShown(MapFileObject *map)
{
    if (map->loadedAsLayer() < 0)
        return;
    if (MapLayerEngine *engine = engineForLayer(static_cast<Layer>(map->loadedAsLayer())))
        engine->reloadMap();
}

void MapManager::onEngineMapError(const QString &message)
{
    emit showMessageDialog(Translator::instance()->strError(), message);
}

QString MapManager::tileFailureSource() const
{
    const auto *engine = qobject_cast<const MapLayerEngine *>(sender());
    const MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map ? QString::number(map->dbRowId()) : QString();
}

void MapManager::onTileTransferFailed(const QString &host, int networkError, int httpStatus)
{
    const QString reason = NetworkTransfer::failureReason(QNetworkReply::NetworkError(networkError), httpStatus);
    if (!m_tileFailures.shouldTell(tileFailureSource(), host + QLatin1Char('\n') + reason))
        return;
    qCWarning(lcMaps).noquote() << "tiles cannot be loaded from" << host << ":" << reason;
    emit showToast(Translator::instance()->strMapTilesNotLoaded().arg(host, reason), false, TILE_FAILURE_TOAST_MS);
}

void MapManager::onTileTransferSucceeded()
{
    m_tileFailures.succeeded(tileFailureSource());
}

MapLayerEngine *MapManager::engineForLayer(MapManager::Layer layer) const
{
    return m_engines.value(layer).data();
}

MapFileObject *MapManager::mapShownInLayer(MapManager::Layer layer) const
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        return engine->getCurrentMap();
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->loadedAsLayer() == layer)
            return map;
    }
    return nullptr;
}

MapFileObject *MapManager::findMap(qlonglong dbRowId) const
{
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->dbRowId() == dbRowId)
            return map;
    }
    return nullptr;
}

// A cache name without a folder is taken as lying outside the data root whatever the
// working folder is: the built-in relief and hill-shading maps carry bare names and must get
// their place in the cache folder on their first load.
void MapManager::ensureCacheFileInCacheFolder(MapFileObject *map)
{
    if (!m_globalSettings)
        return;
    const QString oldName = map->cacheDatabaseFile();
    if (QDir::isAbsolutePath(oldName) && m_globalSettings->isInDataRoot(oldName, true))
        return;
    const QString newName =
        getUniqueFileName(m_globalSettings->mapCachePath(), createRandomId(), QFileInfo(oldName).suffix());
    qCDebug(lcMaps).nospace().noquote() << "Updating invalid cache file from " << oldName << " to " << newName;
    map->set_cacheDatabaseFile(newName);
    saveMapRecord(map);
}

void MapManager::rememberLayerMap(MapManager::Layer layer, qlonglong mapId)
{
    if (!m_globalSettings)
        return;
    if (layer == L_Main)
        m_globalSettings->update_lastMapId(mapId);
    else if (layer == L_Overlay)
        m_globalSettings->update_lastOverlayMapId(mapId);
}

void MapManager::saveMapRecord(MapFileObject *map)
{
    if (m_database)
        m_database->saveMap(map);
}

void MapManager::onFolderSelected(int index)
{
    if (GenericFolder *folder = m_mapFolders->folders()->get(index))
        m_mapFileList->update_folderId(folder->dbRowId());
}

void MapManager::onFolderDeleted(qlonglong folderId, bool deleteContent)
{
    if (deleteContent) {
        QList<MapFileObject *> doomed;
        for (int i = 0; i < m_mapFileListSource->count(); ++i) {
            MapFileObject *map = m_mapFileListSource->at(i);
            if (map->folderId() == folderId && map->loadedAsLayer() == -1)
                doomed.append(map);
        }
        for (MapFileObject *map : qAsConst(doomed))
            deleteMap(map);
    }
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->folderId() == folderId) {
            map->setFolderId(-1);
            saveMapRecord(map);
        }
    }
}

// A map file or a cache file named by a record (records may come from a database restored
// from elsewhere) is removed only when it is an absolute path inside the data root: bare names
// such as the built-in maps' caches are never resolved against the working folder, and a
// multi map's member list ("12,15") names no file.
bool MapManager::isDeletableUserFile(const QString &path) const
{
    return m_globalSettings && QDir::isAbsolutePath(path) && m_globalSettings->isInDataRoot(path, true);
}

bool MapManager::isCacheFileShared(const MapFileObject *map) const
{
    const QString cacheFile = map->cacheDatabaseFile();
    if (cacheFile.isEmpty())
        return false;
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        const MapFileObject *other = m_mapFileListSource->at(i);
        if (other != map && other->cacheDatabaseFile() == cacheFile)
            return true;
    }
    return false;
}

void MapManager::deleteMapCacheFiles(MapFileObject *map)
{
    if (!map)
        return;
    const QString cacheFile = map->cacheDatabaseFile();
    if (!isDeletableUserFile(cacheFile))
        return;
    for (const QString &path : {cacheFile, cacheFile + QLatin1String("-shm"), cacheFile + QLatin1String("-wal")}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qCWarning(lcMaps).noquote() << "Error deleting map cache file:" << path;
    }
}

// Maps share cache files by design (the same predefined map added twice, the built-in and
// the predefined OpenStreetMap): the cache stays while another map names it.
void MapManager::deleteMap(MapFileObject *map)
{
    const int index = map ? m_mapFileListSource->indexOf(map) : -1;
    if (index < 0)
        return;
    if (isCacheFileShared(map))
        qCDebug(lcMaps).noquote() << "Map cache kept, another map uses it:" << map->cacheDatabaseFile();
    else
        deleteMapCacheFiles(map);

    const QString filePath = map->mapFilePath();
    const bool hasFile = !map->isOnlineMap() && map->mapType() != MapFileObject::MapType_MapsforgeMultimap
                         && QDir::isAbsolutePath(filePath);
    if (hasFile) {
        bool usedElsewhere = false;
        for (int i = 0; i < m_mapFileListSource->count() && !usedElsewhere; ++i) {
            const MapFileObject *other = m_mapFileListSource->at(i);
            if (other == map)
                continue;
            if (other->mapFilePath() == filePath)
                usedElsewhere = true;
            else if (other->mapType() == MapFileObject::MapType_MapsforgeMultimap
                     && other->multiMapIds.contains(map->dbRowId()))
                qCWarning(lcMaps) << "The map is part of a multi map.";
        }
        if (!usedElsewhere && isDeletableUserFile(filePath) && QFileInfo::exists(filePath)
            && !QFile::remove(filePath)) {
            emit showMessageDialog(Translator::instance()->strError(),
                                   Translator::instance()->strErrorDeletingFile().arg(filePath));
            return;
        }
    }

    if (m_database)
        m_database->deleteMap(map);
    m_mapFileListSource->remove(m_mapFileListSource->indexOf(map));
}

bool MapManager::update_mapFileList(SortedMapFileObjectList *mapFileList)
{
    if (m_mapFileList == mapFileList)
        return false;
    m_mapFileList = mapFileList;
    emit mapFileListChanged(m_mapFileList);
    return true;
}

bool MapManager::update_mapFileListSource(MapFileObjectList *mapFileListSource)
{
    if (m_mapFileListSource == mapFileListSource)
        return false;
    m_mapFileListSource = mapFileListSource;
    emit mapFileListSourceChanged(m_mapFileListSource);
    return true;
}

bool MapManager::set_mapCenter(const QGeoCoordinate &mapCenter)
{
    if (m_mapCenter == mapCenter)
        return false;
    m_mapCenter = mapCenter;
    emit mapCenterChanged(m_mapCenter);
    return true;
}

bool MapManager::set_mapRealCenter(const QGeoCoordinate &mapRealCenter)
{
    if (m_mapRealCenter == mapRealCenter)
        return false;
    m_mapRealCenter = mapRealCenter;
    emit mapRealCenterChanged(m_mapRealCenter);
    return true;
}

bool MapManager::set_ignoreMapCenterUpdate(bool ignoreMapCenterUpdate)
{
    if (m_ignoreMapCenterUpdate == ignoreMapCenterUpdate)
        return false;
    m_ignoreMapCenterUpdate = ignoreMapCenterUpdate;
    emit ignoreMapCenterUpdateChanged(m_ignoreMapCenterUpdate);
    return true;
}

bool MapManager::set_visibleRegion(const QGeoShape &visibleRegion)
{
    if (m_visibleRegion == visibleRegion)
        return false;
    m_visibleRegion = visibleRegion;
    emit visibleRegionChanged(m_visibleRegion);
    return true;
}

bool MapManager::set_mapZoom(double mapZoom)
{
    if (m_mapZoom == mapZoom)
        return false;
    m_mapZoom = mapZoom;
    emit mapZoomChanged(m_mapZoom);
    return true;
}

bool MapManager::set_mapBearing(double mapBearing)
{
    if (m_mapBearing == mapBearing)
        return false;
    m_mapBearing = mapBearing;
    emit mapBearingChanged(m_mapBearing);
    return true;
}

bool MapManager::update_mapAltitude(double mapAltitude)
{
    if (m_mapAltitude == mapAltitude)
        return false;
    m_mapAltitude = mapAltitude;
    emit mapAltitudeChanged(m_mapAltitude);
    return true;
}

bool MapManager::update_scalebarText(const QString &scalebarText)
{
    if (m_scalebarText == scalebarText)
        return false;
    m_scalebarText = scalebarText;
    emit scalebarTextChanged(m_scalebarText);
    return true;
}

bool MapManager::update_scalebarWidth(int scalebarWidth)
{
    if (m_scalebarWidth == scalebarWidth)
        return false;
    m_scalebarWidth = scalebarWidth;
    emit scalebarWidthChanged(m_scalebarWidth);
    return true;
}

bool MapManager::update_mapFolders(GenericFolderManager *mapFolders)
{
    if (m_mapFolders == mapFolders)
        return false;
    m_mapFolders = mapFolders;
    emit mapFoldersChanged(m_mapFolders);
    return true;
}
