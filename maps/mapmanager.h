#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractActionParser;
class MapFileObject;
class StyleManager;

/// The map catalogue: the maps of the main and the overlay layer, their import and the
/// state of the main map view (centre, zoom, bearing) that QML writes. Created and owned by
/// the application manager, which hands it the tile engines as they announce themselves.
/// GUI thread only.
class MapManager : public AbstractListManager, public ListManagerInterface<MapFileObject>
{
    Q_OBJECT
    Q_PROPERTY(StyleManager *styleManager READ styleManager CONSTANT)
    Q_PROPERTY(QGeoCoordinate mapCenter READ mapCenter WRITE set_mapCenter NOTIFY mapCenterChanged)
    Q_PROPERTY(double mapZoom READ mapZoom WRITE set_mapZoom NOTIFY mapZoomChanged)
    Q_PROPERTY(double mapBearing READ mapBearing WRITE set_mapBearing NOTIFY mapBearingChanged)

public:
    enum Layer {
        L_NoLayer = -1,
        L_Main = 0,
        L_Overlay = 1
    };
    Q_ENUM(Layer)

    explicit MapManager(QObject *parent = nullptr);
    ~MapManager() override;

    StyleManager *styleManager() const { return m_styleManager; }
    QGeoCoordinate mapCenter() const { return m_mapCenter; }
    double mapZoom() const { return m_mapZoom; }
    double mapBearing() const { return m_mapBearing; }

    /// Binds a tile engine that announced itself to the layer its "mapId" names.
    void addMapLayer(QObject *engine);
    /// Imports a map file on a worker thread and shows it in the layer.
    void importMapAsync(const QString &filePath, MapManager::Layer layer);
    /// Stores the position of the map shown in the main layer.
    void saveCurrentMapPositions();

    Q_INVOKABLE void createPopupMenuForListEntry(MapFileObject *map) override;

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool set_mapCenter(const QGeoCoordinate &mapCenter);
    bool set_mapZoom(double mapZoom);
    bool set_mapBearing(double mapBearing);

signals:
    void mapCenterChanged(QGeoCoordinate mapCenter);
    void mapZoomChanged(double mapZoom);
    void mapBearingChanged(double mapBearing);
    /// Asks for a POI database to be imported as an overlay.
    void requestOverlayImport(QString filename, bool loadInMap);
    /// A parser for an action file or a map package was made; the receiver runs it.
    void actionParserCreated(AbstractActionParser *parser);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    StyleManager *m_styleManager;
    QGeoCoordinate m_mapCenter;
    double m_mapZoom = 0.0;
    double m_mapBearing = 0.0;
};
