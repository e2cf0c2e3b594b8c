#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QGeoCoordinate>
#include <QGeoShape>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVector>

#include "platform/location/geomaprootnode.h"
#include "platform/location/geomapviewport.h"

class GeoMapPlugin;
class GeoTiledMap;
class GeoTiledMappingEngine;

/// The QML map item: shows the tiles of one engine of a tiled-map plugin and moves its
/// camera by mouse, wheel, touch and gestures.
///
/// Life: when the component is complete (and whenever the plugin changes afterwards) it
/// asks GeoServiceRegistry for an engine of plugin's name and parameters, creates its
/// GeoTiledMap from it, and owns both. Without such a plugin it stays empty and logs only
/// at debug level. Every camera change (centre, zoom, bearing, size) emits
/// cameraChanged() and schedules a polish: the polish works out the visible tiles, hands
/// them to the tiled map (which takes them from the cache or requests them) and builds
/// the draw list; tiles still loading are covered by the nearest cached lower zoom,
/// scaled. A frame never waits for a tile: what arrives later schedules another polish.
///
/// Map children (GeoMapItemBase subclasses, GeoMapItemView delegates) are child items in
/// the map's item coordinates and follow cameraChanged(). With `overlayLayer` the map
/// draws no background and takes no input, so it can lie above another map that it
/// follows by binding (centre, zoom, bearing). GUI thread only.
class GeoMap : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(GeoMapPlugin *plugin READ plugin WRITE setPlugin NOTIFY pluginChanged)
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(qreal zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY zoomLevelChanged)
    Q_PROPERTY(qreal minimumZoomLevel READ minimumZoomLevel WRITE setMinimumZoomLevel NOTIFY minimumZoomLevelChanged)
    Q_PROPERTY(qreal maximumZoomLevel READ maximumZoomLevel WRITE setMaximumZoomLevel NOTIFY maximumZoomLevelChanged)
    Q_PROPERTY(qreal bearing READ bearing WRITE setBearing NOTIFY bearingChanged)
    Q_PROPERTY(qreal tilt READ tilt WRITE setTilt NOTIFY tiltChanged)
    Q_PROPERTY(QString copyrights READ copyrights NOTIFY copyrightsChanged)
    Q_PROPERTY(QGeoShape visibleRegion READ visibleRegion NOTIFY visibleRegionChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool overlayLayer READ isOverlayLayer WRITE setOverlayLayer NOTIFY overlayLayerChanged)
    Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool mapReady READ isMapReady NOTIFY mapReadyChanged)
    Q_PROPERTY(bool tilesComplete READ tilesComplete NOTIFY tilesCompleteChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    Q_PROPERTY(bool wheelPans READ wheelPans WRITE setWheelPans NOTIFY wheelPansChanged)
public:
    explicit GeoMap(QQuickItem *parent = nullptr);
    ~GeoMap() override;

    GeoMapPlugin *plugin() const;
    void setPlugin(GeoMapPlugin *plugin);
    QGeoCoordinate center() const { return m_viewport.center(); }
    void setCenter(const QGeoCoordinate &center);
    qreal zoomLevel() const { return m_viewport.zoomLevel(); }
    void setZoomLevel(qreal zoomLevel);
    qreal minimumZoomLevel() const;
    void setMinimumZoomLevel(qreal level);
    qreal maximumZoomLevel() const;
    void setMaximumZoomLevel(qreal level);
    qreal bearing() const { return m_viewport.bearing(); }
    void setBearing(qreal bearing);
    qreal tilt() const { return m_tilt; }
    void setTilt(qreal tilt);
    QString copyrights() const { return m_copyrights; }
    QGeoShape visibleRegion() const { return m_visibleRegion; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    bool isOverlayLayer() const { return m_overlayLayer; }
    void setOverlayLayer(bool overlay);
    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive);
    bool isMapReady() const { return m_tiledMap != nullptr; }
    /// True when the last polish found the exact texture (or an empty answer) for every
    /// visible tile.
    bool tilesComplete() const { return m_tilesComplete; }
    /// True while a drag, flick, pinch or wheel animation moves the camera.
    bool isMoving() const { return m_moving; }
    /// The wheel (and a touchpad's two-finger scroll) pans the map instead of zooming it;
    /// with Ctrl held it zooms as before. Off by default.
    bool wheelPans() const { return m_wheelPans; }
    void setWheelPans(bool wheelPans);

    /// The coordinate under an item point; invalid outside the item when clipping, or
    /// beyond the top or bottom of the world.
    Q_INVOKABLE QGeoCoordinate toCoordinate(const QPointF &position, bool clipToViewport = true) const;
    /// The item point of a coordinate; (NaN, NaN) outside the item when clipping.
    Q_INVOKABLE QPointF fromCoordinate(const QGeoCoordinate &coordinate, bool clipToViewport = true) const;
    /// Moves the camera by (dx, dy) item pixels; the content moves the other way.
    Q_INVOKABLE void pan(qreal dx, qreal dy);
    /// Sets the zoom level keeping the coordinate under the item point in place.
    Q_INVOKABLE void zoomAround(const QPointF &position, qreal zoomLevel);
    /// Shows the visible tiles again as the engine's cache serves them now (after a change
    /// of how the cache presents tiles, such as night mode); requests only what it lacks.
    Q_INVOKABLE void refreshTiles();

    GeoTiledMappingEngine *engine() const;
    GeoTiledMap *tiledMap() const;
    const GeoMapViewport &viewport() const { return m_viewport; }
    /// Number of draw entries of the last polish (tiles plus lower-zoom stand-ins).
    int drawEntryCount() const { return m_drawEntries.size(); }

signals:
    void pluginChanged(GeoMapPlugin *plugin);
    void centerChanged(const QGeoCoordinate &center);
    void zoomLevelChanged(qreal zoomLevel);
    void minimumZoomLevelChanged(qreal level);
    void maximumZoomLevelChanged(qreal level);
    void bearingChanged(qreal bearing);
    void tiltChanged(qreal tilt);
    void copyrightsChanged(const QString &copyrights);
    void visibleRegionChanged();
    void backgroundColorChanged(const QColor &color);
    void overlayLayerChanged(bool overlay);
    void interactiveChanged(bool interactive);
    void mapReadyChanged(bool ready);
    void tilesCompleteChanged(bool complete);
    void movingChanged(bool moving);
    void wheelPansChanged(bool wheelPans);
    /// Centre, zoom, bearing or size changed; map children reposition on it.
    void cameraChanged();

protected:
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    bool event(QEvent *event) override;

private:
    void createEngine();
    void destroyEngine();
    void updateZoomRange();
    void cameraUpdated();
    void requestPolish();
    void applyInputFlags();
    void setMoving(bool moving);
    void dragTo(const QPointF &position);
    void startDrag(const QPointF &position);
    void endDrag();
    void animate();
    qreal clampZoom(qreal zoom) const;

    QPointer<GeoMapPlugin> m_plugin;
    GeoTiledMappingEngine *m_engine = nullptr;
    GeoTiledMap *m_tiledMap = nullptr;
    GeoMapViewport m_viewport;
    qreal m_userMinimumZoom = -1.0;
    qreal m_userMaximumZoom = -1.0;
    qreal m_shownMinimumZoom = 0.0;
    qreal m_shownMaximumZoom = 22.0;
    qreal m_tilt = 0.0;
    QString m_copyrights;
    QGeoRectangle m_visibleRegion;
    QColor m_backgroundColor{0xe8, 0xe6, 0xe1};
    bool m_overlayLayer = false;
    bool m_interactive = true;
    bool m_tilesComplete = false;
    bool m_moving = false;
    bool m_wheelPans = false;
    bool m_polishing = false;
    bool m_complete = false;
    QVector<GeoMapRootNode::DrawEntry> m_drawEntries;

    // Input state.
    struct Sample {
        QPointF position;
        qint64 time;
    };
    QElapsedTimer m_clock;
    QTimer m_animationTimer;
    qint64 m_lastAnimationTime = 0;
    bool m_dragging = false;
    QPointF m_lastDragPosition;
    QVector<Sample> m_samples;
    QPointF m_flickVelocity;
    bool m_zoomAnimating = false;
    qreal m_zoomTarget = 0.0;
    QPointF m_zoomAnchorPoint;
    QPointF m_zoomAnchorMercator;
    bool m_pinching = false;
    qreal m_pinchStartDistance = 0.0;
    qreal m_pinchStartZoom = 0.0;
    QPointF m_pinchAnchorMercator;
};
