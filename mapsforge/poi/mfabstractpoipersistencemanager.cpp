#include "mapsforge/poi/mfabstractpoipersistencemanager.h"

#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/poi/mfpoicategorymanager.h"
#include "mapsforge/poi/mfpoicategoryquerybuilder.h"
#include "mapsforge/poi/mfpoidbconstants.h"
#include "mapsforge/poi/mfpoifileinfo.h"
#include "mapsforge/poi/mfpoipointofinterest.h"

namespace {

const QChar LINE_SEPARATOR = QLatin1Char('\r');
const QChar KEY_VALUE_SEPARATOR = QLatin1Char('=');

} // namespace

MFAbstractPoiPersistenceManager::~MFAbstractPoiPersistenceManager() = default;

QList<QSharedPointer<MFPoiPointOfInterest>>
MFAbstractPoiPersistenceManager::findNearPosition(const MFLatLong &point, int distance,
                                                  const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                  const QList<MFTag> &patterns, int limit)
{
    const double latitudeSpan = MFLatLongUtils::latitudeDistance(distance);
    const double longitudeSpan = MFLatLongUtils::longitudeDistance(distance, point.latitude);
    const MFBoundingBox box(point.latitude - latitudeSpan, point.longitude - longitudeSpan,
                            point.latitude + latitudeSpan, point.longitude + longitudeSpan);
    return findInRect(box, filter, patterns, limit);
}

QSharedPointer<MFPoiCategoryManager> MFAbstractPoiPersistenceManager::getCategoryManager() const
{
    return m_categoryManager;
}

QString MFAbstractPoiPersistenceManager::getPoiFile() const
{
    return m_poiFile;
}

QSharedPointer<MFPoiFileInfo> MFAbstractPoiPersistenceManager::getPoiFileInfo()
{
    if (!m_poiFileInfo)
        readPoiFileInfo();
    return m_poiFileInfo;
}

void MFAbstractPoiPersistenceManager::setCategoryManager(const QSharedPointer<MFPoiCategoryManager> &categoryManager)
{
    m_categoryManager = categoryManager;
}

QString MFAbstractPoiPersistenceManager::tagsToString(const QSet<MFTag> &tags)
{
    QString text;
    for (const MFTag &tag : tags) {
        if (!text.isEmpty())
            text += LINE_SEPARATOR;
        text += tag.key + KEY_VALUE_SEPARATOR + tag.value;
    }
    return text;
}

QSet<MFTag> MFAbstractPoiPersistenceManager::stringToTags(const QString &data)
{
    QSet<MFTag> tags;
    const QVector<QStringRef> lines = data.splitRef(LINE_SEPARATOR, Qt::SkipEmptyParts);
    for (const QStringRef &line : lines) {
        // Split at the first "=" only: values such as URLs may hold more.
        const int separator = line.indexOf(KEY_VALUE_SEPARATOR);
        if (separator <= 0 || separator == line.size() - 1)
            continue;
        tags.insert(MFTag(line.left(separator).toString(), line.mid(separator + 1).toString()));
    }
    return tags;
}

QString MFAbstractPoiPersistenceManager::buildFindInRectQuery(const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                              int patternCount, int version)
{
    if (filter)
        return MFPoiCategoryQueryBuilder::buildFindInRectQuery(filter, patternCount, version);
    QString sql = QLatin1String(MFPoiDbConstants::FIND_IN_BOX_CLAUSE_SELECT);
    if (patternCount > 0)
        sql += QLatin1String(MFPoiDbConstants::JOIN_DATA_CLAUSE);
    sql += QLatin1String(MFPoiDbConstants::FIND_IN_BOX_CLAUSE_WHERE);
    return sql + MFPoiCategoryQueryBuilder::buildPatternAndLimitClause(patternCount);
}
