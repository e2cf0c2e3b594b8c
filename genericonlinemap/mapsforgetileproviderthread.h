#pragma once

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>

#include "genericonlinemap/abstracttileproviderthread.h"
#include "mapsforge/core/mftile.h"

class MFCustomInMemoryTileCache;
class MFDatabaseRenderer;
class MFDisplayModel;
class MFGraphicFactory;
class MFHillshadingConfig;
class MFMapDataStore;
class MFRenderThemeHolder;
class MapsforgeStyleSettings;

/// The provider thread of Mapsforge vector maps (map types 1 and 4): every tile is drawn from
/// the map file (or the member files of a multi-map) with the style's render theme, or the
/// built-in theme, by the tile renderer, which keeps labels whole across tile borders. A tile
/// is answered as the image drawn (ARGB32, unencoded).
///
/// Life of the thread: the first pass makes the display model, the graphic factory and the
/// record of drawn tiles (the tile cache the renderer asks about neighbours). A map change,
/// or a change of the style's hill-shading flag, opens the store anew (a multi-map's members
/// from their snapshots, in catalogue order) and makes the renderer over it; a style change
/// makes a theme holder over the style's theme file, with the provider's own style-menu
/// settings read from the style's settings string. A new tile version forgets the labels
/// crossing tile borders and the drawn tiles; a map or style change then refills the drawn
/// tiles from the plugin's cached tile list.
///
/// Threads: the snapshots are copied under the base's mutex (takePass()); opening, parsing,
/// refilling and drawing run without it. Everything the provider makes belongs to the provider
/// thread and is released there when the loop ends. The style's own settings object, which
/// the GUI thread changes, is never touched here: the provider makes its own copy.
class MapsforgeTileProviderThread : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    MapsforgeTileProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~MapsforgeTileProviderThread() override;

    /// "Error while generating mapsforge tile."
    static QString failureText();
    /// "Mapsforge multimap is empty. This should not happen."
    static QString emptyMultiMapText();
    /// ":/osmarender/osmarender.xml"
    static QString builtInThemePath();
    /// The maps of the catalogue that a multi-map names, in catalogue order, each once.
    static QList<TileMapSnapshot> multiMapMembers(const TileMapSnapshot &multiMap,
                                                  const QList<TileMapSnapshot> &allMaps);
    /// The theme file a style is drawn with: its own file when it exists, else the built-in
    /// theme (also for no style).
    static QString themePathOf(const TileStyleSnapshot &style);

    /// What the provider holds after a pass, for tests.
    struct SourceState {
        /// The tiles the renderer counts as drawn.
        QSet<MFTile> drawnTiles;
        /// Raised whenever the store, the renderer or the theme holder is made anew.
        int storeGeneration = 0;
        int rendererGeneration = 0;
        int holderGeneration = 0;
        bool hasStore = false;
        bool hillshading = false;
        /// The theme file of the holder.
        QString themePath;
    };
    /// Test seam: called on the provider thread after every pass's source update. Set it
    /// before the thread starts.
    void setSourceObserver(const std::function<void(const SourceState &state)> &observer)
    {
        m_sourceObserver = observer;
    }
    /// Test seam: called on the provider thread for every stop check of the renderer that
    /// answers true (the renderer ends its job at the first one). Set it before the thread
    /// starts.
    void setStopObserver(const std::function<void()> &observer) { m_stopObserver = observer; }

protected:
    void run() override;
    void updateSource(const TileProviderPass &pass) override;
    bool hasSource() const override;
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    void releaseSource() override;

private:
    /// Opens the map of the pass (or its members) into a new store, with its hill-shading
    /// configuration and renderer; a file that does not open leaves no store.
    void openStore(const TileProviderPass &pass);
    /// An opened map file of the snapshot, or null after reporting the error.
    QSharedPointer<MFMapDataStore> openMapFile(const TileMapSnapshot &map);
    /// A new theme holder over the style's theme (or the built-in theme) with a style-menu
    /// settings copy of its settings string; asks for the theme once.
    void makeThemeHolder(const TileStyleSnapshot &style);
    void refillDrawnTiles(const TileProviderPass &pass);
    void reportState();

    QSharedPointer<MFGraphicFactory> m_graphicFactory;
    QSharedPointer<MFDisplayModel> m_displayModel;
    QSharedPointer<MFCustomInMemoryTileCache> m_tileCache;
    QSharedPointer<MFMapDataStore> m_store;
    QSharedPointer<MFHillshadingConfig> m_hillshadingConfig;
    QSharedPointer<MFDatabaseRenderer> m_renderer;
    /// The callback of the holder's theme source: declared before the holder, so that it
    /// outlives it.
    std::unique_ptr<MapsforgeStyleSettings> m_styleSettings;
    QSharedPointer<MFRenderThemeHolder> m_holder;
    QString m_themePath;
    bool m_hillshading = false;
    int m_lastTileVersion = -1;
    int m_storeGeneration = 0;
    int m_rendererGeneration = 0;
    int m_holderGeneration = 0;
    std::function<void(const SourceState &state)> m_sourceObserver;
    std::function<void()> m_stopObserver;
};
