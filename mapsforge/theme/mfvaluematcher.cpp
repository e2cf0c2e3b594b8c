#include "mapsforge/theme/mfvaluematcher.h"

#include "mapsforge/theme/mftaglists.h"

MFValueMatcher::MFValueMatcher(const QStringList &valueList)
    : valueList(valueList)
{
    kind = MFMatcherKind::VALUE;
}

bool MFValueMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const
{
    return other.data() == this || other->matches(MFTagLists::tagsWithField(valueList, &MFTag::value));
}

bool MFValueMatcher::matches(const QVector<MFTag> &tags) const
{
    return MFTagLists::anyFieldIn(tags, &MFTag::value, valueList);
}
