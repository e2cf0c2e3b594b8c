#include "platform/location/geomap.h"

#include <QNativeGestureEvent>
#include <QQuickWindow>
#include <QtMath>
#include <cmath>

#include "platform/location/geomapplugin.h"
#include "platform/location/geoprojection.h"
#include "platform/location/geoserviceregistry.h"
#include "platform/location/geotiledmap.h"
#include "platform/location/geotiledmappingengine.h"
#include "platform/location/locationlogging.h"

namespace {

constexpr qreal DEFAULT_MINIMUM_ZOOM = 0.0;
constexpr qreal DEFAULT_MAXIMUM_ZOOM = 22.0;
constexpr qreal WHEEL_ZOOM_PER_NOTCH = 0.5;
constexpr qreal WHEEL_PAN_PER_UNIT = 0.5;    // pixels per eighth of a degree: 60 a notch
constexpr qreal FLICK_MIN_SPEED = 150.0;     // px/s to start a flick
constexpr qreal FLICK_STOP_SPEED = 20.0;     // px/s to end it
constexpr qreal FLICK_DECELERATION = 2500.0; // px/s^2
constexpr qreal FLICK_MAX_SPEED = 5000.0;    // px/s
constexpr qint64 VELOCITY_WINDOW_MS = 100;
constexpr int ANIMATION_INTERVAL_MS = 16;
constexpr qreal ZOOM_ANIMATION_RATE = 12.0; // 1/s: share of the remaining zoom step per second

} // namespace

GeoMap::GeoMap(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setClip(true);
    m_clock.start();
    m_animationTimer.setInterval(ANIMATION_INTERVAL_MS);
    m_animationTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_animationTimer, &QTimer::timeout, this, &GeoMap::animate);
    m_viewport.setTileZoomRange(0, int(DEFAULT_MAXIMUM_ZOOM));
    applyInputFlags();
}

GeoMap::~GeoMap()
{
    destroyEngine();
}

GeoMapPlugin *GeoMap::plugin() const
{
    return m_plugin;
}

void GeoMap::setPlugin(GeoMapPlugin *plugin)
{
    if (plugin == m_plugin)
        return;
    if (m_plugin)
        disconnect(m_plugin, nullptr, this, nullptr);
    m_plugin = plugin;
    if (plugin) {
        connect(plugin, &GeoMapPlugin::nameChanged, this, &GeoMap::createEngine);
        connect(plugin, &GeoMapPlugin::parametersChanged, this, &GeoMap::createEngine);
    }
    emit pluginChanged(plugin);
    if (m_complete)
        createEngine();
}

GeoTiledMappingEngine *GeoMap::engine() const
{
    return m_engine;
}

GeoTiledMap *GeoMap::tiledMap() const
{
    return m_tiledMap;
}

void GeoMap::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    createEngine();
    cameraUpdated();
}

void GeoMap::destroyEngine()
{
    const bool wasReady = isMapReady();
    delete m_tiledMap;
    m_tiledMap = nullptr;
    delete m_engine;
    m_engine = nullptr;
    m_drawEntries.clear();
    if (wasReady)
        emit mapReadyChanged(false);
}

void GeoMap::createEngine()
{
    destroyEngine();
    if (!m_plugin || m_plugin->name().isEmpty())
        return;
    if (!GeoServiceRegistry::hasFactory(m_plugin->name())) {
        qCDebug(lcLocation).noquote() << "map: no tiled-map plugin named" << m_plugin->name();
        return;
    }
    GeoServiceFactory::Error error = GeoServiceFactory::SE_NoError;
    QString errorString;
    m_engine = GeoServiceRegistry::createMappingEngine(m_plugin->name(), m_plugin->parameters(), &error, &errorString);
    if (!m_engine) {
        qCWarning(lcLocation).noquote() << "map: plugin" << m_plugin->name() << "gave no engine:" << errorString;
        return;
    }
    m_tiledMap = m_engine->createMap();
    if (!m_tiledMap) {
        delete m_engine;
        m_engine = nullptr;
        return;
    }
    connect(m_tiledMap, &GeoTiledMap::tilesChanged, this, &GeoMap::requestPolish);
    connect(m_tiledMap, &GeoTiledMap::tileVersionChanged, this, &GeoMap::requestPolish);
    connect(m_tiledMap, &GeoTiledMap::copyrightsChanged, this, [this](const QString &copyrights) {
        if (copyrights == m_copyrights)
            return;
        m_copyrights = copyrights;
        emit copyrightsChanged(copyrights);
    });
    m_viewport.setTileSize(m_engine->tileSize().width());
    m_tiledMap->setViewportSize(size().toSize());
    updateZoomRange();
    emit mapReadyChanged(true);
    cameraUpdated();
}

