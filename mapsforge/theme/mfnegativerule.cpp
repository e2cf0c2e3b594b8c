#include "mapsforge/theme/mfnegativerule.h"

#include "mapsforge/theme/mfattributematcher.h"

MFNegativeRule::MFNegativeRule(const MFRuleBuilder &builder, const QSharedPointer<MFAttributeMatcher> &attributeMatcher)
    : MFRule(builder)
    , attributeMatcher(attributeMatcher)
{
}

bool MFNegativeRule::acceptsNode(const QVector<MFTag> &tags, int zoomLevel) const
{
    return acceptsNodeElement(zoomLevel) && attributeMatcher->matches(tags);
}

bool MFNegativeRule::acceptsWay(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed) const
{
    return acceptsWayElement(zoomLevel, closed) && attributeMatcher->matches(tags);
}
