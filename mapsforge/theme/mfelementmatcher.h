#pragma once

#include <QSharedPointer>

#include "mapsforge/theme/mfelementtype.h"
#include "mapsforge/theme/mfmatcherkind.h"

/// The test of a rule on the kind of element (point of interest or way). Every element matcher
/// exists once per process and never changes.
class MFElementMatcher
{
public:
    virtual ~MFElementMatcher() = default;

    /// Whether other accepts every element kind this matcher accepts; only the rule optimiser
    /// asks.
    virtual bool isSubsumedBy(const QSharedPointer<MFElementMatcher> &other) const = 0;
    virtual bool matches(MFElementType elementType) const = 0;

    /// The code of the matcher's class (MFMatcherKind).
    int getKind() const { return kind; }

protected:
    MFElementMatcher() = default;
    MFElementMatcher(const MFElementMatcher &) = default;
    MFElementMatcher &operator=(const MFElementMatcher &) = default;

    int kind = MFMatcherKind::ELEMENT;
};