qreal GeoMap::minimumZoomLevel() const
{
    if (m_userMinimumZoom >= 0.0)
        return m_userMinimumZoom;
    if (m_engine && m_engine->cameraCapabilities().isValid())
        return m_engine->cameraCapabilities().minimumZoomLevel();
    return DEFAULT_MINIMUM_ZOOM;
}

qreal GeoMap::maximumZoomLevel() const
{
    if (m_userMaximumZoom >= 0.0)
        return m_userMaximumZoom;
    if (m_engine && m_engine->cameraCapabilities().isValid())
        return m_engine->cameraCapabilities().maximumZoomLevel();
    return DEFAULT_MAXIMUM_ZOOM;
}

void GeoMap::setMinimumZoomLevel(qreal level)
{
    if (level == m_userMinimumZoom)
        return;
    m_userMinimumZoom = level;
    updateZoomRange();
}

void GeoMap::setMaximumZoomLevel(qreal level)
{
    if (level == m_userMaximumZoom)
        return;
    m_userMaximumZoom = level;
    updateZoomRange();
}

void GeoMap::updateZoomRange()
{
    int minTile = 0;
    int maxTile = int(DEFAULT_MAXIMUM_ZOOM);
    if (m_engine && m_engine->cameraCapabilities().isValid()) {
        minTile = int(std::floor(m_engine->cameraCapabilities().minimumZoomLevel()));
        maxTile = int(std::floor(m_engine->cameraCapabilities().maximumZoomLevel()));
    }
    m_viewport.setTileZoomRange(minTile, maxTile);
    if (minimumZoomLevel() != m_shownMinimumZoom) {
        m_shownMinimumZoom = minimumZoomLevel();
        emit minimumZoomLevelChanged(m_shownMinimumZoom);
    }
    if (maximumZoomLevel() != m_shownMaximumZoom) {
        m_shownMaximumZoom = maximumZoomLevel();
        emit maximumZoomLevelChanged(m_shownMaximumZoom);
    }
    const qreal clamped = clampZoom(zoomLevel());
    if (clamped != zoomLevel())
        setZoomLevel(clamped);
}

qreal GeoMap::clampZoom(qreal zoom) const
{
    const qreal low = minimumZoomLevel();
    return qBound(low, zoom, qMax(low, maximumZoomLevel()));
}

void GeoMap::setCenter(const QGeoCoordinate &center)
{
    if (!center.isValid())
        return;
    QGeoCoordinate clamped(qBound(-GeoProjection::MAX_LATITUDE, center.latitude(), GeoProjection::MAX_LATITUDE),
                           center.longitude());
    if (clamped == m_viewport.center())
        return;
    m_viewport.setCenter(clamped);
    emit centerChanged(clamped);
    cameraUpdated();
}

void GeoMap::setZoomLevel(qreal zoomLevel)
{
    const qreal clamped = clampZoom(zoomLevel);
    if (qFuzzyCompare(clamped + 1.0, m_viewport.zoomLevel() + 1.0))
        return;
    m_viewport.setZoomLevel(clamped);
    emit zoomLevelChanged(clamped);
    cameraUpdated();
}

void GeoMap::setBearing(qreal bearing)
{
    qreal normalised = std::fmod(bearing, 360.0);
    if (normalised < 0.0)
        normalised += 360.0;
    if (normalised == m_viewport.bearing())
        return;
    m_viewport.setBearing(normalised);
    emit bearingChanged(normalised);
    cameraUpdated();
}

void GeoMap::setTilt(qreal tilt)
{
    const qreal clamped = qBound<qreal>(0.0, tilt, 89.0);
    if (clamped == m_tilt)
        return;
    m_tilt = clamped;
    emit tiltChanged(clamped);
}

void GeoMap::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    emit backgroundColorChanged(color);
    update();
}

void GeoMap::setOverlayLayer(bool overlay)
{
    if (overlay == m_overlayLayer)
        return;
    m_overlayLayer = overlay;
    applyInputFlags();
    emit overlayLayerChanged(overlay);
    update();
}

void GeoMap::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    applyInputFlags();
    emit interactiveChanged(interactive);
}

