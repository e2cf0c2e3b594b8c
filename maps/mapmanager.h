#pragma once

#include <QGeoCoordinate>
#include <QGeoShape>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "settings/failurenotices.h"

class AbstractActionParser;
class AbstractElevationDataProvider;
class DatabaseManager;
class GenericFieldList;
class GenericFolderManager;
class MapCatalogue;
class MapFileObject;
class MapFileObjectList;
class MapImporter;
class MapLayerEngine;
class MapLayers;
class MapMenus;
class MapSettingsForm;
class SortedMapFileObjectList;
class StyleManager;

/// The map catalogue: the list of all map sources and its sorted view, their folders, and
/// the two layers of the map view (main and overlay), each driven through the tile engine
/// that announced itself for it. It loads, unloads and reloads maps in the layers, remembers
/// the map of each layer and its last position, switches maps by the visible region, and
/// holds the state of the main map view (centre, zoom, bearing, visible region) that QML
/// writes.
///
/// The manager keeps the members that QML and the other managers call, its properties and
/// the view state; the work lies in parts by concern, each of its own class: the catalogue of
/// map records (MapCatalogue), the layers and their engines (MapLayers), the map settings
/// form (MapSettingsForm), the import (MapImporter) and the menus (MapMenus).
///
/// Life: created and owned by the application manager, which hands it every engine that
/// announces itself (addMapLayer). The manager owns the list, the view, the folder manager,
/// the style manager and the elevation provider as children, and its parts; an engine is only
/// watched: when it is destroyed its entry in the layer table becomes null and the layer is
/// skipped until another engine of the same id binds. GUI thread only.
class MapManager : public AbstractListManager, public ListManagerInterface<MapFileObject>
{
    Q_OBJECT
    Q_PROPERTY(SortedMapFileObjectList *mapFileList READ mapFileList NOTIFY mapFileListChanged)
    Q_PROPERTY(MapFileObjectList *mapFileListSource READ mapFileListSource NOTIFY mapFileListSourceChanged)
    Q_PROPERTY(QGeoCoordinate mapCenter READ mapCenter WRITE set_mapCenter NOTIFY mapCenterChanged)
    Q_PROPERTY(QGeoCoordinate mapRealCenter READ mapRealCenter WRITE set_mapRealCenter NOTIFY mapRealCenterChanged)
    Q_PROPERTY(bool ignoreMapCenterUpdate READ ignoreMapCenterUpdate WRITE set_ignoreMapCenterUpdate NOTIFY
                   ignoreMapCenterUpdateChanged)
    Q_PROPERTY(QGeoShape visibleRegion READ visibleRegion WRITE set_visibleRegion NOTIFY visibleRegionChanged)
    Q_PROPERTY(double mapZoom READ mapZoom WRITE set_mapZoom NOTIFY mapZoomChanged)
    Q_PROPERTY(double mapBearing READ mapBearing WRITE set_mapBearing NOTIFY mapBearingChanged)
    Q_PROPERTY(double mapAltitude READ mapAltitude NOTIFY mapAltitudeChanged)
    Q_PROPERTY(StyleManager *styleManager READ styleManager CONSTANT)
    Q_PROPERTY(QString scalebarText READ scalebarText NOTIFY scalebarTextChanged)
    Q_PROPERTY(int scalebarWidth READ scalebarWidth NOTIFY scalebarWidthChanged)
    Q_PROPERTY(GenericFolderManager *mapFolders READ mapFolders NOTIFY mapFoldersChanged)

public:
    enum Layer {
        L_NoLayer = -1,
        L_Main = 0,
        L_Overlay = 1
    };
    Q_ENUM(Layer)

    /// Loads the stored maps through database (may be null: then the list starts with the
    /// built-in maps, unstored) and repairs the remembered map ids.
    explicit MapManager(DatabaseManager *database, QObject *parent = nullptr);
    ~MapManager() override;

