#pragma once

#include <QSharedPointer>

#include "mapsforge/theme/mfattributematcher.h"
#include "mapsforge/theme/mfclosedmatcher.h"
#include "mapsforge/theme/mfelementmatcher.h"

/// The matcher that accepts everything: every element kind, every closed kind and every tag
/// list. It stands for "e" and "closed" "any" and for a "k" or "v" list that starts with "*".
///
/// One object per process, made on first use and kept until exit; it is held through shared
/// pointers in each of its three interfaces. It is subsumed only by itself, so the rule
/// optimiser never replaces a nested test by it because of an enclosing "any".
class MFAnyMatcher final : public MFElementMatcher, public MFAttributeMatcher, public MFClosedMatcher
{
public:
    /// The one any matcher; converts to a shared pointer of each of its interfaces.
    static QSharedPointer<MFAnyMatcher> getInstance();

    bool isSubsumedBy(const QSharedPointer<MFElementMatcher> &other) const override;
    bool matches(MFElementType elementType) const override;
    bool isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const override;
    bool isSubsumedBy(const QSharedPointer<MFClosedMatcher> &other) const override;
    bool matches(MFClosedType closedType) const override;
    bool matches(const QVector<MFTag> &tags) const override;

private:
    MFAnyMatcher();
};
