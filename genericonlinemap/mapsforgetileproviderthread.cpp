#include "genericonlinemap/mapsforgetileproviderthread.h"

#include <QFile>
#include <QFileInfo>

#include "genericonlinemap/hillshaderproviderthread.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmultimapdatastore.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "maps/mapsforgestylesettings.h"
#include "osmarender/osmarenderresources.h"

namespace {

// Tile sides beyond this are not drawn (a setting from outside must not allocate gigabytes).
constexpr int MAX_MAPSFORGE_TILE_SIZE = 4096;

bool isDrawableTileSize(int tileSize)
{
    return tileSize > 0 && tileSize <= MAX_MAPSFORGE_TILE_SIZE;
}

} // namespace

MapsforgeTileProviderThread::MapsforgeTileProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
    // Registered here, on the GUI thread, before the provider thread can open the theme.
    initOsmarenderResources();
}

MapsforgeTileProviderThread::~MapsforgeTileProviderThread()
{
    stopThread();
}

QString MapsforgeTileProviderThread::failureText()
{
    return QStringLiteral("Error while generating mapsforge tile.");
}

QString MapsforgeTileProviderThread::emptyMultiMapText()
{
    return QStringLiteral("Mapsforge multimap is empty. This should not happen.");
}

QString MapsforgeTileProviderThread::builtInThemePath()
{
    return QStringLiteral(":/osmarender/osmarender.xml");
}

QList<TileMapSnapshot> MapsforgeTileProviderThread::multiMapMembers(const TileMapSnapshot &multiMap,
                                                                    const QList<TileMapSnapshot> &allMaps)
{
    QList<TileMapSnapshot> members;
    QSet<qlonglong> taken;
    for (const TileMapSnapshot &map : allMaps) {
        if (!map.valid || !multiMap.multiMapIds.contains(map.dbRowId) || taken.contains(map.dbRowId))
            continue;
        taken.insert(map.dbRowId);
        members.append(map);
    }
    return members;
}

QString MapsforgeTileProviderThread::themePathOf(const TileStyleSnapshot &style)
{
    if (style.valid && !style.themeFilePath.isEmpty() && QFileInfo(style.themeFilePath).isFile())
        return style.themeFilePath;
    return builtInThemePath();
}

void MapsforgeTileProviderThread::run()
{
    serveRequests();
}

void MapsforgeTileProviderThread::updateSource(const TileProviderPass &pass)
{
    bool themeNeeded = pass.styleChanged;
    if (!m_graphicFactory) {
        m_graphicFactory = QSharedPointer<QMFGraphicFactory>::create();
        m_displayModel = QSharedPointer<MFDisplayModel>::create();
        m_tileCache = QSharedPointer<MFCustomInMemoryTileCache>::create();
    }
    // The display model follows the settings; a theme parsed at another scale is parsed again.
    const int tileSize = pass.settings.mapsforgeTileSize;
    const float userScale = float(pass.settings.mapsforgeUserScaleFactor);
    if (isDrawableTileSize(tileSize) && m_displayModel->getTileSize() != tileSize)
        m_displayModel->setFixedTileSize(tileSize);
    if (m_displayModel->getUserScaleFactor() != userScale) {
        m_displayModel->setUserScaleFactor(userScale);
        themeNeeded = themeNeeded || m_holder;
    }

    // Hill shading is drawn by the renderer, so a changed flag counts as a map change. Without
    // a style the last flag stays.
    bool mapChanged = pass.mapChanged;
    if (pass.style.valid && pass.style.enableHillshading != m_hillshading) {
        m_hillshading = pass.style.enableHillshading;
        mapChanged = true;
    }

    bool configMade = false;
    if (mapChanged && pass.map.valid) {
        openStore(pass);
        configMade = !m_hillshadingConfig.isNull();
    }

    if (!pass.style.valid) {
        // No style (or its record is gone): the theme shown stays, the first is the built-in one.
        if (!m_holder)
            makeThemeHolder(pass.style);
    } else if (themeNeeded || !m_holder) {
        makeThemeHolder(pass.style);
    }

    if (pass.tileVersion != m_lastTileVersion) {
        m_lastTileVersion = pass.tileVersion;
        if (m_renderer)
            m_renderer->resetTileDependencies();
        m_tileCache->purge();
        // Finds files added to the elevation folder; a configuration made in this pass did.
        if (m_hillshadingConfig && !configMade)
            m_hillshadingConfig->prepareTileSource();
    }

    if (mapChanged || pass.styleChanged)
        refillDrawnTiles(pass);

    if (m_sourceObserver)
        reportState();
}

