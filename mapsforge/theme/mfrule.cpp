#include "mapsforge/theme/mfrule.h"

#include <QMutex>
#include <QMutexLocker>

#include "mapsforge/core/mftile.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfattributematcher.h"
#include "mapsforge/theme/mfclosedmatcher.h"
#include "mapsforge/theme/mfelementmatcher.h"
#include "mapsforge/theme/mfrenderinstruction.h"
#include "mapsforge/theme/mfrulebuilder.h"
#include "mapsforge/theme/mfrulevisitor.h"

namespace {

constexpr int RESERVED_ENTRIES = 4;

} // namespace

MFRule::MFRule(const MFRuleBuilder &builder)
    : category(builder.category)
    , closedMatcher(builder.closedMatcher)
    , elementMatcher(builder.elementMatcher)
    , zoomMax(builder.zoomMax)
    , zoomMin(builder.zoomMin)
{
    renderInstructions.reserve(RESERVED_ENTRIES);
    subRules.reserve(RESERVED_ENTRIES);
}

MFRule::~MFRule() = default;

void MFRule::addRenderingInstruction(const QSharedPointer<MFRenderInstruction> &renderInstruction)
{
    renderInstructions.append(renderInstruction);
}

void MFRule::addSubRule(const QSharedPointer<MFRule> &rule)
{
    subRules.append(rule);
}

void MFRule::matchNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                       MFRenderInstructionList &matchingList, const MFRecordPointer<MFPointOfInterest> &poi)
{
    if (!acceptsNode(poi->tags, renderContext->rendererJob->tile.zoomLevel))
        return;
    for (const auto &renderInstruction : qAsConst(renderInstructions)) {
        renderInstruction->renderNode(renderCallback, renderContext, poi);
        matchingList.append(renderInstruction);
    }
    for (const auto &subRule : qAsConst(subRules))
        subRule->matchNode(renderCallback, renderContext, matchingList, poi);
}

void MFRule::matchWay(MFRenderCallback &renderCallback, const QSharedPointer<MFPolylineContainer> &way,
                      const MFTile &tile, MFClosedType closed, MFRenderInstructionList &matchingList,
                      const QSharedPointer<MFRenderContext> &renderContext)
{
    if (!acceptsWay(way->getTags(), tile.zoomLevel, closed))
        return;
    for (const auto &renderInstruction : qAsConst(renderInstructions)) {
        renderInstruction->renderWay(renderCallback, renderContext, way);
        matchingList.append(renderInstruction);
    }
    for (const auto &subRule : qAsConst(subRules))
        subRule->matchWay(renderCallback, way, tile, closed, matchingList, renderContext);
}

void MFRule::onComplete()
{
    MatcherCache keyMatchers;
    MatcherCache valueMatchers;
    {
        QMutexLocker locker(&matcherCacheMutex());
        keyMatchers.swap(keyMatcherCache());
        valueMatchers.swap(valueMatcherCache());
    }
    // The matchers no rule holds any more are released here, outside the lock.
    for (const auto &subRule : qAsConst(subRules))
        subRule->onComplete();
}

void MFRule::scaleStrokeWidth(float scaleFactor, int zoomLevel)
{
    for (const auto &renderInstruction : qAsConst(renderInstructions))
        renderInstruction->scaleStrokeWidth(scaleFactor, zoomLevel);
    for (const auto &subRule : qAsConst(subRules))
        subRule->scaleStrokeWidth(scaleFactor, zoomLevel);
}

void MFRule::scaleTextSize(float scaleFactor, int zoomLevel)
{
    for (const auto &renderInstruction : qAsConst(renderInstructions))
        renderInstruction->scaleTextSize(scaleFactor, zoomLevel);
    for (const auto &subRule : qAsConst(subRules))
        subRule->scaleTextSize(scaleFactor, zoomLevel);
}

void MFRule::destroy()
{
    for (const auto &renderInstruction : qAsConst(renderInstructions))
        renderInstruction->destroy();
    for (const auto &subRule : qAsConst(subRules))
        subRule->destroy();
}

void MFRule::apply(MFRuleVisitor &visitor)
{
    visitor.apply(*this);
}

int MFRule::keyMatcherCacheSize()
{
    QMutexLocker locker(&matcherCacheMutex());
    return keyMatcherCache().size();
}

int MFRule::valueMatcherCacheSize()
{
    QMutexLocker locker(&matcherCacheMutex());
    return valueMatcherCache().size();
}

bool MFRule::acceptsNodeElement(int zoomLevel) const
{
    return acceptsZoomLevel(zoomLevel) && elementMatcher->matches(MFElementType::NODE);
}

bool MFRule::acceptsWayElement(int zoomLevel, MFClosedType closed) const
{
    return acceptsZoomLevel(zoomLevel) && elementMatcher->matches(MFElementType::WAY) && closedMatcher->matches(closed);
}

MFRule::MatcherCache &MFRule::keyMatcherCache()
{
    static MatcherCache cache;
    return cache;
}

MFRule::MatcherCache &MFRule::valueMatcherCache()
{
    static MatcherCache cache;
    return cache;
}

QMutex &MFRule::matcherCacheMutex()
{
    static QMutex mutex;
    return mutex;
}