void GeoMap::applyInputFlags()
{
    const bool takesInput = m_interactive && !m_overlayLayer;
    setAcceptedMouseButtons(takesInput ? Qt::LeftButton : Qt::NoButton);
    setAcceptTouchEvents(takesInput);
    setFiltersChildMouseEvents(false);
}

void GeoMap::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_viewport.setSize(newGeometry.size());
    if (m_tiledMap)
        m_tiledMap->setViewportSize(newGeometry.size().toSize());
    cameraUpdated();
}

void GeoMap::cameraUpdated()
{
    const QGeoRectangle region = m_viewport.visibleRegion();
    if (region != m_visibleRegion) {
        m_visibleRegion = region;
        emit visibleRegionChanged();
    }
    emit cameraChanged();
    requestPolish();
}

void GeoMap::requestPolish()
{
    if (m_polishing)
        return;
    polish();
}

QGeoCoordinate GeoMap::toCoordinate(const QPointF &position, bool clipToViewport) const
{
    if (clipToViewport && !QRectF(0, 0, width(), height()).contains(position))
        return QGeoCoordinate();
    return m_viewport.toCoordinate(position);
}

QPointF GeoMap::fromCoordinate(const QGeoCoordinate &coordinate, bool clipToViewport) const
{
    if (!coordinate.isValid())
        return QPointF(qQNaN(), qQNaN());
    const QPointF point = m_viewport.fromCoordinate(coordinate);
    if (clipToViewport && !QRectF(0, 0, width(), height()).contains(point))
        return QPointF(qQNaN(), qQNaN());
    return point;
}

void GeoMap::pan(qreal dx, qreal dy)
{
    if (dx == 0.0 && dy == 0.0)
        return;
    setCenter(m_viewport.centerPannedBy(dx, dy));
}

void GeoMap::zoomAround(const QPointF &position, qreal zoomLevel)
{
    const QPointF anchor = m_viewport.mercatorAt(position);
    const qreal clamped = clampZoom(zoomLevel);
    GeoMapViewport zoomed = m_viewport;
    zoomed.setZoomLevel(clamped);
    const QGeoCoordinate centre = zoomed.centerKeeping(anchor, position);
    setZoomLevel(clamped);
    setCenter(centre);
}

void GeoMap::refreshTiles()
{
    if (m_tiledMap)
        m_tiledMap->refreshTextures();
}

void GeoMap::updatePolish()
{
    m_polishing = true;
    QVector<GeoMapRootNode::DrawEntry> standIns;
    QVector<GeoMapRootNode::DrawEntry> exact;
    bool complete = true;
    if (m_tiledMap && m_engine && !m_viewport.size().isEmpty()) {
        const QVector<GeoMapViewport::TileSlot> tileSlots = m_viewport.visibleTiles();
        const QString pluginName = m_engine->pluginName();
        const int mapId = m_engine->activeMapId();
        const int version = m_tiledMap->tileVersion();
        QSet<GeoTileSpec> specs;
        specs.reserve(tileSlots.size());
        for (const GeoMapViewport::TileSlot &slot : tileSlots)
            specs.insert(GeoTileSpec(pluginName, mapId, slot.zoom, slot.wrappedX(), slot.y, version));
        m_tiledMap->setVisibleTiles(specs);

        for (const GeoMapViewport::TileSlot &slot : tileSlots) {
            const GeoTileSpec spec(pluginName, mapId, slot.zoom, slot.wrappedX(), slot.y, version);
            const GeoTiledMap::TileState state = m_tiledMap->tileState(spec);
            if (state == GeoTiledMap::TS_Empty)
                continue;
            if (state != GeoTiledMap::TS_Ready)
                complete = false;
            const GeoTileTexturePtr texture = m_tiledMap->texture(spec);
            if (texture && !texture->image.isNull()) {
                exact.append({texture->image, slot.rect, QRectF(0, 0, 1, 1)});
                continue;
            }
            int levels = 0;
            const GeoTileTexturePtr ancestor = m_tiledMap->standInTexture(spec, &levels);
            if (!ancestor || ancestor->image.isNull())
                continue;
            const int parts = 1 << levels;
            const qreal share = 1.0 / parts;
            const QRectF source((spec.x() & (parts - 1)) * share, (spec.y() & (parts - 1)) * share, share, share);
            standIns.append({ancestor->image, slot.rect, source});
        }
    } else {
        complete = false;
    }
    m_drawEntries = standIns + exact;
    m_polishing = false;
    if (complete != m_tilesComplete) {
        m_tilesComplete = complete;
        emit tilesCompleteChanged(complete);
    }
    update();
}

