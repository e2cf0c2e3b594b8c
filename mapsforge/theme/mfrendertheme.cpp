#include "mapsforge/theme/mfrendertheme.h"

#include <algorithm>
#include <functional>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfhillshading.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfrenderinstruction.h"
#include "mapsforge/theme/mfrenderthemebuilder.h"
#include "mapsforge/theme/mftextinstruction.h"

namespace {

// Opaque white, as the graphic factory makes it.
const int WHITE = int(0xFFFFFFFFu);

// A callback that takes everything and draws nothing: the rules match into it, so that the
// theme renders the matched instructions only once they are bounded.
class UnrenderedCallback : public MFRenderCallback
{
public:
    void renderArea(const QSharedPointer<MFRenderContext> &, const QSharedPointer<MFPaint> &,
                    const QSharedPointer<MFPaint> &, int, const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void renderAreaCaption(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float, float,
                           const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &, MFPosition, int,
                           const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void renderAreaSymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QSharedPointer<MFBitmap> &,
                          const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float,
                                      float, const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &,
                                      MFPosition, int, const MFRecordPointer<MFPointOfInterest> &) override
    {
    }
    void renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &, float, const QSharedPointer<MFPaint> &,
                                     const QSharedPointer<MFPaint> &, int,
                                     const MFRecordPointer<MFPointOfInterest> &) override
    {
    }
    void renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int,
                                     const QSharedPointer<MFBitmap> &,
                                     const MFRecordPointer<MFPointOfInterest> &) override
    {
    }
    void renderWay(const QSharedPointer<MFRenderContext> &, const QSharedPointer<MFPaint> &, float, int,
                   const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void renderWaySymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QSharedPointer<MFBitmap> &,
                         float, bool, bool, float, float, bool, const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void renderWayText(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float,
                       const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &, bool, float, float, bool,
                       const QSharedPointer<MFPolylineContainer> &) override
    {
    }
};

MFRenderCallback &unrendered()
{
    static UnrenderedCallback callback;
    return callback;
}

// The common match of points of interest and ways: the instructions the cache keeps under the
// key, or on a miss those every top-level rule gives (matchRule), bounded and then kept; each
// of them renders the element (render), in list order.
template<typename Render, typename MatchRule, typename Bound>
void matchThroughCache(QCache<MFMatchingCacheKey, MFRenderInstructionList> &cache, const MFMatchingCacheKey &key,
                       const QList<QSharedPointer<MFRule>> &rules, Render render, MatchRule matchRule, Bound bound)
{
    MFRenderInstructionList matching;
    if (const MFRenderInstructionList *cached = cache.object(key)) {
        matching = *cached;
    } else {
        for (const auto &rule : rules)
            matchRule(*rule, matching);
        bound(matching);
        cache.insert(key, new MFRenderInstructionList(matching), 1);
    }
    for (const auto &instruction : qAsConst(matching))
        render(*instruction);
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
            rule.matchNode(unrendered(), renderContext, matching, poi);
        },
        [this](MFRenderInstructionList &matching) { boundInstructions(matching); });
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
            rule.matchWay(unrendered(), way, upperLeft, closed, matching, renderContext);
        },
        [this](MFRenderInstructionList &matching) { boundInstructions(matching); });
}

void MFRenderTheme::boundInstructions(MFRenderInstructionList &instructions)
{
    // The priorities of the texts, in list order, and the number of shapes; the other
    // instructions all stay.
    std::vector<int> priorities;
    int shapes = 0;
    for (const auto &instruction : qAsConst(instructions)) {
        if (const auto *text = dynamic_cast<const MFTextInstruction *>(instruction.data()))
            priorities.push_back(text->getPriority());
        else if (instruction->drawsShape())
            ++shapes;
    }
    const bool tooManyTexts = priorities.size() > size_t(MAX_TEXT_INSTRUCTIONS);
    const bool tooManyShapes = shapes > MAX_SHAPE_INSTRUCTIONS;
    if (!tooManyTexts && !tooManyShapes)
        return;
    const std::vector<bool> kept = tooManyTexts ? highestPriorities(priorities, MAX_TEXT_INSTRUCTIONS)
                                                : std::vector<bool>(priorities.size(), true);
    MFRenderInstructionList bounded;
    size_t text = 0;
    int shape = 0;
    for (const auto &instruction : qAsConst(instructions)) {
        if (dynamic_cast<const MFTextInstruction *>(instruction.data())) {
            if (kept[text++])
                bounded.append(instruction);
        } else if (!instruction->drawsShape() || shape++ < MAX_SHAPE_INSTRUCTIONS) {
            bounded.append(instruction);
        }
    }
    instructions = bounded;
    if (tooManyShapes && !shapesBounded) {
        shapesBounded = true;
        qCWarning(lcMapsforge).nospace().noquote()
            << "render theme " << sourceName << ": an element gets more than " << MAX_SHAPE_INSTRUCTIONS
            << " shapes, the further ones are left out";
    }
    if (tooManyTexts && !textsBounded) {
        textsBounded = true;
        qCWarning(lcMapsforge).nospace().noquote()
            << "render theme " << sourceName << ": an element gets more than " << MAX_TEXT_INSTRUCTIONS
            << " texts, those of the lowest priorities are left out";
    }
}

void MFRenderTheme::boundLabels(QList<QSharedPointer<MFMapElementContainer>> &labels)
{
    const int count = MAX_LABELS_PER_TILE;
    if (labels.size() <= count)
        return;
    std::vector<int> priorities;
    priorities.reserve(size_t(labels.size()));
    for (const auto &label : qAsConst(labels))
        priorities.push_back(label->getPriority());
    const std::vector<bool> kept = highestPriorities(priorities, count);
    QList<QSharedPointer<MFMapElementContainer>> bounded;
    bounded.reserve(count);
    for (int i = 0; i < labels.size(); ++i) {
        if (kept[size_t(i)])
            bounded.append(labels.at(i));
    }
    labels.swap(bounded);
    if (!labelsBounded) {
        labelsBounded = true;
        qCWarning(lcMapsforge).nospace().noquote() << "render theme " << sourceName << ": a tile gets more than "
                                                   << count << " labels, those of the lowest priorities are left out";
    }
}

void MFRenderTheme::workBudgetSpent(MFWorkBudget::Kind kind, qint64 bound)
{
    bool &warned = budgetsSpent[size_t(kind)];
    if (warned)
        return;
    warned = true;
    const char *what = kind == MFWorkBudget::LABELS   ? "labels"
                       : kind == MFWorkBudget::SHAPES ? "shapes"
                                                      : "bytes of images decoded or scaled";
    qCWarning(lcMapsforge).nospace().noquote() << "render theme " << sourceName << ": a tile asks for more than "
                                               << bound << ' ' << what << ", the further ones are left out";
}

std::vector<bool> MFRenderTheme::highestPriorities(const std::vector<int> &priorities, int count)
{
    // The count-th highest priority is the threshold: every priority above it is kept, and of
    // those equal to it the first ones in order until the count is reached.
    std::vector<int> sorted = priorities;
    std::nth_element(sorted.begin(), sorted.begin() + (count - 1), sorted.end(), std::greater<int>());
    const int threshold = sorted[size_t(count - 1)];
    int equalKept = count - int(std::count_if(priorities.cbegin(), priorities.cend(), [threshold](int priority) {
                        return priority > threshold;
                    }));
    std::vector<bool> kept(priorities.size());
    for (size_t i = 0; i < priorities.size(); ++i)
        kept[i] = priorities[i] > threshold || (priorities[i] == threshold && equalKept-- > 0);
    return kept;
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
