#pragma once

#include <QSharedPointer>

#include "mapsforge/theme/mfrule.h"

class MFAttributeMatcher;
class MFClosedMatcher;
class MFElementMatcher;

/// Simplifies the matchers of a new rule against the rules that enclose it. A nested rule is
/// only tested after every enclosing rule has accepted the element, so a test an enclosing
/// rule already guarantees is replaced by the any matcher; an element or closed test that
/// contradicts an enclosing rule's is logged as an unreachable rule and kept (the rule never
/// applies).
///
/// Key and value matchers are compared with the enclosing positive rules only, and trust the
/// nesting: an enclosing key list is taken as guaranteed as soon as the new matcher accepts
/// one of its keys. Themes are written against this.
///
/// Stateless; it reads only the parse's own rule stack and takes no lock.
class MFRuleOptimizer
{
public:
    MFRuleOptimizer() = delete;

    /// The any matcher and the none matcher come back as they are; otherwise the any matcher
    /// at the first enclosing rule (outermost first) whose element matcher is subsumed by the
    /// given one, with "unreachable rule (e)" for each contradicting rule met before.
    static QSharedPointer<MFElementMatcher> optimizeElementMatcher(const QSharedPointer<MFElementMatcher> &matcher,
                                                                   const MFRuleStack &ruleStack);
    /// The same with closed matchers and "unreachable rule (closed)".
    static QSharedPointer<MFClosedMatcher> optimizeClosedMatcher(const QSharedPointer<MFClosedMatcher> &matcher,
                                                                 const MFRuleStack &ruleStack);
    /// Any and negative matchers unchanged; key and value matchers by the two operations
    /// below; another kind unchanged with "unknown AttributeMatcher: <kind>".
    static QSharedPointer<MFAttributeMatcher>
    optimizeAttributeMatcher(const QSharedPointer<MFAttributeMatcher> &matcher, const MFRuleStack &ruleStack);
    /// The any matcher when the key matcher of an enclosing positive rule is subsumed by the
    /// given one, else the given one.
    static QSharedPointer<MFAttributeMatcher> optimizeKeyMatcher(const QSharedPointer<MFAttributeMatcher> &matcher,
                                                                 const MFRuleStack &ruleStack);
    /// The same with value matchers.
    static QSharedPointer<MFAttributeMatcher> optimizeValueMatcher(const QSharedPointer<MFAttributeMatcher> &matcher,
                                                                   const MFRuleStack &ruleStack);
};
