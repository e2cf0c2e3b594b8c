#include "mapsforge/theme/mfkeymatcher.h"

#include "mapsforge/theme/mftaglists.h"

MFKeyMatcher::MFKeyMatcher(const QStringList &keyList)
    : keyList(keyList)
{
    kind = MFMatcherKind::KEY;
}

bool MFKeyMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const
{
    return other.data() == this || other->matches(MFTagLists::tagsWithField(keyList, &MFTag::key));
}

bool MFKeyMatcher::matches(const QVector<MFTag> &tags) const
{
    return MFTagLists::anyFieldIn(tags, &MFTag::key, keyList);
}
