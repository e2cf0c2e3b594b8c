#pragma once

#include <QStringList>

#include "mapsforge/theme/mfattributematcher.h"

/// Accepts a tag list in which some tag's key is one of the keys of a rule's "k" (split at
/// "|"). "*" is an ordinary key here: a list that starts with "*" gets the any matcher instead.
/// Rules of one theme with equal key lists share one key matcher (the rule builder's cache).
class MFKeyMatcher final : public MFAttributeMatcher
{
public:
    explicit MFKeyMatcher(const QStringList &keyList);

    /// True at once when other is this very matcher; otherwise whether other matches a tag
    /// list of one tag per key, in order, with the key and a null value.
    bool isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const override;
    bool matches(const QVector<MFTag> &tags) const override;

    const QStringList &getKeyList() const { return keyList; }

private:
    const QStringList keyList;
};
