#pragma once

#include <QStringList>

#include "mapsforge/theme/mfattributematcher.h"

/// The test of a rule whose "v" holds "~": accepts a tag list in which no tag's key is one of
/// the keys, or in which some tag's value, whatever its key, is one of the remaining values.
/// "*" is an ordinary text in both lists. One matcher per negative rule; never shared, never
/// optimised.
class MFNegativeMatcher final : public MFAttributeMatcher
{
public:
    /// valueList comes without "~".
    MFNegativeMatcher(const QStringList &keyList, const QStringList &valueList);

    /// Always false.
    bool isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const override;
    bool matches(const QVector<MFTag> &tags) const override;

    const QStringList &getKeyList() const { return keyList; }
    const QStringList &getValueList() const { return valueList; }

private:
    const QStringList keyList;
    const QStringList valueList;
};
