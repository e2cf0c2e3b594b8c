#include "mapsforge/theme/mfruleoptimizer.h"

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/theme/mfanymatcher.h"
#include "mapsforge/theme/mfpositiverule.h"

namespace {

// The element or closed step: enclosingMatcher gives the enclosing rule's matcher of the same
// interface.
template<typename Matcher, typename EnclosingMatcher>
QSharedPointer<Matcher> optimizeTypeMatcher(const QSharedPointer<Matcher> &matcher, const MFRuleStack &ruleStack,
                                            EnclosingMatcher enclosingMatcher, const char *warning)
{
    if (!matcher || matcher->getKind() == MFMatcherKind::ANY || matcher->getKind() == MFMatcherKind::NONE)
        return matcher;
    for (const auto &rule : ruleStack) {
        const QSharedPointer<Matcher> enclosing = enclosingMatcher(*rule);
        if (enclosing->isSubsumedBy(matcher))
            return MFAnyMatcher::getInstance();
        if (!matcher->isSubsumedBy(enclosing))
            qCWarning(lcMapsforge, "%s", warning);
    }
    return matcher;
}

// The key or value step: tagMatcher gives the enclosing positive rule's matcher of that kind.
template<typename TagMatcher>
QSharedPointer<MFAttributeMatcher> optimizeTagMatcher(const QSharedPointer<MFAttributeMatcher> &matcher,
                                                      const MFRuleStack &ruleStack, TagMatcher tagMatcher)
{
    for (const auto &rule : ruleStack) {
        const auto *positiveRule = dynamic_cast<const MFPositiveRule *>(rule.data());
        if (positiveRule && tagMatcher(*positiveRule)->isSubsumedBy(matcher))
            return MFAnyMatcher::getInstance();
    }
    return matcher;
}

} // namespace

QSharedPointer<MFElementMatcher>
MFRuleOptimizer::optimizeElementMatcher(const QSharedPointer<MFElementMatcher> &matcher, const MFRuleStack &ruleStack)
{
    return optimizeTypeMatcher(
        matcher, ruleStack, [](const MFRule &rule) { return rule.getElementMatcher(); }, "unreachable rule (e)");
}

QSharedPointer<MFClosedMatcher> MFRuleOptimizer::optimizeClosedMatcher(const QSharedPointer<MFClosedMatcher> &matcher,
                                                                       const MFRuleStack &ruleStack)
{
    return optimizeTypeMatcher(
        matcher, ruleStack, [](const MFRule &rule) { return rule.getClosedMatcher(); }, "unreachable rule (closed)");
}

QSharedPointer<MFAttributeMatcher>
MFRuleOptimizer::optimizeAttributeMatcher(const QSharedPointer<MFAttributeMatcher> &matcher,
                                          const MFRuleStack &ruleStack)
{
    if (!matcher)
        return matcher;
    switch (matcher->getKind()) {
    case MFMatcherKind::ANY:
    case MFMatcherKind::NEGATIVE:
        return matcher;
    case MFMatcherKind::KEY:
        return optimizeKeyMatcher(matcher, ruleStack);
    case MFMatcherKind::VALUE:
        return optimizeValueMatcher(matcher, ruleStack);
    default:
        qCWarning(lcMapsforge).nospace() << "unknown AttributeMatcher: " << matcher->getKind();
        return matcher;
    }
}

QSharedPointer<MFAttributeMatcher>
MFRuleOptimizer::optimizeKeyMatcher(const QSharedPointer<MFAttributeMatcher> &matcher, const MFRuleStack &ruleStack)
{
    return optimizeTagMatcher(matcher, ruleStack, [](const MFPositiveRule &rule) { return rule.getKeyMatcher(); });
}

QSharedPointer<MFAttributeMatcher>
MFRuleOptimizer::optimizeValueMatcher(const QSharedPointer<MFAttributeMatcher> &matcher, const MFRuleStack &ruleStack)
{
    return optimizeTagMatcher(matcher, ruleStack, [](const MFPositiveRule &rule) { return rule.getValueMatcher(); });
}
