#include "mapsforge/theme/mfnegativematcher.h"

#include "mapsforge/theme/mftaglists.h"

MFNegativeMatcher::MFNegativeMatcher(const QStringList &keyList, const QStringList &valueList)
    : keyList(keyList)
    , valueList(valueList)
{
    kind = MFMatcherKind::NEGATIVE;
}

bool MFNegativeMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &) const
{
    return false;
}

bool MFNegativeMatcher::matches(const QVector<MFTag> &tags) const
{
    return !MFTagLists::anyFieldIn(tags, &MFTag::key, keyList)
           || MFTagLists::anyFieldIn(tags, &MFTag::value, valueList);
}
