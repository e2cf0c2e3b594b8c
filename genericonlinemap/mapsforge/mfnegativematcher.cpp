#include "genericonlinemap/mapsforge/mfnegativematcher.h"

#include <algorithm>

MFNegativeMatcher::MFNegativeMatcher(const QStringList &keyList, const QStringList &valueList)
    : keyList(keyList), valueList(valueList)
{
    kind = MFMatcherKind::NEGATIVE;
}

bool MFNegativeMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &) const
{
    return false;
}

bool MFNegativeMatcher::matches(const QVector<MFTag> &tags) const
{
    const bool hasKey =
        std::any_of(tags.cbegin(), tags.cend(), [this](const MFTag &tag) { return keyList.contains(tag.key); });
    if (!hasKey)
        return true;
    return std::any_of(tags.cbegin(), tags.cend(), [this](const MFTag &tag) { return valueList.contains(tag.value); });
}
