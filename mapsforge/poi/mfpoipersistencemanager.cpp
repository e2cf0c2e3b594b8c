#include "mapsforge/poi/mfpoipersistencemanager.h"

#include "mapsforge/poi/mfpoipointofinterest.h"

namespace {

const QString ANY_KEY = QStringLiteral("*");

} // namespace

MFPoiPersistenceManager::~MFPoiPersistenceManager() = default;

QList<QSharedPointer<MFPoiPointOfInterest>>
MFPoiPersistenceManager::findInRect(const MFBoundingBox &box, const QSharedPointer<MFPoiCategoryFilter> &filter,
                                    const QString &pattern, int limit)
{
    return findInRect(box, filter, QList<MFTag>{MFTag(ANY_KEY, pattern)}, limit);
}

QList<QSharedPointer<MFPoiPointOfInterest>>
MFPoiPersistenceManager::findNearPosition(const MFLatLong &point, int distance,
                                          const QSharedPointer<MFPoiCategoryFilter> &filter, const QString &pattern,
                                          int limit)
{
    return findNearPosition(point, distance, filter, QList<MFTag>{MFTag(ANY_KEY, pattern)}, limit);
}
