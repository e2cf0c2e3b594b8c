#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <array>
#include <vector>

#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/render/mfrendercontexttheme.h"
#include "mapsforge/theme/mfclosedtype.h"
#include "mapsforge/theme/mfmatchingcachekey.h"
#include "mapsforge/theme/mfrule.h"

class MFHillshading;
class MFHillshadingConfig;
class MFMapElementContainer;
class MFPointOfInterest;
class MFPolylineContainer;
class MFRenderCallback;
class MFRenderContext;
class MFRenderThemeBuilder;

/// A parsed render theme in the form the renderer uses: the top-level rules, the hill-shading
/// instructions, the backgrounds, the base sizes, the number of drawing levels, and two match
/// caches that remember which render instructions a point of interest or a way receives.
///
/// Matching: each cache maps an element's tags, zoom level and closedness to the list of
/// instructions the rules gave the first element with that key, in the depth-first order the
/// rules produced them; later elements with the same key render that list without asking any
/// rule. The key leaves the tag "name" out, so a rule that tests the name decides for the
/// first element of a kind only and its decision holds for every other name; themes are
/// written with that in mind, and it lets all named features of one kind share one entry.
/// Each cache keeps the 1024 most recently used entries.
///
/// Bounds: a theme may give one element thousands of texts or shapes, and a tile thousands of
/// elements, so an element keeps at most MAX_TEXT_INSTRUCTIONS texts (captions and texts along
/// ways; those of the highest priorities, of equal ones the first) and MAX_SHAPE_INSTRUCTIONS
/// shapes (areas, lines and circles; the first ones, in drawing order), and a tile at most
/// MAX_LABELS_PER_TILE labels, those of the highest priorities; a job that spends a kind of its
/// budget of work (MFWorkBudget) stops there. Each bound warns once per theme.
///
/// Scaling: the stroke and text factors last applied are remembered per zoom level, so the
/// rule tree is walked only when the factor of a level changes.
///
/// Life of a theme: the builder makes it, the parser adds the rules and hill-shading
/// instructions, sets the levels and completes it at the end of the document; from then on
/// only the caches, the memos, the per-zoom sizes inside the instructions and the marks of the
/// bound warnings given change, and none of them is ever emptied. A theme belongs to the one provider thread that parsed it and
/// takes no lock.
class MFRenderTheme : public MFRenderContextTheme
{
public:
    /// Entries per match cache.
    static const int MATCHING_CACHE_SIZE = 1024;
    /// Texts (captions and texts along ways) one element is rendered with at most.
    static const int MAX_TEXT_INSTRUCTIONS = 64;
    /// Shapes (areas, lines, circles) one element is rendered with at most.
    static const int MAX_SHAPE_INSTRUCTIONS = 64;
    /// Labels one tile keeps at most.
    static const int MAX_LABELS_PER_TILE = 4096;

    /// The root settings of a theme that gives only its version: base sizes 1.0, an opaque
    /// white background, no background outside the map; no levels, no rules.
    MFRenderTheme();
    /// The root settings the builder read; no levels, no rules.
    explicit MFRenderTheme(const MFRenderThemeBuilder &builder);
    MFRenderTheme(const MFRenderTheme &) = delete;
    MFRenderTheme &operator=(const MFRenderTheme &) = delete;

    /// Appends a top-level rule; rules are asked in the order they were added.
    void addRule(const QSharedPointer<MFRule> &rule);
    /// Appends a hill-shading instruction.
    void addHillShading(const QSharedPointer<MFHillshading> &hillShading);
    /// Completes every top-level rule (MFRule::onComplete), in order.
    void complete();

    int getLevels() const override { return levels; }
    /// Set by the parser at the end of the document.
    void setLevels(int levels) { this->levels = levels; }
    /// ARGB of the map's background.
    int getMapBackground() const { return mapBackground; }
    /// ARGB of the area outside the map data; meaningful when hasMapBackgroundOutside.
    int getMapBackgroundOutside() const { return mapBackgroundOutside; }
    bool hasMapBackgroundOutside() const { return hasBackgroundOutside; }
    float getBaseStrokeWidth() const { return baseStrokeWidth; }
    float getBaseTextSize() const { return baseTextSize; }
    const QList<QSharedPointer<MFRule>> &getRules() const { return rules; }
    const QList<QSharedPointer<MFHillshading>> &getHillShadings() const { return hillShadings; }

    /// Renders the point of interest through the instructions that match its tags at the zoom
    /// level of the context's job, as a way that is not closed.
    void matchNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const MFRecordPointer<MFPointOfInterest> &poi);
    /// matchWay with YES.
    void matchClosedWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                        const QSharedPointer<MFPolylineContainer> &way);
    /// matchWay with NO.
    void matchLinearWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                        const QSharedPointer<MFPolylineContainer> &way);
    /// Renders the way through the instructions that match its tags at the zoom level of its
    /// upper-left tile with the closedness.
    void matchWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                  MFClosedType closed, const QSharedPointer<MFPolylineContainer> &way);
    /// Keeps the MAX_LABELS_PER_TILE labels of the highest priorities (of equal ones the
    /// first), in their order, when there are more; the first time, with a warning.
    void boundLabels(QList<QSharedPointer<MFMapElementContainer>> &labels);
    /// The theme file named in the warnings.
    void setSourceName(const QString &name) { sourceName = name; }

    /// Every hill-shading instruction, in order, renders into the context with the
    /// configuration (null when the renderer has none).
    void matchHillShadings(const QSharedPointer<MFHillshadingConfig> &config,
                           const QSharedPointer<MFRenderContext> &renderContext) const;

    /// Unless the level was scaled with this factor last, every top-level rule whose zoom
    /// range holds the level scales its instructions and sub-rules with factor x the base
    /// stroke width.
    void scaleStrokeWidth(float factor, int zoomLevel) override;
    /// The same for text sizes, with the base text size.
    void scaleTextSize(float factor, int zoomLevel) override;
    /// Warns once per kind for the theme that a tile asks more of it than the bound.
    void workBudgetSpent(MFWorkBudget::Kind kind, qint64 bound) override;

private:
    using MatchingCache = QCache<MFMatchingCacheKey, MFRenderInstructionList>;
    using ScaleRule = void (MFRule::*)(float, int);

    void scale(QHash<qint16, float> &applied, ScaleRule scaleRule, float factor, float base, int zoomLevel);
    /// Keeps the MAX_TEXT_INSTRUCTIONS texts of the highest priorities and the first
    /// MAX_SHAPE_INSTRUCTIONS shapes among the instructions an element matched, and all its
    /// other instructions, in their order.
    void boundInstructions(MFRenderInstructionList &instructions);
    /// For each priority, whether it is among the count highest (of equal ones the first);
    /// count must be at least 1 and below the number of priorities.
    static std::vector<bool> highestPriorities(const std::vector<int> &priorities, int count);

    float baseStrokeWidth;
    float baseTextSize;
    bool hasBackgroundOutside;
    int levels = 0;
    int mapBackground;
    int mapBackgroundOutside;
    MatchingCache wayMatchingCache{MATCHING_CACHE_SIZE};
    MatchingCache poiMatchingCache{MATCHING_CACHE_SIZE};
    QList<QSharedPointer<MFRule>> rules;
    QList<QSharedPointer<MFHillshading>> hillShadings;
    QHash<qint16, float> strokeScales;
    QHash<qint16, float> textScales;
    QString sourceName;
    bool textsBounded = false;
    bool shapesBounded = false;
    bool labelsBounded = false;
    std::array<bool, MFWorkBudget::KINDS> budgetsSpent{};
};
