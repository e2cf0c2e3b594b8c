#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include "mapsforge/core/mftag.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfclosedtype.h"

class MFAttributeMatcher;
class MFClosedMatcher;
class MFElementMatcher;
class MFPointOfInterest;
class MFPolylineContainer;
class MFRenderCallback;
class MFRenderContext;
class MFRenderInstruction;
class MFRule;
class MFRuleBuilder;
class MFRuleVisitor;
class MFTile;
class QMutex;

/// The rules that enclose the rule being built, outermost first: the theme parser's stack
/// while it reads the "rule" elements.
using MFRuleStack = QVector<QSharedPointer<MFRule>>;
/// The render instructions an element receives, in the order the rules gave them.
using MFRenderInstructionList = QList<QSharedPointer<MFRenderInstruction>>;

/// One "rule" element of a render theme: a test on an element's kind, closedness, zoom level
/// and tags, the render instructions to apply when it passes, and the nested rules to try
/// after them. The test belongs to the two subclasses, MFPositiveRule and MFNegativeRule,
/// which only MFRuleBuilder makes.
///
/// Life of a rule: the theme parser gets it from the builder at the start tag, appends the
/// element's instructions and nested rules until the end tag, and the theme calls onComplete
/// on every top-level rule when the document is read. From then on the rule does not change:
/// matching only reads it, scaling changes only the per-zoom sizes inside its instructions,
/// and destroy is the last call. A rule belongs to the theme of one thread and takes no lock;
/// its matchers are shared between themes and threads and never change.
///
/// The process-wide matcher caches: while a theme is parsed, the builder shares one key
/// matcher per distinct "k" list and one value matcher per distinct "v" list through two
/// caches guarded by one mutex (taken for each look-up with its insertion, and by onComplete
/// to empty them; no other lock is ever taken while it is held). So the rules of one theme
/// share matchers, and a completed theme leaves nothing behind.
class MFRule
{
public:
    using MatcherCache = QHash<QStringList, QSharedPointer<MFAttributeMatcher>>;

    /// Takes category, matchers and zoom range from the builder; no instructions or sub-rules.
    explicit MFRule(const MFRuleBuilder &builder);
    virtual ~MFRule();

    MFRule(const MFRule &) = delete;
    MFRule &operator=(const MFRule &) = delete;

    /// Whether the rule applies to a point of interest with these tags at the zoom level.
    virtual bool acceptsNode(const QVector<MFTag> &tags, int zoomLevel) const = 0;
    /// Whether the rule applies to a way with these tags at the zoom level; closed is YES for
    /// a closed way, NO for an open one.
    virtual bool acceptsWay(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed) const = 0;

    void addRenderingInstruction(const QSharedPointer<MFRenderInstruction> &renderInstruction);
    void addSubRule(const QSharedPointer<MFRule> &rule);

    /// When the rule accepts the point of interest at the zoom level of the context's job,
    /// every instruction renders it and is appended to matchingList, then every sub-rule tries
    /// it; otherwise nothing happens (the subtree is hidden).
    void matchNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   MFRenderInstructionList &matchingList, const MFRecordPointer<MFPointOfInterest> &poi);
    /// The same for a way, tested with its tags at the tile's zoom level.
    void matchWay(MFRenderCallback &renderCallback, const QSharedPointer<MFPolylineContainer> &way, const MFTile &tile,
                  MFClosedType closed, MFRenderInstructionList &matchingList,
                  const QSharedPointer<MFRenderContext> &renderContext);

    /// The theme has been read: empties the matcher caches, then completes the sub-rules.
    void onComplete();
    /// Passes the factor to every instruction, then to every sub-rule, whatever their zoom
    /// ranges (the theme chooses the top-level rules by zoom range).
    void scaleStrokeWidth(float scaleFactor, int zoomLevel);
    void scaleTextSize(float scaleFactor, int zoomLevel);
    /// Destroys every instruction, then every sub-rule.
    void destroy();
    /// Hands the rule to the visitor.
    void apply(MFRuleVisitor &visitor);

    /// The attribute "cat"; null when absent.
    QString getCategory() const { return category; }
    QSharedPointer<MFClosedMatcher> getClosedMatcher() const { return closedMatcher; }
    QSharedPointer<MFElementMatcher> getElementMatcher() const { return elementMatcher; }
    int getZoomMax() const { return zoomMax; }
    int getZoomMin() const { return zoomMin; }
    const MFRenderInstructionList &getRenderInstructions() const { return renderInstructions; }
    const QList<QSharedPointer<MFRule>> &getSubRules() const { return subRules; }

    /// How many key lists and value lists the process-wide caches hold now.
    static int keyMatcherCacheSize();
    static int valueMatcherCacheSize();

protected:
    /// The zoom range, then the element kind NODE.
    bool acceptsNodeElement(int zoomLevel) const;
    /// The zoom range, the element kind WAY, then the closed kind.
    bool acceptsWayElement(int zoomLevel, MFClosedType closed) const;

private:
    friend class MFRuleBuilder;

    /// The caches and their mutex: function-local statics, alive from first use to exit.
    static MatcherCache &keyMatcherCache();
    static MatcherCache &valueMatcherCache();
    static QMutex &matcherCacheMutex();

    bool acceptsZoomLevel(int zoomLevel) const { return zoomMin <= zoomLevel && zoomLevel <= zoomMax; }

    const QString category;
    const QSharedPointer<MFClosedMatcher> closedMatcher;
    const QSharedPointer<MFElementMatcher> elementMatcher;
    const int zoomMax;
    const int zoomMin;
    MFRenderInstructionList renderInstructions;
    QList<QSharedPointer<MFRule>> subRules;
};
