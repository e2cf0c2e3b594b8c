#pragma once

#include <QSet>

#include "mapsforge/poi/mfpoipersistencemanager.h"

/// The parts of a POI database manager that need no database: the stored category manager,
/// file name and metadata, the records of the last search, the tag text and the search SQL.
class MFAbstractPoiPersistenceManager : public MFPoiPersistenceManager
{
public:
    using MFPoiPersistenceManager::findInRect;
    using MFPoiPersistenceManager::findNearPosition;

    ~MFAbstractPoiPersistenceManager() override;

    QList<QSharedPointer<MFPoiPointOfInterest>> findNearPosition(const MFLatLong &point, int distance,
                                                                 const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                                 const QList<MFTag> &patterns, int limit) override;
    QSharedPointer<MFPoiCategoryManager> getCategoryManager() const override;
    QString getPoiFile() const override;
    QSharedPointer<MFPoiFileInfo> getPoiFileInfo() override;
    void setCategoryManager(const QSharedPointer<MFPoiCategoryManager> &categoryManager) override;

    /// The tags as "key=value" lines joined by a carriage return, in set order.
    static QString tagsToString(const QSet<MFTag> &tags);
    /// The tags of a tag text: each non-empty line split at its first "="; a line without "=",
    /// or with an empty key or value, yields no tag.
    static QSet<MFTag> stringToTags(const QString &data);
    /// The SQL of a search with patternCount LIKE patterns on a file of the given version. Binds
    /// the box at 1 to 4 (see MFPoiDbConstants), the patterns from 5 on, then the limit.
    static QString buildFindInRectQuery(const QSharedPointer<MFPoiCategoryFilter> &filter, int patternCount,
                                        int version);

protected:
    QSharedPointer<MFPoiCategoryManager> m_categoryManager;
    QString m_poiFile;
    QSharedPointer<MFPoiFileInfo> m_poiFileInfo;
    QList<QSharedPointer<MFPoiPointOfInterest>> m_results;
    QSharedPointer<MFPoiPointOfInterest> m_lastPoi;
};
