#pragma once

#include <QSharedPointer>
#include <QVector>

#include "mapsforge/core/mftag.h"
#include "mapsforge/theme/mfmatcherkind.h"

/// The test of a rule on the tags of an element: the key, value and negative matchers, and the
/// any matcher. A finished matcher never changes, so it may be shared between rules, themes
/// and threads without a lock.
class MFAttributeMatcher
{
public:
    virtual ~MFAttributeMatcher() = default;

    /// Whether other accepts every tag list this matcher accepts; only the rule optimiser
    /// asks.
    virtual bool isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const = 0;
    /// Whether the tags pass the test. Texts compare exactly and case-sensitively.
    virtual bool matches(const QVector<MFTag> &tags) const = 0;

    /// The code of the matcher's class (MFMatcherKind).
    int getKind() const { return kind; }

protected:
    MFAttributeMatcher() = default;
    MFAttributeMatcher(const MFAttributeMatcher &) = default;
    MFAttributeMatcher &operator=(const MFAttributeMatcher &) = default;

    int kind = MFMatcherKind::ATTRIBUTE;
};