QSGNode *GeoMap::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *root = static_cast<GeoMapRootNode *>(oldNode);
    if (!root)
        root = new GeoMapRootNode;

    const QPointF centre(width() / 2.0, height() / 2.0);
    QMatrix4x4 matrix;
    if (bearing() != 0.0) {
        matrix.translate(float(centre.x()), float(centre.y()));
        matrix.rotate(float(-bearing()), 0.0f, 0.0f, 1.0f);
        matrix.translate(float(-centre.x()), float(-centre.y()));
    }
    root->setMatrix(matrix);

    const qreal diagonal = std::hypot(width(), height());
    const QRectF background(centre.x() - diagonal / 2.0, centre.y() - diagonal / 2.0, diagonal, diagonal);
    const QColor colour = m_overlayLayer ? QColor(Qt::transparent) : m_backgroundColor;
    root->update(window(), m_drawEntries, background, colour);
    return root;
}

void GeoMap::setMoving(bool moving)
{
    if (moving == m_moving)
        return;
    m_moving = moving;
    emit movingChanged(moving);
}

void GeoMap::startDrag(const QPointF &position)
{
    m_flickVelocity = QPointF();
    m_zoomAnimating = false;
    m_animationTimer.stop();
    m_dragging = true;
    m_lastDragPosition = position;
    m_samples.clear();
    m_samples.append({position, m_clock.elapsed()});
}

void GeoMap::dragTo(const QPointF &position)
{
    if (!m_dragging)
        return;
    const QPointF delta = position - m_lastDragPosition;
    m_lastDragPosition = position;
    const qint64 now = m_clock.elapsed();
    m_samples.append({position, now});
    while (m_samples.size() > 2 && now - m_samples.first().time > VELOCITY_WINDOW_MS)
        m_samples.removeFirst();
    setMoving(true);
    pan(-delta.x(), -delta.y());
}

void GeoMap::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const qint64 now = m_clock.elapsed();
    QPointF velocity;
    if (m_samples.size() >= 2 && now - m_samples.last().time < VELOCITY_WINDOW_MS) {
        const Sample &first = m_samples.first();
        const Sample &last = m_samples.last();
        const qreal seconds = qMax<qint64>(1, last.time - first.time) / 1000.0;
        velocity = (last.position - first.position) / seconds;
    }
    const qreal speed = std::hypot(velocity.x(), velocity.y());
    if (speed >= FLICK_MIN_SPEED) {
        m_flickVelocity = velocity * (qMin(speed, FLICK_MAX_SPEED) / speed);
        m_lastAnimationTime = now;
        m_animationTimer.start();
    } else {
        setMoving(false);
    }
}

void GeoMap::animate()
{
    const qint64 now = m_clock.elapsed();
    const qreal seconds = qBound<qint64>(1, now - m_lastAnimationTime, 100) / 1000.0;
    m_lastAnimationTime = now;
    bool running = false;

    const qreal speed = std::hypot(m_flickVelocity.x(), m_flickVelocity.y());
    if (speed > FLICK_STOP_SPEED) {
        pan(-m_flickVelocity.x() * seconds, -m_flickVelocity.y() * seconds);
        const qreal slower = qMax<qreal>(0.0, speed - FLICK_DECELERATION * seconds);
        m_flickVelocity *= slower / speed;
        running = slower > FLICK_STOP_SPEED;
    }
    if (!running)
        m_flickVelocity = QPointF();

    if (m_zoomAnimating) {
        const qreal target = clampZoom(m_zoomTarget);
        const qreal remaining = target - zoomLevel();
        const bool last = std::abs(remaining) <= 0.005;
        const qreal next = last ? target : zoomLevel() + remaining * qMin<qreal>(1.0, ZOOM_ANIMATION_RATE * seconds);
        GeoMapViewport zoomed = m_viewport;
        zoomed.setZoomLevel(next);
        const QGeoCoordinate centre = zoomed.centerKeeping(m_zoomAnchorMercator, m_zoomAnchorPoint);
        setZoomLevel(next);
        setCenter(centre);
        if (last)
            m_zoomAnimating = false;
        else
            running = true;
    }
    if (!running) {
        m_animationTimer.stop();
        setMoving(false);
    }
}