    SortedMapFileObjectList *mapFileList() const { return m_mapFileList; }
    MapFileObjectList *mapFileListSource() const { return m_mapFileListSource; }
    QGeoCoordinate mapCenter() const { return m_mapCenter; }
    QGeoCoordinate mapRealCenter() const { return m_mapRealCenter; }
    bool ignoreMapCenterUpdate() const { return m_ignoreMapCenterUpdate; }
    QGeoShape visibleRegion() const { return m_visibleRegion; }
    double mapZoom() const { return m_mapZoom; }
    double mapBearing() const { return m_mapBearing; }
    double mapAltitude() const { return m_mapAltitude; }
    StyleManager *styleManager() const { return m_styleManager; }
    QString scalebarText() const { return m_scalebarText; }
    int scalebarWidth() const { return m_scalebarWidth; }
    GenericFolderManager *mapFolders() const { return m_mapFolders; }

    /// Binds a tile engine of the plugin that announced itself to the layer its "mapId"
    /// names and reopens that layer's remembered map at its last position.
    void addMapLayer(QObject *engine);
    /// The same for any engine behind the seam (tests bind fakes with it).
    void addMapLayer(MapLayerEngine *engine);

    /// Loads map into layer. A zoom of -1 or less keeps the view's zoom, an invalid centre
    /// its centre; only the main layer moves the view.
    void loadMap(MapFileObject *map, MapManager::Layer layer, const QGeoCoordinate &center, double zoom);
    /// Removes map from the layer it is shown in; a map shown nowhere is left alone.
    void unloadMap(MapFileObject *map);
    /// The layer's engine drops its tiles and fetches them again.
    void reloadLayer(MapManager::Layer layer);
    /// reloadLayer for every layer that shows a Mapsforge map.
    void reloadMapsforgeLayers();
    /// reloadLayer for every bound layer.
    Q_INVOKABLE void reloadAllLayers();
    /// Stores the main view's centre and zoom as the map's last position and saves the map.
    void saveMapPosition(MapFileObject *map);

    bool supportsReverseGeoCoding(MapManager::Layer layer) const;
    bool layerSupportsThemeStyling(MapManager::Layer layer) const;
    bool layerSupportsLanguages(MapManager::Layer layer) const;
    /// The map the layer shows: its engine's current map, else the map of the list
    /// marked as shown there (a layer whose engine is gone keeps its map).
    MapFileObject *mapShownInLayer(MapManager::Layer layer) const;

    /// Adds the first-start maps (OpenStreetMap, hill shading, relief): stored, then listed.
    void addBuiltInMaps();
    /// Offers the predefined online maps in a selection dialog; the chosen one is stored in
    /// the selected folder and listed.
    void showPredefinedOnlineMaps();
    /// Appends map to the list (which becomes its parent when it has none); stores nothing.
    void addMapToList(MapFileObject *map);
    /// Marks each listed map whose own file is gone (or back) since it was last looked at: a
    /// file may be removed or restored outside the program while it runs. The map page asks
    /// for it whenever it shows the list.
    Q_INVOKABLE void checkMapFiles();

    Q_INVOKABLE void createPopupMenuForListEntry(MapFileObject *map) override;

