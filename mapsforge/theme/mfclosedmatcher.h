#pragma once

#include <QSharedPointer>

#include "mapsforge/theme/mfclosedtype.h"
#include "mapsforge/theme/mfmatcherkind.h"

/// The test of a rule on whether a way is closed. Every closed matcher exists once per process
/// and never changes.
class MFClosedMatcher
{
public:
    virtual ~MFClosedMatcher() = default;

    /// Whether other accepts every closed kind this matcher accepts; only the rule optimiser
    /// asks.
    virtual bool isSubsumedBy(const QSharedPointer<MFClosedMatcher> &other) const = 0;
    virtual bool matches(MFClosedType closedType) const = 0;

    /// The code of the matcher's class (MFMatcherKind).
    int getKind() const { return kind; }

protected:
    MFClosedMatcher() = default;
    MFClosedMatcher(const MFClosedMatcher &) = default;
    MFClosedMatcher &operator=(const MFClosedMatcher &) = default;

    int kind = MFMatcherKind::CLOSED;
};