void GeoMap::mousePressEvent(QMouseEvent *event)
{
    if (!m_interactive || m_overlayLayer || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    startDrag(event->localPos());
    event->accept();
}

void GeoMap::mouseMoveEvent(QMouseEvent *event)
{
    dragTo(event->localPos());
    event->accept();
}

void GeoMap::mouseReleaseEvent(QMouseEvent *event)
{
    dragTo(event->localPos());
    endDrag();
    event->accept();
}

void GeoMap::mouseUngrabEvent()
{
    m_dragging = false;
    if (!m_animationTimer.isActive())
        setMoving(false);
}

void GeoMap::setWheelPans(bool wheelPans)
{
    if (m_wheelPans == wheelPans)
        return;
    m_wheelPans = wheelPans;
    emit wheelPansChanged(wheelPans);
}

void GeoMap::wheelEvent(QWheelEvent *event)
{
    if (!m_interactive || m_overlayLayer) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    if (m_wheelPans && !(event->modifiers() & Qt::ControlModifier)) {
        // A touchpad tells the pixels it scrolled; a wheel turns in eighths of a degree.
        const QPointF scrolled =
            !event->pixelDelta().isNull() ? QPointF(event->pixelDelta()) : QPointF(angle) * WHEEL_PAN_PER_UNIT;
        if (scrolled.isNull()) {
            event->ignore();
            return;
        }
        m_flickVelocity = QPointF();
        setMoving(true);
        pan(-scrolled.x(), -scrolled.y());
        if (!m_animationTimer.isActive())
            setMoving(false);
        event->accept();
        return;
    }
    qreal notches = angle.y() / 120.0;
    if (angle.y() == 0 && !event->pixelDelta().isNull())
        notches = event->pixelDelta().y() / 120.0;
    if (notches == 0.0) {
        event->ignore();
        return;
    }
    const qreal base = m_zoomAnimating ? m_zoomTarget : zoomLevel();
    m_zoomTarget = clampZoom(base + notches * WHEEL_ZOOM_PER_NOTCH);
    m_zoomAnchorPoint = event->position();
    m_zoomAnchorMercator = m_viewport.mercatorAt(m_zoomAnchorPoint);
    m_zoomAnimating = true;
    m_flickVelocity = QPointF();
    if (!m_animationTimer.isActive()) {
        m_lastAnimationTime = m_clock.elapsed();
        m_animationTimer.start();
    }
    setMoving(true);
    event->accept();
}

void GeoMap::touchEvent(QTouchEvent *event)
{
    if (!m_interactive || m_overlayLayer) {
        event->ignore();
        return;
    }
    QVector<QPointF> points;
    for (const QTouchEvent::TouchPoint &point : event->touchPoints()) {
        if (point.state() != Qt::TouchPointReleased)
            points.append(point.pos());
    }
    if (points.size() >= 2) {
        const QPointF centroid = (points[0] + points[1]) / 2.0;
        const qreal distance = std::hypot(points[1].x() - points[0].x(), points[1].y() - points[0].y());
        if (!m_pinching) {
            m_dragging = false;
            m_pinching = true;
            m_pinchStartDistance = qMax<qreal>(1.0, distance);
            m_pinchStartZoom = zoomLevel();
            m_pinchAnchorMercator = m_viewport.mercatorAt(centroid);
            m_flickVelocity = QPointF();
            m_zoomAnimating = false;
            m_animationTimer.stop();
            setMoving(true);
        }
        const qreal zoom = clampZoom(m_pinchStartZoom + std::log2(qMax<qreal>(1.0, distance) / m_pinchStartDistance));
        GeoMapViewport zoomed = m_viewport;
        zoomed.setZoomLevel(zoom);
        const QGeoCoordinate centre = zoomed.centerKeeping(m_pinchAnchorMercator, centroid);
        setZoomLevel(zoom);
        setCenter(centre);
    } else if (points.size() == 1) {
        if (m_pinching) {
            m_pinching = false;
            startDrag(points[0]);
        } else if (!m_dragging) {
            startDrag(points[0]);
        } else {
            dragTo(points[0]);
        }
    } else {
        m_pinching = false;
        endDrag();
        if (!m_animationTimer.isActive())
            setMoving(false);
    }
    event->accept();
}

void GeoMap::touchUngrabEvent()
{
    m_pinching = false;
    m_dragging = false;
    if (!m_animationTimer.isActive())
        setMoving(false);
}

bool GeoMap::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture && m_interactive && !m_overlayLayer) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const QPointF position = mapFromScene(gesture->windowPos());
            zoomAround(position, zoomLevel() + std::log2(qMax<qreal>(0.01, 1.0 + gesture->value())));
            return true;
        }
    }
    return QQuickItem::event(event);
}

#include "moc_geomap.cpp"
