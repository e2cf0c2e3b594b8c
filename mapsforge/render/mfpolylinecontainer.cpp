#include "mapsforge/render/mfpolylinecontainer.h"

#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/render/mfgeometryutils.h"

MFPolylineContainer::MFPolylineContainer(const QVector<MFPoint> &coordinates, const MFTile &upperLeft,
                                         const MFTile &lowerRight, const QVector<MFTag> &tags)
    : coordinatesAbsolute({coordinates})
    , tags(tags)
    , layer(0)
    , upperLeft(upperLeft)
    , lowerRight(lowerRight)
    , closedWay(!coordinates.isEmpty() && coordinates.first() == coordinates.last())
{
}

MFPolylineContainer::MFPolylineContainer(const MFRecordPointer<MFWay> &way, const MFTile &upperLeft,
                                         const MFTile &lowerRight)
    : tags(way->tags)
    , layer(way->layer)
    , upperLeft(upperLeft)
    , lowerRight(lowerRight)
    , closedWay(!way->latLongs.isEmpty() && !way->latLongs.first().isEmpty()
                && MFLatLongUtils::isClosedWay(way->latLongs.first().first(), way->latLongs.first().last()))
    , way(way)
{
    if (way->labelPosition.isValid())
        center = MFMercatorProjection::getPixelAbsolute(way->labelPosition, upperLeft.mapSize);
}

const QVector<QVector<MFPoint>> &MFPolylineContainer::getCoordinatesAbsolute()
{
    if (coordinatesAbsolute.isEmpty() && way) {
        coordinatesAbsolute.reserve(way->latLongs.size());
        for (const MFLatLongRun block : way->latLongs) {
            QVector<MFPoint> points;
            points.reserve(block.size());
            for (const MFLatLong &position : block)
                points.append(MFMercatorProjection::getPixelAbsolute(position, upperLeft.mapSize));
            coordinatesAbsolute.append(points);
        }
        way.reset();
    }
    return coordinatesAbsolute;
}

const QVector<QVector<MFPoint>> &MFPolylineContainer::getCoordinatesRelativeToOrigin()
{
    if (coordinatesRelativeToTile.isEmpty()) {
        const MFPoint origin = upperLeft.getOrigin();
        const QVector<QVector<MFPoint>> &absolute = getCoordinatesAbsolute();
        coordinatesRelativeToTile.reserve(absolute.size());
        for (const QVector<MFPoint> &block : absolute) {
            QVector<MFPoint> points;
            points.reserve(block.size());
            for (const MFPoint &point : block)
                points.append(point.offset(-origin.x, -origin.y));
            coordinatesRelativeToTile.append(points);
        }
    }
    return coordinatesRelativeToTile;
}

MFPoint MFPolylineContainer::getCenterAbsolute()
{
    if (!center.isValid()) {
        const QVector<QVector<MFPoint>> &absolute = getCoordinatesAbsolute();
        if (!absolute.isEmpty())
            center = MFGeometryUtils::calculateCenterOfBoundingBox(absolute.first());
    }
    return center;
}
