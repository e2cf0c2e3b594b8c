#include "platform/location/geostroke.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <private/qtriangulatingstroker_p.h>
#include <private/qvectorpath_p.h>

QVector<float> GeoStroke::strokeStrip(const QVector<QPointF> &points, double width, bool closed)
{
    QVector<float> result;
    if (points.size() < 2 || width <= 0.0)
        return result;

    QVector<qreal> coordinates;
    coordinates.reserve(points.size() * 2 + 2);
    for (const QPointF &point : points)
        coordinates << point.x() << point.y();
    const QRectF bounds = QPolygonF(points).boundingRect();
    uint hints = QVectorPath::PolygonHint;
    if (closed)
        hints |= QVectorPath::ImplicitClose;
    const QVectorPath path(coordinates.constData(), points.size(), nullptr, hints);

    QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    QTriangulatingStroker stroker;
    stroker.process(path, pen, bounds.adjusted(-width, -width, width, width), QPainter::Antialiasing);
    result.resize(stroker.vertexCount());
    std::copy(stroker.vertices(), stroker.vertices() + stroker.vertexCount(), result.begin());
    return result;
}
