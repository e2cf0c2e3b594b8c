#include "mapsforge/theme/mfrulebuilder.h"

#include <QMutex>
#include <QMutexLocker>
#include <QXmlStreamReader>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/theme/mfanymatcher.h"
#include "mapsforge/theme/mfclosedwaymatcher.h"
#include "mapsforge/theme/mfelementnodematcher.h"
#include "mapsforge/theme/mfelementwaymatcher.h"
#include "mapsforge/theme/mfkeymatcher.h"
#include "mapsforge/theme/mflinearwaymatcher.h"
#include "mapsforge/theme/mfnegativematcher.h"
#include "mapsforge/theme/mfnegativerule.h"
#include "mapsforge/theme/mfnonematcher.h"
#include "mapsforge/theme/mfpositiverule.h"
#include "mapsforge/theme/mfruleoptimizer.h"
#include "mapsforge/theme/mfthemenumbers.h"
#include "mapsforge/theme/mfvaluematcher.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

const QLatin1String CAT_ATTRIBUTE("cat");
const QLatin1String CLOSED("closed");
const QLatin1String E("e");
const QLatin1String K("k");
const QLatin1String V("v");
const QLatin1String ZOOM_MAX_ATTRIBUTE("zoom-max");
const QLatin1String ZOOM_MIN_ATTRIBUTE("zoom-min");
const QLatin1String ANY_VALUE("any");
const QLatin1String NEGATION("~");
const QLatin1String WILDCARD("*");
const QLatin1Char SEPARATOR('|');
const int UNKNOWN_CODE = 3;

// The index of the value among the three words of an attribute, 3 for any other text.
int codeOfWord(QStringView value, QLatin1String word0, QLatin1String word1, QLatin1String word2)
{
    if (value == word0)
        return 0;
    if (value == word1)
        return 1;
    return value == word2 ? 2 : UNKNOWN_CODE;
}

// The matcher shared for the list in the cache, made by create and stored when the cache has
// none; the any matcher for a list that starts with "*", without touching the cache.
template<typename Create>
QSharedPointer<MFAttributeMatcher> sharedMatcher(MFRule::MatcherCache &cache, QMutex &mutex, const QStringList &list,
                                                 Create create)
{
    if (!list.isEmpty() && list.first() == WILDCARD)
        return MFAnyMatcher::getInstance();
    QMutexLocker locker(&mutex);
    QSharedPointer<MFAttributeMatcher> &matcher = cache[list];
    if (!matcher)
        matcher = create(list);
    return matcher;
}

} // namespace

MFRuleBuilder::MFRuleBuilder(const QString &elementName, const QXmlStreamReader &reader, const MFRuleStack &ruleStack)
    : elementName(elementName)
    , ruleStack(ruleStack)
{
    readAttributes(reader.attributes());
}

void MFRuleBuilder::readAttributes(const QXmlStreamAttributes &attributes)
{
    for (int index = 0; index < attributes.size(); ++index) {
        const QXmlStreamAttribute &attribute = attributes.at(index);
        const QStringRef name = attribute.name();
        const QString value = attribute.value().toString();
        if (name == E)
            element = MFElementType(codeOfWord(value, ANY_VALUE, QLatin1String("node"), QLatin1String("way")));
        else if (name == K)
            keys = value;
        else if (name == V)
            values = value;
        else if (name == CAT_ATTRIBUTE)
            category = value;
        else if (name == CLOSED)
            closed = MFClosedType(codeOfWord(value, ANY_VALUE, QLatin1String("no"), QLatin1String("yes")));
        else if (name == ZOOM_MIN_ATTRIBUTE)
            zoomMin = quint8(MFThemeNumbers::read(elementName, name, value));
        else if (name == ZOOM_MAX_ATTRIBUTE)
            zoomMax = quint8(MFThemeNumbers::read(elementName, name, value));
        else
            MFXmlUtils::logUnknownAttribute(elementName, attribute.qualifiedName().toString(), value, index);
    }
    validate();

    keyList = keys.split(SEPARATOR);
    valueList = values.split(SEPARATOR);

    elementMatcher = MFRuleOptimizer::optimizeElementMatcher(getElementMatcher(element), ruleStack);
    closedMatcher = MFRuleOptimizer::optimizeClosedMatcher(getClosedMatcher(closed), ruleStack);
}

void MFRuleBuilder::validate() const
{
    // The check asks for a value only to see whether the attribute was given.
    const QString given;
    const auto valueIf = [&given](bool isGiven) { return isGiven ? &given : nullptr; };
    if (!MFXmlUtils::checkMandatoryAttribute(elementName, E, valueIf(element.has_value()))
        || !MFXmlUtils::checkMandatoryAttribute(elementName, K, valueIf(!keys.isNull()))
        || !MFXmlUtils::checkMandatoryAttribute(elementName, V, valueIf(!values.isNull())))
        return;
    if (zoomMin > zoomMax) {
        qCWarning(lcMapsforge).nospace().noquote()
            << "'" << ZOOM_MIN_ATTRIBUTE << "' > '" << ZOOM_MAX_ATTRIBUTE << "': " << zoomMin << " " << zoomMax;
    }
}

QSharedPointer<MFElementMatcher> MFRuleBuilder::getElementMatcher(std::optional<MFElementType> element)
{
    if (!element)
        return MFNoneMatcher::getInstance();
    switch (*element) {
    case MFElementType::ANY:
        return MFAnyMatcher::getInstance();
    case MFElementType::NODE:
        return MFElementNodeMatcher::getInstance();
    case MFElementType::WAY:
        return MFElementWayMatcher::getInstance();
    }
    qCWarning(lcMapsforge).nospace() << "unknown element value: " << int(*element);
    return MFNoneMatcher::getInstance();
}

QSharedPointer<MFClosedMatcher> MFRuleBuilder::getClosedMatcher(MFClosedType closed)
{
    switch (closed) {
    case MFClosedType::ANY:
        return MFAnyMatcher::getInstance();
    case MFClosedType::NO:
        return MFLinearWayMatcher::getInstance();
    case MFClosedType::YES:
        return MFClosedWayMatcher::getInstance();
    }
    qCWarning(lcMapsforge).nospace() << "unknown closed value: " << int(closed);
    return MFNoneMatcher::getInstance();
}

QSharedPointer<MFAttributeMatcher> MFRuleBuilder::getKeyMatcher(const QStringList &keyList)
{
    return sharedMatcher(MFRule::keyMatcherCache(), MFRule::matcherCacheMutex(), keyList,
                         [](const QStringList &list) { return QSharedPointer<MFKeyMatcher>::create(list); });
}

QSharedPointer<MFAttributeMatcher> MFRuleBuilder::getValueMatcher(const QStringList &valueList)
{
    return sharedMatcher(MFRule::valueMatcherCache(), MFRule::matcherCacheMutex(), valueList,
                         [](const QStringList &list) { return QSharedPointer<MFValueMatcher>::create(list); });
}

QSharedPointer<MFRule> MFRuleBuilder::build()
{
    if (valueList.removeAll(NEGATION) > 0) {
        const auto negativeMatcher = QSharedPointer<MFNegativeMatcher>::create(keyList, valueList);
        return QSharedPointer<MFNegativeRule>::create(*this, negativeMatcher);
    }
    const auto keyMatcher = MFRuleOptimizer::optimizeAttributeMatcher(getKeyMatcher(keyList), ruleStack);
    const auto valueMatcher = MFRuleOptimizer::optimizeAttributeMatcher(getValueMatcher(valueList), ruleStack);
    return QSharedPointer<MFPositiveRule>::create(*this, keyMatcher, valueMatcher);
}
