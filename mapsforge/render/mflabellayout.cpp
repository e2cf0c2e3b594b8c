#include "mapsforge/render/mflabellayout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "mapsforge/core/mfmercatorprojection.h"

QList<QSharedPointer<MFMapElementContainer>>
MFLabelLayout::collisionFreeByPriority(QList<QSharedPointer<MFMapElementContainer>> &labels)
{
    // Sorted by priorities read once per label rather than twice per comparison; the order
    // is that of sorting by higherPriority (equal priorities in no particular order).
    std::vector<std::pair<int, QSharedPointer<MFMapElementContainer>>> byPriority;
    byPriority.reserve(size_t(labels.size()));
    for (QSharedPointer<MFMapElementContainer> &label : labels)
        byPriority.emplace_back(label->getPriority(), std::move(label));
    std::sort(byPriority.begin(), byPriority.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int i = 0; i < labels.size(); ++i)
        labels[i] = std::move(byPriority[size_t(i)].second);
    // The labels kept so far are walked once per label: their boxes are kept in a plain
    // array, tested inline, and only a label with a clash rule of its own is asked.
    struct Kept {
        MFRectangle box;
        bool always;
        MFMapElementContainer *container;
        bool ownRule;
    };
    std::vector<Kept> kept;
    QList<QSharedPointer<MFMapElementContainer>> result;
    for (const QSharedPointer<MFMapElementContainer> &label : qAsConst(labels)) {
        const MFRectangle box = label->getBoundaryAbsolute();
        const bool always = label->isAlways();
        const bool clashes = std::any_of(kept.cbegin(), kept.cend(), [&](const Kept &other) {
            if (other.ownRule)
                return other.container->clashesWith(label);
            return !always && !other.always && (other.container == label.data() || other.box.intersects(box));
        });
        if (!clashes) {
            kept.push_back({box, always, label.data(), label->hasOwnClashRule()});
            result.append(label);
        }
    }
    return result;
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

QList<MFTilePosition> MFLabelLayout::tilePositions(const MFBoundingBox &box, int zoomLevel, const MFPoint &topLeftPoint,
                                                   int tileSize)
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
