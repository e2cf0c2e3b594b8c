#pragma once

#include "mapsforge/theme/mfrule.h"

/// A rule whose "v" held "~": its tag test is one MFNegativeMatcher, which accepts elements
/// without any of the keys, and elements with one of the remaining values.
class MFNegativeRule final : public MFRule
{
public:
    MFNegativeRule(const MFRuleBuilder &builder, const QSharedPointer<MFAttributeMatcher> &attributeMatcher);

    /// Zoom range, element kind, then the negative matcher.
    bool acceptsNode(const QVector<MFTag> &tags, int zoomLevel) const override;
    /// Zoom range, element kind, closed kind, then the negative matcher.
    bool acceptsWay(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed) const override;

    QSharedPointer<MFAttributeMatcher> getAttributeMatcher() const { return attributeMatcher; }

private:
    const QSharedPointer<MFAttributeMatcher> attributeMatcher;
};
