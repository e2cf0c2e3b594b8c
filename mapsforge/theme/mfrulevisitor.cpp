#include "mapsforge/theme/mfrulevisitor.h"

#include "mapsforge/theme/mfrule.h"

void MFRuleVisitor::apply(MFRule &rule)
{
    for (const auto &subRule : rule.getSubRules())
        subRule->apply(*this);
}
