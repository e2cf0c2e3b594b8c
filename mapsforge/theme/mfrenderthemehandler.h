#pragma once

#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/theme/mfrule.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenureader.h"

class MFDisplayModel;
class MFGraphicFactory;
class MFRenderInstruction;
class MFRenderTheme;
class MFSymbol;
class MFThemeBitmapCache;
class MFXmlRenderTheme;
class MFXmlRenderThemeStyleLayer;
class MFXmlRenderThemeStyleMenu;
class QXmlStreamReader;

/// Reads a render theme document in one forward pass and builds its MFRenderTheme: the root
/// goes to MFRenderThemeBuilder, every "rule" to MFRuleBuilder with the stack of open rules,
/// every instruction to its own constructor, the style elements to the style-menu reader;
/// at the end tag of "stylemenu" the source's menu callback chooses the categories that
/// filter the rules and instructions read after it.
///
/// Nothing stops the parse: misplaced and unknown elements and bad attributes are logged as
/// warnings (each cause once per theme, MFXmlUtils::WarningLog) and reading goes on; every
/// number is read through the table of accepted ranges (MFThemeNumbers), and an instruction
/// with a number whose row leaves it out is added to no rule (its level stays taken); a
/// document that is not well-formed gives the theme read up to the error. Themes come from outside, so the
/// handler bounds them: the document is read through XmlBoundedDevice, which ends it past
/// MFExternalRenderTheme::MAX_THEME_BYTES, at a tag longer than its tag ceiling or at a tag of more than
/// MAX_TAG_ATTRIBUTES attributes (the XML reader's work on a tag grows with the square of its
/// attributes), with one warning; elements nested deeper than MAX_DEPTH, and rules or
/// instructions beyond MAX_RULES and MAX_INSTRUCTIONS, are skipped with everything inside them
/// and one warning each per theme; instructions with no open rule and rules before
/// "rendertheme" have nothing to attach to and are left out.
///
/// The instructions of one theme take their images from one MFThemeBitmapCache, which shares
/// them and bounds their bytes.
///
/// A handler lives for one getRenderTheme on the calling thread; the only state shared with
/// other parses are the rule builder's matcher caches and the text keys, each under its mutex.
class MFRenderThemeHandler
{
public:
    /// Deepest nesting of elements read; "rendertheme" is at depth 1.
    static constexpr int MAX_DEPTH = 64;
    /// Rules read per theme, filtered ones included.
    static constexpr int MAX_RULES = 65536;
    /// Render instructions (hill shading included) read per theme, filtered ones included.
    static constexpr int MAX_INSTRUCTIONS = 65536;
    /// Attributes of one tag read at most; no element of a theme has a quarter as many.
    static constexpr int MAX_TAG_ATTRIBUTES = 64;

    /// Whether the theme file reads to its end as getRenderTheme reads it: well-formed up to
    /// its last byte (a file without its closing tags counts), within the ceilings of the
    /// bounded device, with no external entity in an attribute and within the reader's entity
    /// expansion limit. Reads the XML only (no theme is built, no image decoded); false, with
    /// the reason in error, for a file that does not open or whose reading stops early.
    static bool readsToEnd(const QString &path, QString *error);

    /// The theme of the source's document, complete; null, with "missing element: rules",
    /// when the document holds no "rendertheme". The device is closed afterwards.
    static QSharedPointer<MFRenderTheme> getRenderTheme(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                                        const QSharedPointer<MFDisplayModel> &displayModel,
                                                        const QSharedPointer<MFXmlRenderTheme> &xmlRenderTheme);

private:
    /// The kinds of elements the placement check knows.
    enum ElementKind {
        KIND_THEME = 0,
        KIND_RENDER_INSTRUCTION = 1,
        KIND_RULE = 2,
        KIND_STYLE = 3
    };

    MFRenderThemeHandler(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                         const QSharedPointer<MFDisplayModel> &displayModel, const QString &relativePathPrefix,
                         const QSharedPointer<MFXmlRenderTheme> &xmlRenderTheme, QXmlStreamReader *pullParser,
                         const QString &sourceName);

    void processRenderTheme();
    void startElement();
    void endElement();
    void endDocument();
    void checkState(const QString &elementName, int element);
    /// "unexpected element: <name>", once per name and theme.
    void warnUnexpected(const QString &elementName);
    bool isVisible(const QSharedPointer<MFRule> &rule) const;
    bool isVisible(const QSharedPointer<MFRenderInstruction> &renderInstruction) const;
    bool isVisibleCategory(const QString &category) const;

    void startRule();
    void startHillshading();
    /// Makes the instruction of the element at hand and hands it to the open rule.
    void startRenderInstruction();
    /// Whether one more rule (or instruction) fits the theme's budget; false, skipping the
    /// element with everything inside it, when it does not.
    bool takeBudget(int &count, int limit, const char *what);
    /// Reads past the end tag of the element at hand, whose kind the placement check has just
    /// pushed; the element stack is left as it was before its start tag.
    void skipCheckedElement();

    QSet<QString> categories;
    QSharedPointer<MFRule> currentRule;
    QSharedPointer<MFDisplayModel> displayModel;
    QVector<int> elementStack;
    QSharedPointer<MFGraphicFactory> graphicFactory;
    int level = 0;
    QXmlStreamReader *pullParser;
    QString qName;
    QString relativePathPrefix;
    QSharedPointer<MFRenderTheme> renderTheme;
    MFRuleStack ruleStack;
    QHash<QString, QSharedPointer<MFSymbol>> symbols;
    QSharedPointer<MFXmlRenderTheme> xmlRenderTheme;
    /// The images of the theme's instructions, shared within one budget.
    QSharedPointer<MFThemeBitmapCache> bitmapCache;
    /// Builds the style menu; its menu and current layer are the menu and layer read last.
    MFXmlRenderThemeStyleMenuReader styleMenuReader;

    /// The theme file for the warnings of the bounds.
    QString sourceName;
    /// Elements open now, skipped ones not counted.
    int depth = 0;
    int ruleCount = 0;
    int instructionCount = 0;
    bool depthWarned = false;
    bool budgetWarned = false;
};
