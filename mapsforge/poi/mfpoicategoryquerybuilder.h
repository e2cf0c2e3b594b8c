#pragma once

#include <QSharedPointer>
#include <QString>

class MFPoiCategoryFilter;

/// Builds the SQL of POI searches restricted by a category filter. The category clause holds
/// only category ids read from the file, as integers; everything else is bound.
class MFPoiCategoryQueryBuilder
{
public:
    /// The search SQL with the category clause of the filter (see
    /// MFAbstractPoiPersistenceManager::buildFindInRectQuery for the bindings).
    static QString buildFindInRectQuery(const QSharedPointer<MFPoiCategoryFilter> &filter, int patternCount,
                                        int version);
    /// " AND (<column> IN (ids) OR ...)", one group per accepted super category with the ids
    /// of its subtree, both in ascending id order; empty when the filter accepts nothing.
    static QString buildCategoryClause(const QSharedPointer<MFPoiCategoryFilter> &filter, int version);
    /// patternCount LIKE conditions and the LIMIT that end every search.
    static QString buildPatternAndLimitClause(int patternCount);
};
