#include "mapsforge/theme/mfrendertheme.h"

#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfhillshading.h"
#include "mapsforge/theme/mfrenderinstruction.h"
#include "mapsforge/theme/mfrenderthemebuilder.h"

namespace {

// Opaque white, as the graphic factory makes it.
const int WHITE = int(0xFFFFFFFFu);

// The common match of points of interest and ways: on a hit every cached instruction renders
// the element (renderCached), in list order; on a miss every top-level rule matches it into
// a new list (matchRule), which the cache then keeps under the key.
template<typename RenderCached, typename MatchRule>
void matchThroughCache(QCache<MFMatchingCacheKey, MFRenderInstructionList> &cache, const MFMatchingCacheKey &key,
                       const QList<QSharedPointer<MFRule>> &rules, RenderCached renderCached, MatchRule matchRule)
{
    if (const MFRenderInstructionList *cached = cache.object(key)) {
        for (const auto &instruction : *cached)
            renderCached(*instruction);
        return;
    }
    auto matching = new MFRenderInstructionList;
    for (const auto &rule : rules)
        matchRule(*rule, *matching);
    cache.insert(key, matching, 1);
}

} // namespace

MFRenderTheme::MFRenderTheme()
    : baseStrokeWidth(1.0f)
    , baseTextSize(1.0f)
    , hasBackgroundOutside(false)
    , mapBackground(WHITE)
    , mapBackgroundOutside(0)
{
}

MFRenderTheme::MFRenderTheme(const MFRenderThemeBuilder &builder)
    : baseStrokeWidth(builder.baseStrokeWidth)
    , baseTextSize(builder.baseTextSize)
    , hasBackgroundOutside(builder.hasBackgroundOutside)
    , mapBackground(builder.mapBackground)
    , mapBackgroundOutside(builder.mapBackgroundOutside)
{
}

void MFRenderTheme::addRule(const QSharedPointer<MFRule> &rule)
{
    rules.append(rule);
}

void MFRenderTheme::addHillShading(const QSharedPointer<MFHillshading> &hillShading)
{
    hillShadings.append(hillShading);
}

void MFRenderTheme::complete()
{
    for (const auto &rule : qAsConst(rules))
        rule->onComplete();
}

void MFRenderTheme::matchNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                              const MFRecordPointer<MFPointOfInterest> &poi)
{
    const MFMatchingCacheKey key(poi->tags, renderContext->rendererJob->tile.zoomLevel, MFClosedType::NO);
    matchThroughCache(
        poiMatchingCache, key, rules,
        [&](MFRenderInstruction &instruction) { instruction.renderNode(renderCallback, renderContext, poi); },
        [&](MFRule &rule, MFRenderInstructionList &matching) {
            rule.matchNode(renderCallback, renderContext, matching, poi);
        });
}

void MFRenderTheme::matchClosedWay(MFRenderCallback &renderCallback,
                                   const QSharedPointer<MFRenderContext> &renderContext,
                                   const QSharedPointer<MFPolylineContainer> &way)
{
    matchWay(renderCallback, renderContext, MFClosedType::YES, way);
}

void MFRenderTheme::matchLinearWay(MFRenderCallback &renderCallback,
                                   const QSharedPointer<MFRenderContext> &renderContext,
                                   const QSharedPointer<MFPolylineContainer> &way)
{
    matchWay(renderCallback, renderContext, MFClosedType::NO, way);
}

void MFRenderTheme::matchWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                             MFClosedType closed, const QSharedPointer<MFPolylineContainer> &way)
{
    const MFTile &upperLeft = way->getUpperLeft();
    const MFMatchingCacheKey key(way->getTags(), upperLeft.zoomLevel, closed);
    matchThroughCache(
        wayMatchingCache, key, rules,
        [&](MFRenderInstruction &instruction) { instruction.renderWay(renderCallback, renderContext, way); },
        [&](MFRule &rule, MFRenderInstructionList &matching) {
            rule.matchWay(renderCallback, way, upperLeft, closed, matching, renderContext);
        });
}

void MFRenderTheme::matchHillShadings(const QSharedPointer<MFHillshadingConfig> &config,
                                      const QSharedPointer<MFRenderContext> &renderContext) const
{
    for (const auto &hillShading : hillShadings)
        hillShading->render(renderContext, config);
}

void MFRenderTheme::scaleStrokeWidth(float factor, int zoomLevel)
{
    scale(strokeScales, &MFRule::scaleStrokeWidth, factor, baseStrokeWidth, zoomLevel);
}

void MFRenderTheme::scaleTextSize(float factor, int zoomLevel)
{
    scale(textScales, &MFRule::scaleTextSize, factor, baseTextSize, zoomLevel);
}

void MFRenderTheme::scale(QHash<qint16, float> &applied, ScaleRule scaleRule, float factor, float base, int zoomLevel)
{
    const auto level = qint16(zoomLevel);
    const auto found = applied.constFind(level);
    if (found != applied.constEnd() && found.value() == factor)
        return;
    const float scaled = factor * base;
    for (const auto &rule : qAsConst(rules)) {
        if (rule->getZoomMin() <= zoomLevel && zoomLevel <= rule->getZoomMax())
            (rule.data()->*scaleRule)(scaled, zoomLevel);
    }
    applied.insert(level, factor);
}
