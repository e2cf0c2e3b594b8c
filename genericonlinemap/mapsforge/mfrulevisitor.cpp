#include "genericonlinemap/mapsforge/mfrulevisitor.h"

#include "genericonlinemap/mapsforge/mfrule.h"

void MFRuleVisitor::apply(MFRule &rule)
{
    for (const auto &subRule : rule.getSubRules())
        subRule->apply(*this);
}
