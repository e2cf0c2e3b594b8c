#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "mapsforge/theme/mfkeymatcher.h"
#include "mapsforge/theme/mfnegativematcher.h"
#include "mapsforge/theme/mfnegativerule.h"
#include "mapsforge/theme/mfpositiverule.h"
#include "mapsforge/theme/mfvaluematcher.h"

/// A list as ["a" "" "b"]: empty entries stay visible.
inline QString quotedList(const QStringList &list)
{
    QStringList quoted;
    for (const QString &entry : list)
        quoted.append(QLatin1Char('"') + entry + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QLatin1Char(' ')) + QLatin1Char(']');
}

/// An attribute matcher as "*" (the any matcher), its quoted list (key or value matcher) or
/// "negative [keys] [values]".
inline QString describeMatcher(const QSharedPointer<MFAttributeMatcher> &matcher)
{
    switch (matcher->getKind()) {
    case MFMatcherKind::ANY:
        return QStringLiteral("*");
    case MFMatcherKind::KEY:
        return quotedList(matcher.staticCast<MFKeyMatcher>()->getKeyList());
    case MFMatcherKind::VALUE:
        return quotedList(matcher.staticCast<MFValueMatcher>()->getValueList());
    case MFMatcherKind::NEGATIVE: {
        const auto negative = matcher.staticCast<MFNegativeMatcher>();
        return QStringLiteral("negative %1 %2")
            .arg(quotedList(negative->getKeyList()), quotedList(negative->getValueList()));
    }
    default:
        return QStringLiteral("kind %1").arg(matcher->getKind());
    }
}

/// The tag test of a rule: "k <key matcher>, v <value matcher>" for a positive rule, the
/// description of its negative matcher for a negative one.
inline QString describeTagTest(const QSharedPointer<MFRule> &rule)
{
    if (const auto negative = rule.dynamicCast<MFNegativeRule>())
        return describeMatcher(negative->getAttributeMatcher());
    const auto positive = rule.staticCast<MFPositiveRule>();
    return QStringLiteral("k %1, v %2")
        .arg(describeMatcher(positive->getKeyMatcher()), describeMatcher(positive->getValueMatcher()));
}
