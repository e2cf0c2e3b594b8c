#include "mapsforge/core/mftile.h"

#include <cmath>
#include <limits>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mfmercatorprojection.h"

MFTile::MFTile()
    : mapSize(0)
    , tileSize(-1)
    , tileX(-1)
    , tileY(-1)
    , zoomLevel(-1)
{
}

MFTile::MFTile(int tileX, int tileY, int zoomLevel, int tileSize)
    : mapSize(0)
    , tileSize(tileSize)
    , tileX(tileX)
    , tileY(tileY)
    , zoomLevel(zoomLevel)
{
    if (tileX < 0)
        qCWarning(lcMapsforge).nospace() << "tileX must not be negative: " << tileX;
    else if (tileY < 0)
        qCWarning(lcMapsforge).nospace() << "tileY must not be negative: " << tileY;
    else if (zoomLevel < 0)
        qCWarning(lcMapsforge).nospace() << "zoomLevel must not be negative: " << zoomLevel;

    const qint64 maxTileNumber = getMaxTileNumber(zoomLevel);
    if (qint64(tileX) > maxTileNumber)
        qCWarning(lcMapsforge).nospace() << "invalid tileX number on zoom level " << zoomLevel << ": " << tileX;
    else if (qint64(tileY) > maxTileNumber)
        qCWarning(lcMapsforge).nospace() << "invalid tileY number on zoom level " << zoomLevel << ": " << tileY;

    mapSize = MFMercatorProjection::getMapSize(zoomLevel, tileSize);
}

int MFTile::getMaxTileNumber(int zoomLevel)
{
    if (zoomLevel < 0) {
        qCWarning(lcMapsforge).nospace() << "zoomLevel must not be negative: " << zoomLevel;
        return 0;
    }
    if (zoomLevel == 0)
        return 0;
    if (zoomLevel >= 31)
        return std::numeric_limits<int>::max();
    return int((quint32(1) << zoomLevel) - 1u);
}

bool MFTile::isValid() const
{
    return tileX >= 0 && tileY >= 0 && zoomLevel >= 0 && tileSize >= 1;
}

bool MFTile::equals(const MFTile &other) const
{
    if (this == &other)
        return true;
    return tileX == other.tileX && tileY == other.tileY && zoomLevel == other.zoomLevel && tileSize == other.tileSize;
}

uint MFTile::hashCode() const
{
    quint32 result = quint32(tileX ^ (tileX >> 16)) + 217u;
    result = result * 31u + quint32(tileY ^ (tileY >> 16));
    result = result * 31u + quint32(zoomLevel);
    return result * 31u + quint32(tileSize);
}

MFPoint MFTile::getOrigin() const
{
    if (!m_origin.isValid()) {
        m_origin = MFPoint(double(MFMercatorProjection::tileToPixel(tileX, tileSize)),
                           double(MFMercatorProjection::tileToPixel(tileY, tileSize)));
    }
    return m_origin;
}

MFBoundingBox MFTile::getBoundingBox() const
{
    if (m_boundingBox.isValid())
        return m_boundingBox;

    double minLatitude = MFMercatorProjection::tileYToLatitude(qint64(tileY) + 1, zoomLevel);
    if (std::isnan(minLatitude) || minLatitude <= MFMercatorProjection::LATITUDE_MIN)
        minLatitude = MFMercatorProjection::LATITUDE_MIN;
    double minLongitude = MFMercatorProjection::tileXToLongitude(tileX, zoomLevel);
    if (std::isnan(minLongitude) || minLongitude <= -180.0)
        minLongitude = -180.0;
    double maxLatitude = MFMercatorProjection::tileYToLatitude(tileY, zoomLevel);
    if (maxLatitude > MFMercatorProjection::LATITUDE_MAX)
        maxLatitude = MFMercatorProjection::LATITUDE_MAX;
    double maxLongitude = MFMercatorProjection::tileXToLongitude(qint64(tileX) + 1, zoomLevel);
    if (maxLongitude > 180.0 || maxLongitude == -180.0)
        maxLongitude = 180.0;
    m_boundingBox = MFBoundingBox(minLatitude, minLongitude, maxLatitude, maxLongitude);
    return m_boundingBox;
}

MFRectangle MFTile::getBoundaryAbsolute() const
{
    const MFPoint origin = getOrigin();
    return MFRectangle(origin.x, origin.y, origin.x + tileSize, origin.y + tileSize);
}

