#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include "mapsforge/theme/mfclosedtype.h"
#include "mapsforge/theme/mfelementtype.h"
#include "mapsforge/theme/mfrule.h"

class MFAttributeMatcher;
class MFClosedMatcher;
class MFElementMatcher;
class QXmlStreamAttributes;
class QXmlStreamReader;

/// Makes the MFRule of one "rule" element: reads its attributes ("e", "k", "v", "cat",
/// "closed", "zoom-min", "zoom-max", by local name), chooses the matchers, lets
/// MFRuleOptimizer drop the tests the enclosing rules already made, and builds a positive
/// rule, or a negative one when "v" holds "~".
///
/// Nothing stops the parse: an unknown attribute, a missing "e", "k" or "v" (the first one
/// missing), zoom-min above zoom-max, and an "e" or "closed" outside the known words are
/// logged as warnings and the rule is built all the same. A rule without a known element kind
/// or closed kind gets the none matcher and never applies.
///
/// Key and value matchers come from the process-wide caches of MFRule, so the rules of one
/// theme with equal lists share one matcher; the caches' mutex is held for one look-up with
/// its insertion. A builder lives for one start tag on the parsing thread.
class MFRuleBuilder
{
public:
    /// Reads the attributes at once. The reader stands on the start of the element; the rule
    /// stack (enclosing rules, outermost first) must outlive the builder.
    MFRuleBuilder(const QString &elementName, const QXmlStreamReader &reader, const MFRuleStack &ruleStack);

    MFRuleBuilder(const MFRuleBuilder &) = delete;
    MFRuleBuilder &operator=(const MFRuleBuilder &) = delete;

    /// The new rule; called once per builder.
    QSharedPointer<MFRule> build();

private:
    friend class MFRule;

    void readAttributes(const QXmlStreamAttributes &attributes);
    void validate() const;
    static QSharedPointer<MFElementMatcher> getElementMatcher(std::optional<MFElementType> element);
    static QSharedPointer<MFClosedMatcher> getClosedMatcher(MFClosedType closed);
    static QSharedPointer<MFAttributeMatcher> getKeyMatcher(const QStringList &keyList);
    static QSharedPointer<MFAttributeMatcher> getValueMatcher(const QStringList &valueList);

    const QString elementName;
    QString category;
    QSharedPointer<MFClosedMatcher> closedMatcher;
    QSharedPointer<MFElementMatcher> elementMatcher;
    int zoomMax = 255;
    int zoomMin = 0;
    MFClosedType closed = MFClosedType::ANY;
    /// Empty while "e" is absent.
    std::optional<MFElementType> element;
    QStringList keyList;
    /// Null while "k" is absent.
    QString keys;
    const MFRuleStack &ruleStack;
    QStringList valueList;
    /// Null while "v" is absent.
    QString values;
};
