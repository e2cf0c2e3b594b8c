#include "mapsforge/theme/mfpositiverule.h"

#include "mapsforge/theme/mfattributematcher.h"

MFPositiveRule::MFPositiveRule(const MFRuleBuilder &builder, const QSharedPointer<MFAttributeMatcher> &keyMatcher,
                               const QSharedPointer<MFAttributeMatcher> &valueMatcher)
    : MFRule(builder)
    , keyMatcher(keyMatcher)
    , valueMatcher(valueMatcher)
{
}

bool MFPositiveRule::acceptsNode(const QVector<MFTag> &tags, int zoomLevel) const
{
    return acceptsNodeElement(zoomLevel) && acceptsTags(tags);
}

bool MFPositiveRule::acceptsWay(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed) const
{
    return acceptsWayElement(zoomLevel, closed) && acceptsTags(tags);
}

bool MFPositiveRule::acceptsTags(const QVector<MFTag> &tags) const
{
    return keyMatcher->matches(tags) && valueMatcher->matches(tags);
}
