#include "mapsforge/core/mfrectangle.h"

#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mfnumberutils.h"

MFRectangle::MFRectangle()
    : bottom(-1.0)
    , left(-1.0)
    , right(-1.0)
    , top(-1.0)
{
}

MFRectangle::MFRectangle(double left, double top, double right, double bottom)
    : bottom(bottom)
    , left(left)
    , right(right)
    , top(top)
{
    if (left > right)
        qCWarning(lcMapsforge).nospace() << "left: " << left << ", right: " << right;
    else if (top > bottom)
        qCWarning(lcMapsforge).nospace() << "top: " << top << ", bottom: " << bottom;
}

bool MFRectangle::contains(const MFPoint &point) const
{
    return left <= point.x && right >= point.x && top <= point.y && bottom >= point.y;
}

MFRectangle MFRectangle::expand(double amount) const
{
    return MFRectangle(left - amount, top - amount, right + amount, bottom + amount);
}

MFRectangle MFRectangle::enlarge(double left, double top, double right, double bottom) const
{
    return MFRectangle(this->left - left, this->top - top, this->right + right, this->bottom + bottom);
}

bool MFRectangle::equals(const MFRectangle &other) const
{
    if (this == &other)
        return true;
    return MFNumberUtils::doubleToBits(left) == MFNumberUtils::doubleToBits(other.left)
           && MFNumberUtils::doubleToBits(top) == MFNumberUtils::doubleToBits(other.top)
           && MFNumberUtils::doubleToBits(right) == MFNumberUtils::doubleToBits(other.right)
           && MFNumberUtils::doubleToBits(bottom) == MFNumberUtils::doubleToBits(other.bottom);
}

MFPoint MFRectangle::getCenter() const
{
    return MFPoint(getCenterX(), getCenterY());
}

double MFRectangle::getCenterX() const
{
    return (left + right) * 0.5;
}

double MFRectangle::getCenterY() const
{
    return (top + bottom) * 0.5;
}

uint MFRectangle::hashCode() const
{
    quint32 result = 31u + mfFoldDouble(left);
    result = result * 31u + mfFoldDouble(top);
    result = result * 31u + mfFoldDouble(right);
    return result * 31u + mfFoldDouble(bottom);
}

bool MFRectangle::intersectsCircle(double pointX, double pointY, double radius) const
{
    const double halfWidth = (right - left) * 0.5;
    const double halfHeight = (bottom - top) * 0.5;
    const double dx = std::abs(pointX - (left + right) * 0.5);
    const double dy = std::abs(pointY - (top + bottom) * 0.5);
    if (dx > halfWidth + radius || dy > halfHeight + radius)
        return false;
    if (dx <= halfWidth || dy <= halfHeight)
        return true;
    const double cornerX = dx - halfWidth;
    const double cornerY = dy - halfHeight;
    return radius * radius >= cornerX * cornerX + cornerY * cornerY;
}

MFRectangle MFRectangle::shift(const MFPoint &point) const
{
    if (point.x == 0.0 && point.y == 0.0)
        return *this;
    return MFRectangle(left + point.x, top + point.y, right + point.x, bottom + point.y);
}

QString MFRectangle::toString() const
{
    return QStringLiteral("left=%1, top=%2, right=%3, bottom=%4").arg(left).arg(top).arg(right).arg(bottom);
}

uint qHash(const MFRectangle &rectangle, uint seed)
{
    return rectangle.hashCode() ^ seed;
}
