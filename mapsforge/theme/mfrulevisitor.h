#pragma once

class MFRule;

/// Walks a rule tree: apply visits every sub-rule of the rule depth-first, in document order,
/// and does nothing else. Subclasses override apply to look at each rule and call the base to
/// go on downwards.
class MFRuleVisitor
{
public:
    virtual ~MFRuleVisitor() = default;

    virtual void apply(MFRule &rule);
};
