#include "maps/mapmanager.h"

#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/genericonlinemaplayerengine.h"
#include "maps/mapcatalogue.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapimporter.h"
#include "maps/maplayers.h"
#include "maps/mapmenus.h"
#include "maps/mapsettingsform.h"
#include "maps/mapslogging.h"
#include "maps/mapstyleobject.h"
#include "maps/sortedmapfileobjectlist.h"
#include "maps/stylemanager.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mfpoint.h"
#include "settings/globalsettings.h"
#include "settings/networktransfer.h"
#include "settings/units/unithandler.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/genericfoldermanager.h"

namespace {

// How long the message about tiles that cannot be loaded stays.
constexpr int TILE_FAILURE_TOAST_MS = 10000;

} // namespace

MapManager::MapManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_catalogue(std::make_unique<MapCatalogue>(this, database, m_globalSettings.data()))
    , m_layers(std::make_unique<MapLayers>(this, m_catalogue.get(), m_globalSettings.data()))
    , m_settingsForm(std::make_unique<MapSettingsForm>(this, m_catalogue.get(), m_layers.get()))
    , m_importer(std::make_unique<MapImporter>(this, database, m_globalSettings.data()))
    , m_menus(std::make_unique<MapMenus>(this, m_catalogue.get(), m_globalSettings.data()))
{
    m_styleManager = new StyleManager(database, this);
    m_mapFolders = new GenericFolderManager(AbstractDatabaseStorageItem::ST_MapFolder, true, database, this);
    qRegisterMetaType<MapManager::Layer>("MapManager::Layer");

    if (m_globalSettings)
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(m_globalSettings.data());

    m_mapFileListSource = new MapFileObjectList(this);
    m_mapFileList = new SortedMapFileObjectList(this);
    m_mapFileList->setSourceModel(m_mapFileListSource);

    if (database) {
        // A deletion cut short is finished first. A record may still outlive its file (a file
        // removed by hand): the list marks it rather than showing a map that draws nothing
        // without a reason.
        const QList<MapFileObject *> stored = database->loadMaps();
        m_catalogue->finishInterruptedDeletions(stored);
        for (MapFileObject *map : stored)
            map->checkFile();
        m_mapFileListSource->append(stored);
    }
    if (m_mapFileListSource->count() == 0)
        addBuiltInMaps();

    if (m_globalSettings) {
        if (!m_catalogue->findMap(m_globalSettings->lastMapId()))
            m_globalSettings->update_lastMapId(m_mapFileListSource->at(0)->dbRowId());
        if (m_globalSettings->lastOverlayMapId() != -1 && !m_catalogue->findMap(m_globalSettings->lastOverlayMapId()))
            m_globalSettings->update_lastOverlayMapId(-1);
    }

    updateMenus();

    connect(m_styleManager, &StyleManager::updateMapStyle, this,
            [this](MapStyleObject *style, MapManager::Layer layer) { m_layers->setLayerStyle(style, layer); });
    connect(m_styleManager, &StyleManager::requestStyleReload, this,
            [this](MapManager::Layer layer) { m_layers->reloadLayerStyle(layer); });
    connect(this, &MapManager::visibleRegionChanged, this, [this] { m_layers->autoSwitchMap(); });
    connect(m_mapFolders, &GenericFolderManager::folderDeleted, this,
            [this](qlonglong folderId, bool deleteContent) { m_catalogue->onFolderDeleted(folderId, deleteContent); });
    connect(m_mapFolders, &GenericFolderManager::selectedIndexChanged, this,
            [this](int index) { m_catalogue->onFolderSelected(index); });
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
    // The offset is one of pixels at the whole zoom level: a new zoom moves the real centre.
    connect(this, &MapManager::mapZoomChanged, this, [this]() {
        if (m_globalSettings && !m_globalSettings->mapCenterOffset().isNull())
            onMapCenterChanged(m_mapCenter);
    });
    if (m_globalSettings)
        connect(m_globalSettings, &GlobalSettings::mapCenterOffsetChanged, this,
                [this]() { onMapCenterChanged(m_mapCenter); });
}

MapManager::~MapManager()
{
    // The imports still running use the storage facade and move their maps to this thread.
    m_importer->waitForImports();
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
    const Layer layer = m_layers->bindEngine(engine);
    if (layer == L_NoLayer)
        return;
    connect(engine, &MapLayerEngine::mapError, this, &MapManager::onEngineMapError, Qt::UniqueConnection);
    connect(engine, &MapLayerEngine::tileTransferFailed, this, &MapManager::onTileTransferFailed, Qt::UniqueConnection);
    connect(engine, &MapLayerEngine::tileTransferSucceeded, this, &MapManager::onTileTransferSucceeded,
            Qt::UniqueConnection);
    m_layers->loadRememberedMap(layer);
}

void MapManager::loadMap(MapFileObject *map, MapManager::Layer layer, const QGeoCoordinate &center, double zoom)
{
    m_layers->loadMap(map, layer, center, zoom);
}

void MapManager::unloadMap(MapFileObject *map)
{
    m_layers->unloadMap(map);
}

void MapManager::reloadLayer(MapManager::Layer layer)
{
    m_layers->reloadLayer(layer);
}