    /// The settings form of map (stored or new): common fields, the fields of its kind and the
    /// advanced fields, each writing its change into the record at once. The list's save()
    /// lists a new map in the selected folder and stores the map; cancel() deletes a new map
    /// later and keeps the edits of a stored one in memory. Both end the form (editingFinished,
    /// deleted later). A new hill-shading magnitude or relief colour scheme reloads the map in
    /// the layer that shows it. The list belongs to the manager until the page deletes it;
    /// null for a null map.
    Q_INVOKABLE GenericFieldList *createMapSettingsFields(MapFileObject *map);
    /// Removes map for good: its disk cache (unless another map of the list names the same
    /// cache file), its file (when no other map names it, it lies in the data root and it is
    /// an absolute path; never for online and multi maps), its row and its list entry. When
    /// the file cannot be removed or the row cannot be deleted, showMessageDialog tells it and
    /// file, cache, row and entry stay; false then. Asks nothing: callers ask first.
    bool deleteMap(MapFileObject *map);
    /// Reads the file facts of an offline map again and saves the map: Mapsforge, RMap and
    /// Oruxmaps maps through their analyzers; any other map whose mapFilePath names a file
    /// takes that file's creation time (timeModified, and with it modifiedDateTime) and size.
    /// The map is saved in every case.
    Q_INVOKABLE void refreshMapFromFile(MapFileObject *map);
    /// Removes the map's disk cache file and its "-shm" and "-wal" companions, each only when
    /// it exists and lies in the data root; the record is not changed.
    void deleteMapCacheFiles(MapFileObject *map);

    /// Sets the scale bar from the ground distance in metres that targetWidth pixels of the
    /// main view span: the nearest round distance of the unit system, the bar width that
    /// shows it (width first, then the label). A distance of 0 changes nothing.
    Q_INVOKABLE void updateScalebar(double distance, int targetWidth);
    /// Offers the maps that could replace the main map at coordinate: shown in no layer,
    /// covering the coordinate, holding the current zoom; online and WMS maps only with
    /// includeOnline. The choice is loaded in the main layer at the current centre and zoom.
    Q_INVOKABLE void showSwitchMapDialog(const QGeoCoordinate &coordinate, bool includeOnline);
    /// Moves the view so that the coordinate lies at the working centre of the map (the real
    /// centre, which Set map center here shifts from the middle of the view): sets mapCenter
    /// to the centre whose real centre is the coordinate. An invalid coordinate changes nothing.
    Q_INVOKABLE void moveRealCenterTo(const QGeoCoordinate &coordinate);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_mapFileList(SortedMapFileObjectList *mapFileList);
    bool update_mapFileListSource(MapFileObjectList *mapFileListSource);
    bool set_mapCenter(const QGeoCoordinate &mapCenter);
    bool set_mapRealCenter(const QGeoCoordinate &mapRealCenter);
    bool set_ignoreMapCenterUpdate(bool ignoreMapCenterUpdate);
    bool set_visibleRegion(const QGeoShape &visibleRegion);
    bool set_mapZoom(double mapZoom);
    bool set_mapBearing(double mapBearing);
    bool update_mapAltitude(double mapAltitude);
    bool update_scalebarText(const QString &scalebarText);
    bool update_scalebarWidth(int scalebarWidth);
    bool update_mapFolders(GenericFolderManager *mapFolders);

    /// Imports a map file into the map folder selected at the time (-1 when none is).
    void importMapAsync(const QString &filePath, MapManager::Layer loadInLayer);
    /// Imports a map file on a worker thread into folderId (-1 for none) while a progress
    /// dialog shows: a map file is analysed where it lies, an online map file read into its
    /// maps, a zip archive unpacked into the offline-maps folder first (its POI files go to
    /// requestOverlayImport). The new maps are stored, listed and announced (mapImported),
    /// the last one is loaded into loadInLayer (unless L_NoLayer) at its default position, and
    /// "Importing finished" is shown; a file that gives no map is named in a message, and
    /// removed when it lies in the data root (not a zip that found no room, nor a map package
    /// while no package parser is registered: it is refused and kept). An action file (".xml"
    /// or ".vpkg" that a parser accepts) is handed
    /// out with actionParserCreated instead, without a progress dialog. Every call ends with
    /// one mapImportFinished (without maps for an action file).
    void importMapAsync(const QString &filePath, MapManager::Layer loadInLayer, qlonglong folderId);

