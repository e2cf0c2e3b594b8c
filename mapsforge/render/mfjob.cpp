#include "mapsforge/render/mfjob.h"

#include <QDir>

#include "mapsforge/core/mapsforgelogging.h"

namespace {

QString jobKey(const MFTile &tile)
{
    const QString separator(QDir::separator());
    return QStringLiteral("%1%2%3%4%5")
        .arg(QString::number(tile.zoomLevel), separator, QString::number(tile.tileX), separator,
             QString::number(tile.tileY));
}

} // namespace

MFJob::MFJob(const MFTile &tile, bool hasAlpha)
    : hasAlpha(hasAlpha)
    , tile(tile)
    , key(jobKey(tile))
{
    if (!tile.isValid())
        qCWarning(lcMapsforge) << "tile must not be null";
}

bool MFJob::equals(const MFJob *other) const
{
    if (other == this)
        return true;
    if (!other || hasAlpha != other->hasAlpha)
        return false;
    return tile.equals(other->tile);
}

uint MFJob::hashCode() const
{
    return tile.hashCode();
}
