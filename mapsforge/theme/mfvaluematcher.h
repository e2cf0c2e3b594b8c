#pragma once

#include <QStringList>

#include "mapsforge/theme/mfattributematcher.h"

/// Accepts a tag list in which some tag's value, whatever its key, is one of the values of a
/// rule's "v" (split at "|"). "*" is an ordinary value here: a list that starts with "*" gets
/// the any matcher instead. Rules of one theme with equal value lists share one value matcher
/// (the rule builder's cache).
class MFValueMatcher final : public MFAttributeMatcher
{
public:
    explicit MFValueMatcher(const QStringList &valueList);

    /// True at once when other is this very matcher; otherwise whether other matches a tag
    /// list of one tag per value, in order, with a null key and the value.
    bool isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const override;
    bool matches(const QVector<MFTag> &tags) const override;

    const QStringList &getValueList() const { return valueList; }

private:
    const QStringList valueList;
};
