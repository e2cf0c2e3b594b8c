#include "mapsforge/poi/mfpoicategoryquerybuilder.h"

#include <QStringList>

#include <algorithm>

#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoicategoryfilter.h"
#include "mapsforge/poi/mfpoidbconstants.h"

namespace {

bool idLessThan(const MFPoiCategory *a, const MFPoiCategory *b)
{
    return a->getId() < b->getId();
}

} // namespace

QString MFPoiCategoryQueryBuilder::buildFindInRectQuery(const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                        int patternCount, int version)
{
    QString sql = QLatin1String(MFPoiDbConstants::FIND_IN_BOX_CLAUSE_SELECT);
    if (version < MFPoiDbConstants::MULTI_CATEGORY_VERSION) {
        sql += QLatin1String(MFPoiDbConstants::JOIN_DATA_CLAUSE);
    } else {
        sql += QLatin1String(MFPoiDbConstants::JOIN_CATEGORY_CLAUSE);
        if (patternCount > 0)
            sql += QLatin1String(MFPoiDbConstants::JOIN_DATA_CLAUSE);
    }
    sql += QLatin1String(MFPoiDbConstants::FIND_IN_BOX_CLAUSE_WHERE);
    sql += buildCategoryClause(filter, version);
    return sql + buildPatternAndLimitClause(patternCount);
}

QString MFPoiCategoryQueryBuilder::buildCategoryClause(const QSharedPointer<MFPoiCategoryFilter> &filter, int version)
{
    if (!filter)
        return QString();
    QList<MFPoiCategory *> supers = filter->getAcceptedSuperCategories().values();
    if (supers.isEmpty())
        return QString();
    std::sort(supers.begin(), supers.end(), idLessThan);

    const QLatin1String column(version < MFPoiDbConstants::MULTI_CATEGORY_VERSION
                                   ? MFPoiDbConstants::FIND_IN_BOX_CLAUSE_CATEGORY_V1
                                   : MFPoiDbConstants::FIND_IN_BOX_CLAUSE_CATEGORY);
    QStringList groups;
    for (MFPoiCategory *super : qAsConst(supers)) {
        QList<MFPoiCategory *> subtree = super->deepChildren().values();
        subtree.append(super);
        std::sort(subtree.begin(), subtree.end(), idLessThan);
        QStringList ids;
        for (const MFPoiCategory *category : qAsConst(subtree))
            ids << QString::number(category->getId());
        groups << column + ids.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral(" AND (") + groups.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString MFPoiCategoryQueryBuilder::buildPatternAndLimitClause(int patternCount)
{
    QString sql;
    for (int i = 0; i < patternCount; ++i)
        sql += QLatin1String(MFPoiDbConstants::FIND_BY_DATA_CLAUSE);
    return sql + QStringLiteral(" LIMIT ?;");
}