MFRectangle MFTile::getBoundaryRelative() const
{
    return MFRectangle(0, 0, tileSize, tileSize);
}

namespace {

int previousNumber(int number, int zoomLevel)
{
    const int result = number - 1;
    return result < 0 ? MFTile::getMaxTileNumber(zoomLevel) : result;
}

int nextNumber(int number, int zoomLevel)
{
    const int result = number + 1;
    return result > MFTile::getMaxTileNumber(zoomLevel) ? 0 : result;
}

} // namespace

MFTile MFTile::getLeft() const
{
    return MFTile(previousNumber(tileX, zoomLevel), tileY, zoomLevel, tileSize);
}

MFTile MFTile::getRight() const
{
    return MFTile(nextNumber(tileX, zoomLevel), tileY, zoomLevel, tileSize);
}

MFTile MFTile::getAbove() const
{
    return MFTile(tileX, previousNumber(tileY, zoomLevel), zoomLevel, tileSize);
}

MFTile MFTile::getBelow() const
{
    return MFTile(tileX, nextNumber(tileY, zoomLevel), zoomLevel, tileSize);
}

MFTile MFTile::getAboveLeft() const
{
    return MFTile(previousNumber(tileX, zoomLevel), previousNumber(tileY, zoomLevel), zoomLevel, tileSize);
}

MFTile MFTile::getAboveRight() const
{
    return MFTile(nextNumber(tileX, zoomLevel), previousNumber(tileY, zoomLevel), zoomLevel, tileSize);
}

MFTile MFTile::getBelowLeft() const
{
    return MFTile(previousNumber(tileX, zoomLevel), nextNumber(tileY, zoomLevel), zoomLevel, tileSize);
}

MFTile MFTile::getBelowRight() const
{
    return MFTile(nextNumber(tileX, zoomLevel), nextNumber(tileY, zoomLevel), zoomLevel, tileSize);
}

QSet<MFTile> MFTile::getNeighbours() const
{
    QSet<MFTile> neighbours;
    neighbours.insert(getLeft());
    neighbours.insert(getAboveLeft());
    neighbours.insert(getAbove());
    neighbours.insert(getAboveRight());
    neighbours.insert(getRight());
    neighbours.insert(getBelowRight());
    neighbours.insert(getBelow());
    neighbours.insert(getBelowLeft());
    return neighbours;
}

MFTile MFTile::getParent() const
{
    if (zoomLevel == 0)
        return MFTile(-1, -1, -1, -1);
    return MFTile(tileX / 2, tileY / 2, zoomLevel - 1, tileSize);
}

int MFTile::getShiftX(const MFTile &other) const
{
    const MFTile parent = getParent();
    if (equals(other) || !parent.isValid())
        return 0;
    return tileX % 2 + 2 * parent.getShiftX(other);
}

int MFTile::getShiftY(const MFTile &other) const
{
    const MFTile parent = getParent();
    if (equals(other) || !parent.isValid())
        return 0;
    return tileY % 2 + 2 * parent.getShiftY(other);
}

MFBoundingBox MFTile::getBoundingBox(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return upperLeft.getBoundingBox().extendBoundingBox(lowerRight.getBoundingBox());
}

MFRectangle MFTile::getBoundaryAbsolute(const MFTile &upperLeft, const MFTile &lowerRight)
{
    const MFPoint first = upperLeft.getOrigin();
    const MFPoint last = lowerRight.getOrigin();
    return MFRectangle(first.x, first.y, last.x + upperLeft.tileSize, last.y + upperLeft.tileSize);
}

bool MFTile::tileAreasOverlap(const MFTile &upperLeft1, const MFTile &lowerRight1, const MFTile &upperLeft2,
                              const MFTile &lowerRight2)
{
    if (upperLeft1.zoomLevel != upperLeft2.zoomLevel)
        return false;
    if (upperLeft1.equals(upperLeft2) && lowerRight1.equals(lowerRight2))
        return true;
    return getBoundaryAbsolute(upperLeft1, lowerRight1).intersects(getBoundaryAbsolute(upperLeft2, lowerRight2));
}

QString MFTile::toString() const
{
    return QStringLiteral("x=%1, y=%2, z=%3").arg(tileX).arg(tileY).arg(zoomLevel);
}

uint qHash(const MFTile &tile, uint seed)
{
    return tile.hashCode() ^ seed;
}
