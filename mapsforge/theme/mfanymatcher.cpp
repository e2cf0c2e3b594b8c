#include "mapsforge/theme/mfanymatcher.h"

MFAnyMatcher::MFAnyMatcher()
{
    MFElementMatcher::kind = MFMatcherKind::ANY;
    MFAttributeMatcher::kind = MFMatcherKind::ANY;
    MFClosedMatcher::kind = MFMatcherKind::ANY;
}

QSharedPointer<MFAnyMatcher> MFAnyMatcher::getInstance()
{
    static const QSharedPointer<MFAnyMatcher> instance(new MFAnyMatcher);
    return instance;
}

bool MFAnyMatcher::isSubsumedBy(const QSharedPointer<MFElementMatcher> &other) const
{
    return other.data() == static_cast<const MFElementMatcher *>(this);
}

bool MFAnyMatcher::matches(MFElementType) const
{
    return true;
}

bool MFAnyMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const
{
    return other.data() == static_cast<const MFAttributeMatcher *>(this);
}

bool MFAnyMatcher::isSubsumedBy(const QSharedPointer<MFClosedMatcher> &other) const
{
    return other.data() == static_cast<const MFClosedMatcher *>(this);
}

bool MFAnyMatcher::matches(MFClosedType) const
{
    return true;
}

bool MFAnyMatcher::matches(const QVector<MFTag> &) const
{
    return true;
}