void MapManager::reloadMapsforgeLayers()
{
    m_layers->reloadMapsforgeLayers();
}

void MapManager::checkMapFiles()
{
    for (int i = 0; i < m_mapFileListSource->count(); ++i)
        m_mapFileListSource->at(i)->checkFile();
}

void MapManager::reloadAllLayers()
{
    m_layers->reloadAllLayers();
}

void MapManager::saveMapPosition(MapFileObject *map)
{
    m_layers->saveMapPosition(map);
}

void MapManager::saveCurrentMapPositions()
{
    m_layers->saveCurrentMapPositions();
}

bool MapManager::supportsReverseGeoCoding(MapManager::Layer layer) const
{
    return m_layers->supportsReverseGeoCoding(layer);
}

bool MapManager::layerSupportsThemeStyling(MapManager::Layer layer) const
{
    return m_layers->layerSupportsThemeStyling(layer);
}

bool MapManager::layerSupportsLanguages(MapManager::Layer layer) const
{
    return m_layers->layerSupportsLanguages(layer);
}

MapFileObject *MapManager::mapShownInLayer(MapManager::Layer layer) const
{
    return m_layers->mapShownInLayer(layer);
}

void MapManager::showSwitchMapDialog(const QGeoCoordinate &coordinate, bool includeOnline)
{
    m_layers->showSwitchMapDialog(coordinate, includeOnline);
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

void MapManager::addBuiltInMaps()
{
    m_catalogue->addBuiltInMaps();
}

void MapManager::showPredefinedOnlineMaps()
{
    m_catalogue->showPredefinedOnlineMaps();
}

void MapManager::addMapToList(MapFileObject *map)
{
    m_mapFileListSource->append(map);
}

void MapManager::downloadMap(const QString &url)
{
    m_catalogue->downloadMap(url);
}

void MapManager::refreshMapFromFile(MapFileObject *map)
{
    m_catalogue->refreshMapFromFile(map);
}

bool MapManager::deleteMap(MapFileObject *map)
{
    return m_catalogue->deleteMap(map);
}

void MapManager::deleteMapCacheFiles(MapFileObject *map)
{
    m_catalogue->deleteMapCacheFiles(map);
}

GenericFieldList *MapManager::createMapSettingsFields(MapFileObject *map)
{
    return m_settingsForm->createMapSettingsFields(map);
}

void MapManager::importMapAsync(const QString &filePath, MapManager::Layer loadInLayer)
{
    importMapAsync(filePath, loadInLayer, m_mapFolders->getSelectedFolderId());
}

void MapManager::importMapAsync(const QString &filePath, MapManager::Layer loadInLayer, qlonglong folderId)
{
    m_importer->importMapAsync(filePath, loadInLayer, folderId);
}

void MapManager::createPopupMenuForListEntry(MapFileObject *map)
{
    m_menus->createPopupMenuForListEntry(map);
}

void MapManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    m_menus->createMenus(symbols, translator);
}

// The ground altitude shown with the centre's coordinate is that of the real centre of the new
// centre; it is asked also for a change that arrives while the real centre is derived (a handler
// of mapRealCenterChanged that moves the view), which derives nothing.
void MapManager::onMapCenterChanged(const QGeoCoordinate &center)
{
    if (m_globalSettings && m_globalSettings->showMapAltitudeData() && m_elevationDataProvider && center.isValid())
        m_elevationDataProvider->getAltitudeAsync(
            shiftedByPixels(center, -(m_globalSettings ? m_globalSettings->mapCenterOffset() : QPointF())));
    updateMapRealCenter();
}

QGeoCoordinate MapManager::shiftedByPixels(const QGeoCoordinate &point, const QPointF &shift) const
{
    const int tileSize = m_globalSettings ? m_globalSettings->tileSize() : 256;
    const qint64 mapSize = MFMercatorProjection::getMapSize(int(m_mapZoom), tileSize);
    const MFPoint pixel = MFMercatorProjection::getPixel(MFLatLong(point), mapSize);
    return MFMercatorProjection::fromPixels(pixel.x + shift.x(), pixel.y + shift.y(), mapSize).toGeoCoordinate();
}

// The real centre is the point under the middle of the uncovered part of the view: the centre
// shifted back by the offset, in pixels of the Mercator map at the whole zoom level.
void MapManager::updateMapRealCenter()
{
    const QGeoCoordinate center = m_mapCenter;
    if (m_ignoreMapCenterUpdate || !center.isValid())
        return;
    set_ignoreMapCenterUpdate(true);
    const QPointF offset = m_globalSettings ? m_globalSettings->mapCenterOffset() : QPointF();
    set_mapRealCenter(shiftedByPixels(center, -offset));
    set_ignoreMapCenterUpdate(false);
}

void MapManager::moveRealCenterTo(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return;
    const QPointF offset = m_globalSettings ? m_globalSettings->mapCenterOffset() : QPointF();
    QGeoCoordinate center = shiftedByPixels(coordinate, offset);
    center.setAltitude(coordinate.altitude());
    set_mapCenter(center);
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

#include "moc_mapmanager.cpp"
