#pragma once

#include <QSharedPointer>

#include "mapsforge/theme/mfclosedmatcher.h"
#include "mapsforge/theme/mfelementmatcher.h"

/// The matcher that accepts no element kind and no closed kind. A rule gets it when its "e" is
/// missing or its "e" or "closed" is no known word: the rule and its nested rules then never
/// apply, and a typo in a theme costs its rules, never a tile. The builder has logged the
/// problem already.
///
/// One object per process, made on first use and kept until exit. Being empty, it is subsumed
/// by every matcher; the rule optimiser leaves it as it is.
class MFNoneMatcher final : public MFElementMatcher, public MFClosedMatcher
{
public:
    /// The one none matcher; converts to a shared pointer of either interface.
    static QSharedPointer<MFNoneMatcher> getInstance();

    bool isSubsumedBy(const QSharedPointer<MFElementMatcher> &other) const override;
    bool matches(MFElementType elementType) const override;
    bool isSubsumedBy(const QSharedPointer<MFClosedMatcher> &other) const override;
    bool matches(MFClosedType closedType) const override;

private:
    MFNoneMatcher();
};