    /// Stores the position of the map shown in the main layer.
    void saveCurrentMapPositions();
    /// Downloads a map file into the offline-maps folder in the background.
    void downloadMap(const QString &url);

signals:
    void mapFileListChanged(SortedMapFileObjectList *mapFileList);
    void mapFileListSourceChanged(MapFileObjectList *mapFileListSource);
    void mapCenterChanged(QGeoCoordinate mapCenter);
    void mapRealCenterChanged(QGeoCoordinate mapRealCenter);
    void ignoreMapCenterUpdateChanged(bool ignoreMapCenterUpdate);
    void visibleRegionChanged(QGeoShape visibleRegion);
    void mapZoomChanged(double mapZoom);
    void mapBearingChanged(double mapBearing);
    void mapAltitudeChanged(double mapAltitude);
    void scalebarTextChanged(QString scalebarText);
    void scalebarWidthChanged(int scalebarWidth);
    void mapFoldersChanged(GenericFolderManager *mapFolders);

    void layerThemeStylingSupportChanged(MapManager::Layer layer, bool supportsStyling);
    void languageSupportChanged(MapManager::Layer layer, bool languageSupport);
    void mapLoaded(MapManager::Layer layer, MapFileObject *map);
    void showInternalMapDownloaderPage();
    /// Asks for a POI database to be imported as an overlay.
    void requestOverlayImport(QString filename, bool loadInMap);
    /// A parser for an action file or a map package was made; the receiver runs it.
    void actionParserCreated(AbstractActionParser *parser);
    /// A map of an import, listed; lastMapInList for the last one of that import.
    void mapImported(MapFileObject *map, bool lastMapInList);
    /// The end of one importMapAsync call, after its mapImported signals: the new maps,
    /// none when the import failed or the file was handed to an action parser.
    void mapImportFinished(QString filepath, QList<MapFileObject *> maps);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    /// Asks for the altitude at the real centre of the new centre (when the setting wants it)
    /// and recomputes the real centre, unless a recomputation is already running.
    void onMapCenterChanged(const QGeoCoordinate &center);
    /// Derives mapRealCenter from mapCenter and the setting mapCenterOffset.
    void updateMapRealCenter();
    /// The first value of an answer becomes mapAltitude; an empty answer changes nothing.
    void onAltitudeDataReady(const QVector<double> &altitudeData);
    void onEngineMapError(const QString &message);
    /// A tile transfer of the sending engine failed: tells the user why, once per map and
    /// cause until a tile of that map arrives again (onTileTransferSucceeded).
    void onTileTransferFailed(const QString &host, int networkError, int httpStatus);
    void onTileTransferSucceeded();

private:
    /// The coordinate shift pixels of the Mercator map at the whole zoom level away from point.
    QGeoCoordinate shiftedByPixels(const QGeoCoordinate &point, const QPointF &shift) const;
    /// What the tile failures of the sending engine count under: its map's row id.
    QString tileFailureSource() const;

    SortedMapFileObjectList *m_mapFileList = nullptr;
    MapFileObjectList *m_mapFileListSource = nullptr;
    QGeoCoordinate m_mapCenter;
    QGeoCoordinate m_mapRealCenter;
    bool m_ignoreMapCenterUpdate = false;
    QGeoShape m_visibleRegion;
    double m_mapZoom = 10.0;
    double m_mapBearing = 0.0;
    double m_mapAltitude = -1001.0;
    StyleManager *m_styleManager = nullptr;
    QString m_scalebarText;
    int m_scalebarWidth = 100;
    GenericFolderManager *m_mapFolders = nullptr;
    QPointer<AbstractElevationDataProvider> m_elevationDataProvider;
    FailureNotices m_tileFailures;

    // The parts that hold the manager's work, by concern; made before the constructor's body,
    // in this order, and reaching the objects above only through the manager's members.
    std::unique_ptr<MapCatalogue> m_catalogue;
    std::unique_ptr<MapLayers> m_layers;
    std::unique_ptr<MapSettingsForm> m_settingsForm;
    std::unique_ptr<MapImporter> m_importer;
    std::unique_ptr<MapMenus> m_menus;
};

Q_DECLARE_METATYPE(MapManager::Layer)