void MapsforgeTileProviderThread::openStore(const TileProviderPass &pass)
{
    m_renderer.reset();
    m_hillshadingConfig.reset();
    if (m_store)
        m_store->close();
    m_store.reset();
    ++m_storeGeneration;

    QSharedPointer<MFMapDataStore> store;
    if (pass.map.mapType == TileMapSnapshot::MT_MapsforgeMultimap) {
        const QList<TileMapSnapshot> members = multiMapMembers(pass.map, pass.allMaps);
        if (members.isEmpty())
            qCWarning(lcTilePlugin).noquote() << emptyMultiMapText();
        auto multiStore = QSharedPointer<MFMultiMapDataStore>::create(
            MFMultiMapDataStore::dataPolicyFromInt(pass.map.mapsforgeMultiMapDataPolicy));
        bool first = true;
        for (const TileMapSnapshot &member : members) {
            const QSharedPointer<MFMapDataStore> file = openMapFile(member);
            if (!file) {
                multiStore->close();
                return;
            }
            multiStore->addMapDataStore(file, first, first);
            first = false;
        }
        store = multiStore;
    } else {
        store = openMapFile(pass.map);
        if (!store)
            return;
    }
    m_store = store;

    if (m_hillshading) {
        m_hillshadingConfig = QSharedPointer<MFHillshadingConfig>::create(
            pass.settings.elevationDataCachePath, m_graphicFactory, QSharedPointer<MFShadeTileSource>(),
            HillshaderProviderThread::algorithmFor(pass.settings.mapsforgeShadingAlgorithm));
        m_hillshadingConfig->setInterpolationOverlap(pass.settings.mapsforgeEnableInterpolationOverlap);
        // Crawls the folder; runs without the thread's mutex.
        m_hillshadingConfig->prepareTileSource();
    }
    m_renderer = QSharedPointer<MFDatabaseRenderer>::create(m_store, m_graphicFactory, m_tileCache, true, true,
                                                            m_hillshadingConfig);
    ++m_rendererGeneration;
}

QSharedPointer<MFMapDataStore> MapsforgeTileProviderThread::openMapFile(const TileMapSnapshot &map)
{
    const QString &path = map.fullMapFilePath;
    auto file = QSharedPointer<MFMapFile>::create(new QFile(path), map.preferedLanguage);
    if (!file->open()) {
        file->close();
        reportOpenError(path, openErrorText(path));
        return {};
    }
    return file;
}

void MapsforgeTileProviderThread::makeThemeHolder(const TileStyleSnapshot &style)
{
    const QString path = themePathOf(style);
    // The holder goes before the callback its theme source points to.
    m_holder.reset();
    m_styleSettings.reset();
    if (style.valid) {
        m_styleSettings = std::make_unique<MapsforgeStyleSettings>();
        m_styleSettings->setSettingsString(style.settingsString);
        // A style whose menu was never chosen from: the menu's default layer.
        if (m_styleSettings->selectedLayerId().isEmpty())
            m_styleSettings->loadStyleMenu(path);
    }
    auto source = QSharedPointer<MFExternalRenderTheme>::create(new QFile(path), m_styleSettings.get());
    m_holder = QSharedPointer<MFRenderThemeHolder>::create(m_graphicFactory, source, m_displayModel);
    m_themePath = path;
    ++m_holderGeneration;
    // Parsed here, as the first tile would; a file that yields no theme draws plain tiles.
    if (!m_holder->get())
        emit stylefileOpenError(openErrorText(path));
}

void MapsforgeTileProviderThread::refillDrawnTiles(const TileProviderPass &pass)
{
    m_tileCache->purge();
    const int tileSize = pass.settings.mapsforgeTileSize;
    for (const GeoTileSpec &spec : pass.cachedTiles)
        m_tileCache->insertTile(MFTile(spec.x(), spec.y(), spec.zoom(), tileSize));
}

void MapsforgeTileProviderThread::reportState()
{
    SourceState state;
    state.drawnTiles = m_tileCache->tileSet();
    state.storeGeneration = m_storeGeneration;
    state.rendererGeneration = m_rendererGeneration;
    state.holderGeneration = m_holderGeneration;
    state.hasStore = !m_store.isNull();
    state.hillshading = !m_hillshadingConfig.isNull();
    state.themePath = m_themePath;
    m_sourceObserver(state);
}

bool MapsforgeTileProviderThread::hasSource() const
{
    return m_store && m_renderer && m_holder;
}

bool MapsforgeTileProviderThread::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    const GeoTileSpec &spec = pass.request.spec;
    const int tileSize = pass.settings.mapsforgeTileSize;
    if (!isDrawableTileSize(tileSize))
        return false;
    const MFTile tile(spec.x(), spec.y(), spec.zoom(), tileSize);
    auto job = QSharedPointer<MFRendererJob>::create(tile, m_store, m_holder, m_displayModel,
                                                     float(pass.settings.mapsforgeTextScaleFactor), true, false);
    const QSharedPointer<MFTileBitmap> bitmap = m_renderer->executeJob(job, [this]() {
        if (!isStopRequested())
            return false;
        if (m_stopObserver)
            m_stopObserver();
        return true;
    });
    if (!bitmap)
        return false;
    // Handed on as drawn: the memory tier and the maps take the image, and a disk tier
    // compresses it on its own writer thread, so no encoding lies on the way to the screen.
    produced.image = *static_cast<const QImage *>(bitmap->getImagePointer());
    return !produced.image.isNull();
}

void MapsforgeTileProviderThread::releaseSource()
{
    m_renderer.reset();
    m_hillshadingConfig.reset();
    if (m_store)
        m_store->close();
    m_store.reset();
    m_holder.reset();
    m_styleSettings.reset();
    m_tileCache.reset();
    m_displayModel.reset();
    m_graphicFactory.reset();
}

#include "moc_mapsforgetileproviderthread.cpp"
