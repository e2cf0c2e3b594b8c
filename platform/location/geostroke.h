#pragma once

#include <QPointF>
#include <QVector>

/// Line stroking for map geometry, on Qt Gui's triangulating stroker.
namespace GeoStroke {

/// The triangle strip (x, y pairs) that strokes the polyline with the given width;
/// closed joins the last point to the first. Round joins and flat caps.
QVector<float> strokeStrip(const QVector<QPointF> &points, double width, bool closed);

} // namespace GeoStroke
