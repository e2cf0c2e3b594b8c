#include "genericonlinemap/mapsforge/mflabellayout.h"

#include <algorithm>

#include "genericonlinemap/mapsforge/mfmercatorprojection.h"

QList<QSharedPointer<MFMapElementContainer>> MFLabelLayout::collisionFreeByPriority(
    QList<QSharedPointer<MFMapElementContainer>> &labels)
{
    std::sort(labels.begin(), labels.end(), &MFMapElementContainer::higherPriority);
    QList<QSharedPointer<MFMapElementContainer>> kept;
    for (const QSharedPointer<MFMapElementContainer> &label : qAsConst(labels)) {
        const bool clashes = std::any_of(kept.cbegin(), kept.cend(),
                                         [&label](const QSharedPointer<MFMapElementContainer> &other) {
                                             return other->clashesWith(label);
                                         });
        if (!clashes)
            kept.append(label);
    }
    return kept;
}

QSet<MFTile> MFLabelLayout::tilesInRange(const MFTile &upperLeft, const MFTile &lowerRight)
{
    QSet<MFTile> tiles;
    for (int y = upperLeft.tileY; y <= lowerRight.tileY; ++y) {
        for (int x = upperLeft.tileX; x <= lowerRight.tileX; ++x)
            tiles.insert(MFTile(x, y, upperLeft.zoomLevel, upperLeft.tileSize));
    }
    return tiles;
}

MFTile MFLabelLayout::upperLeftTile(const MFBoundingBox &box, int zoomLevel, int tileSize)
{
    return MFTile(MFMercatorProjection::longitudeToTileX(box.minLongitude, zoomLevel),
                  MFMercatorProjection::latitudeToTileY(box.maxLatitude, zoomLevel), zoomLevel, tileSize);
}

MFTile MFLabelLayout::lowerRightTile(const MFBoundingBox &box, int zoomLevel, int tileSize)
{
    return MFTile(MFMercatorProjection::longitudeToTileX(box.maxLongitude, zoomLevel),
                  MFMercatorProjection::latitudeToTileY(box.minLatitude, zoomLevel), zoomLevel, tileSize);
}

QSet<MFTile> MFLabelLayout::tilesInBoundingBox(const MFBoundingBox &box, int zoomLevel, int tileSize)
{
    return tilesInRange(upperLeftTile(box, zoomLevel, tileSize), lowerRightTile(box, zoomLevel, tileSize));
}

QList<MFTilePosition> MFLabelLayout::tilePositions(const MFBoundingBox &box, int zoomLevel,
                                                  const MFPoint &topLeftPoint, int tileSize)
{
    const MFTile upperLeft = upperLeftTile(box, zoomLevel, tileSize);
    const MFTile lowerRight = lowerRightTile(box, zoomLevel, tileSize);
    QList<MFTilePosition> positions;
    for (int y = upperLeft.tileY; y <= lowerRight.tileY; ++y) {
        for (int x = upperLeft.tileX; x <= lowerRight.tileX; ++x) {
            const MFPoint point(double(MFMercatorProjection::tileToPixel(x, tileSize)) - topLeftPoint.x,
                                double(MFMercatorProjection::tileToPixel(y, tileSize)) - topLeftPoint.y);
            positions.append({point, MFTile(x, y, zoomLevel, tileSize)});
        }
    }
    return positions;
}
