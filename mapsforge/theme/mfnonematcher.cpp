#include "mapsforge/theme/mfnonematcher.h"

MFNoneMatcher::MFNoneMatcher()
{
    MFElementMatcher::kind = MFMatcherKind::NONE;
    MFClosedMatcher::kind = MFMatcherKind::NONE;
}

QSharedPointer<MFNoneMatcher> MFNoneMatcher::getInstance()
{
    static const QSharedPointer<MFNoneMatcher> instance(new MFNoneMatcher);
    return instance;
}

bool MFNoneMatcher::isSubsumedBy(const QSharedPointer<MFElementMatcher> &) const
{
    return true;
}

bool MFNoneMatcher::matches(MFElementType) const
{
    return false;
}

bool MFNoneMatcher::isSubsumedBy(const QSharedPointer<MFClosedMatcher> &) const
{
    return true;
}

bool MFNoneMatcher::matches(MFClosedType) const
{
    return false;
}
