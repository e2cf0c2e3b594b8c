#pragma once

#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

/// The geometry of one map view: camera (centre, fractional zoom, bearing) over a
/// viewport of item pixels, with a tile size and an allowed range of tile zooms.
///
/// Item coordinates have the origin at the top-left of the viewport. The map is drawn
/// unrotated into "layout" coordinates and then rotated by -bearing around the viewport
/// centre, so that the bearing direction points up. A plain value; all maths in doubles.
class GeoMapViewport
{
public:
    /// One tile position of the view: its unwrapped column (x may lie outside
    /// [0, 2^zoom) where the world repeats), row, tile zoom and layout rectangle.
    struct TileSlot {
        int x = 0;
        int y = 0;
        int zoom = 0;
        QRectF rect;
        /// The column inside the world, [0, 2^zoom).
        int wrappedX() const;
    };

    QGeoCoordinate center() const { return m_center; }
    void setCenter(const QGeoCoordinate &center);
    double zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double zoomLevel) { m_zoomLevel = zoomLevel; }
    double bearing() const { return m_bearing; }
    void setBearing(double bearing) { m_bearing = bearing; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size) { m_size = size; }
    int tileSize() const { return m_tileSize; }
    void setTileSize(int tileSize) { m_tileSize = qMax(1, tileSize); }
    void setTileZoomRange(int minimum, int maximum);

    /// Pixels across the whole world at the current zoom.
    double worldSize() const;
    /// The integer zoom of the tiles drawn: floor(zoom) inside the tile zoom range.
    int tileZoom() const;

    /// The item point of the coordinate (the copy of the world nearest to the centre).
    QPointF fromCoordinate(const QGeoCoordinate &coordinate) const;
    /// The coordinate under an item point; invalid beyond the top or bottom of the world.
    QGeoCoordinate toCoordinate(const QPointF &point) const;
    /// The unit-square point under an item point (not wrapped, not clamped).
    QPointF mercatorAt(const QPointF &point) const;
    /// The item point of a unit-square point, unwrapped.
    QPointF pointOfMercator(const QPointF &mercator) const;

    /// The centre that keeps the unit-square point `anchor` under the item point `point`.
    QGeoCoordinate centerKeeping(const QPointF &anchor, const QPointF &point) const;
    /// The centre after moving the camera by (dx, dy) item pixels (the content moves the
    /// other way).
    QGeoCoordinate centerPannedBy(double dx, double dy) const;

    /// Every tile position that intersects the (rotated) viewport, row by row.
    QVector<TileSlot> visibleTiles() const;
    /// The bounding rectangle of the viewport's corners.
    QGeoRectangle visibleRegion() const;

private:
    QPointF rotateToLayout(const QPointF &offset) const;
    QPointF rotateToItem(const QPointF &offset) const;

    QGeoCoordinate m_center{0.0, 0.0};
    double m_zoomLevel = 0.0;
    double m_bearing = 0.0;
    QSizeF m_size;
    int m_tileSize = 256;
    int m_minTileZoom = 0;
    int m_maxTileZoom = 30;
};
