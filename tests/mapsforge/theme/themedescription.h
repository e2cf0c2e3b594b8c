#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "mapsforge/theme/mfarea.h"
#include "mapsforge/theme/mfcaption.h"
#include "mapsforge/theme/mfcircle.h"
#include "mapsforge/theme/mfhillshading.h"
#include "mapsforge/theme/mfline.h"
#include "mapsforge/theme/mflinesymbol.h"
#include "mapsforge/theme/mfpathtext.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfsymbol.h"

// A parsed theme as one line of text, for comparing what a parse built: every top-level rule
// as "rule(cat)[instructions sub-rules]", instructions with the drawing level they took
// ("area@2"), then the hill shadings as "hillshading@level/magnitude zMIN-MAX layer L".

inline QString describeInstruction(const QSharedPointer<MFRenderInstruction> &instruction)
{
    if (const auto area = instruction.dynamicCast<MFArea>())
        return QStringLiteral("area@%1").arg(area->getLevel());
    if (const auto circle = instruction.dynamicCast<MFCircle>())
        return QStringLiteral("circle@%1").arg(circle->getLevel());
    if (const auto line = instruction.dynamicCast<MFLine>())
        return QStringLiteral("line@%1").arg(line->getLevel());
    if (const auto symbol = instruction.dynamicCast<MFSymbol>())
        return QStringLiteral("symbol(%1)").arg(symbol->getId());
    if (instruction.dynamicCast<MFCaption>())
        return QStringLiteral("caption");
    if (instruction.dynamicCast<MFPathText>())
        return QStringLiteral("pathText");
    if (instruction.dynamicCast<MFLineSymbol>())
        return QStringLiteral("lineSymbol");
    return QStringLiteral("?");
}

inline QString describeRule(const QSharedPointer<MFRule> &rule)
{
    QStringList parts;
    for (const QSharedPointer<MFRenderInstruction> &instruction : rule->getRenderInstructions())
        parts.append(describeInstruction(instruction));
    for (const QSharedPointer<MFRule> &subRule : rule->getSubRules())
        parts.append(describeRule(subRule));
    const QString category = rule->getCategory().isNull() ? QString() : QLatin1Char('(') + rule->getCategory() + ')';
    return QStringLiteral("rule") + category + QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

/// "no theme" for a null theme; else the rules, the hill shadings and "levels N".
inline QString describeTheme(const QSharedPointer<MFRenderTheme> &theme)
{
    if (!theme)
        return QStringLiteral("no theme");
    QStringList parts;
    for (const QSharedPointer<MFRule> &rule : theme->getRules())
        parts.append(describeRule(rule));
    for (const QSharedPointer<MFHillshading> &hillShading : theme->getHillShadings())
        parts.append(QStringLiteral("hillshading@%1/%2 z%3-%4 layer %5%6")
                         .arg(hillShading->getLevel())
                         .arg(hillShading->getMagnitude())
                         .arg(hillShading->getMinZoom())
                         .arg(hillShading->getMaxZoom())
                         .arg(hillShading->getLayer())
                         .arg(hillShading->isAlways() ? QStringLiteral(" always") : QString()));
    parts.append(QStringLiteral("levels %1").arg(theme->getLevels()));
    return parts.join(QLatin1Char(' '));
}
