#pragma once

#include "mapsforge/theme/mfrule.h"

/// A rule whose "v" has no "~": it applies when some tag has one of its keys and some tag,
/// not necessarily the same, has one of its values (either test may be the any matcher).
class MFPositiveRule final : public MFRule
{
public:
    MFPositiveRule(const MFRuleBuilder &builder, const QSharedPointer<MFAttributeMatcher> &keyMatcher,
                   const QSharedPointer<MFAttributeMatcher> &valueMatcher);

    /// Zoom range, element kind, keys, values; the first failing test answers false.
    bool acceptsNode(const QVector<MFTag> &tags, int zoomLevel) const override;
    /// Zoom range, element kind, closed kind, keys, values.
    bool acceptsWay(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed) const override;

    QSharedPointer<MFAttributeMatcher> getKeyMatcher() const { return keyMatcher; }
    QSharedPointer<MFAttributeMatcher> getValueMatcher() const { return valueMatcher; }

private:
    bool acceptsTags(const QVector<MFTag> &tags) const;

    const QSharedPointer<MFAttributeMatcher> keyMatcher;
    const QSharedPointer<MFAttributeMatcher> valueMatcher;
};
