#include <QTest>

#include "mapsforge/theme/mfanymatcher.h"
#include "mapsforge/theme/mfclosedwaymatcher.h"
#include "mapsforge/theme/mfelementnodematcher.h"
#include "mapsforge/theme/mfelementwaymatcher.h"
#include "mapsforge/theme/mfkeymatcher.h"
#include "mapsforge/theme/mflinearwaymatcher.h"
#include "mapsforge/theme/mfnegativematcher.h"
#include "mapsforge/theme/mfnonematcher.h"
#include "mapsforge/theme/mfvaluematcher.h"
#include "mapsforge/theme/ruletestsupport.h"

Q_DECLARE_METATYPE(QSharedPointer<MFAttributeMatcher>)

namespace {

// An attribute matcher by name: "key" and "value" with the first list, "negative" with both,
// "any" the process-wide one.
QSharedPointer<MFAttributeMatcher> attributeMatcher(const QString &kind, const QStringList &first,
                                                    const QStringList &second = QStringList())
{
    if (kind == QLatin1String("key"))
        return QSharedPointer<MFKeyMatcher>::create(first);
    if (kind == QLatin1String("value"))
        return QSharedPointer<MFValueMatcher>::create(first);
    if (kind == QLatin1String("negative"))
        return QSharedPointer<MFNegativeMatcher>::create(first, second);
    return MFAnyMatcher::getInstance();
}

QSharedPointer<MFElementMatcher> elementMatcher(const QString &name)
{
    if (name == QLatin1String("node"))
        return MFElementNodeMatcher::getInstance();
    if (name == QLatin1String("way"))
        return MFElementWayMatcher::getInstance();
    if (name == QLatin1String("none"))
        return MFNoneMatcher::getInstance();
    return MFAnyMatcher::getInstance();
}

QSharedPointer<MFClosedMatcher> closedMatcher(const QString &name)
{
    if (name == QLatin1String("closed"))
        return MFClosedWayMatcher::getInstance();
    if (name == QLatin1String("linear"))
        return MFLinearWayMatcher::getInstance();
    if (name == QLatin1String("none"))
        return MFNoneMatcher::getInstance();
    return MFAnyMatcher::getInstance();
}

} // namespace

// The matchers of theme rules: their tests on tags, element kinds and closed kinds, which of
// them subsume which, and their kind codes.
class TestMFRuleMatchers : public QObject
{
    Q_OBJECT

private slots:
    void attributeMatches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<bool>("expected");
        const QStringList none;
        QTest::newRow("key, no tags") << "key" << QStringList{"highway"} << none << "" << false;
        QTest::newRow("key, one tag") << "key" << QStringList{"highway"} << none << "highway=primary" << true;
        QTest::newRow("key, second entry") << "key" << QStringList{"railway", "highway"} << none << "highway=x" << true;
        QTest::newRow("key, only as value") << "key" << QStringList{"highway"} << none << "ref=highway" << false;
        QTest::newRow("key, case") << "key" << QStringList{"highway"} << none << "Highway=primary" << false;
        QTest::newRow("key, later tag") << "key" << QStringList{"highway"} << none << "name=A;highway=x" << true;
        QTest::newRow("key * is literal, other key") << "key" << QStringList{"*"} << none << "highway=x" << false;
        QTest::newRow("key * is literal, key *") << "key" << QStringList{"*"} << none << "*=x" << true;
        QTest::newRow("value, no tags") << "value" << QStringList{"primary"} << none << "" << false;
        QTest::newRow("value, one tag") << "value" << QStringList{"primary"} << none << "highway=primary" << true;
        QTest::newRow("value, any key") << "value" << QStringList{"primary"} << none << "ref=primary" << true;
        QTest::newRow("value, only as key") << "value" << QStringList{"primary"} << none << "primary=x" << false;
        QTest::newRow("value * is literal, other value")
            << "value" << QStringList{"*"} << none << "highway=primary" << false;
        QTest::newRow("value * is literal, value *") << "value" << QStringList{"*"} << none << "highway=*" << true;
        QTest::newRow("negative, no tags") << "negative" << QStringList{"area"} << QStringList{"no"} << "" << true;
        QTest::newRow("negative, without the key")
            << "negative" << QStringList{"area"} << QStringList{"no"} << "highway=x" << true;
        QTest::newRow("negative, with the key")
            << "negative" << QStringList{"area"} << QStringList{"no"} << "area=yes" << false;
        QTest::newRow("negative, with the key and a value")
            << "negative" << QStringList{"area"} << QStringList{"no"} << "area=no" << true;
        QTest::newRow("negative, value on another tag")
            << "negative" << QStringList{"area"} << QStringList{"no"} << "area=yes;access=no" << true;
        QTest::newRow("negative, no values") << "negative" << QStringList{"area"} << none << "area=no" << false;
        QTest::newRow("negative, * is literal")
            << "negative" << QStringList{"religion"} << QStringList{"*"} << "religion=x" << false;
        QTest::newRow("negative, value *")
            << "negative" << QStringList{"religion"} << QStringList{"*"} << "religion=x;ref=*" << true;
        QTest::newRow("any, no tags") << "any" << none << none << "" << true;
        QTest::newRow("any, one tag") << "any" << none << none << "highway=x" << true;
    }
    void attributeMatches()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, tags);
        QFETCH(bool, expected);
        QCOMPARE(attributeMatcher(kind, first, second)->matches(tagsFromText(tags)), expected);
    }

    void elementAndClosedMatches_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("matcher");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("expected");
        QTest::newRow("any, node") << "element"
                                   << "any" << 1 << true;
        QTest::newRow("any, way") << "element"
                                  << "any" << 2 << true;
        QTest::newRow("node, node") << "element"
                                    << "node" << 1 << true;
        QTest::newRow("node, way") << "element"
                                   << "node" << 2 << false;
        QTest::newRow("node, any") << "element"
                                   << "node" << 0 << false;
        QTest::newRow("way, way") << "element"
                                  << "way" << 2 << true;
        QTest::newRow("way, node") << "element"
                                   << "way" << 1 << false;
        QTest::newRow("none, node") << "element"
                                    << "none" << 1 << false;
        QTest::newRow("none, way") << "element"
                                   << "none" << 2 << false;
        QTest::newRow("any, open") << "closed"
                                   << "any" << 1 << true;
        QTest::newRow("any, closed") << "closed"
                                     << "any" << 2 << true;
        QTest::newRow("closed, closed") << "closed"
                                        << "closed" << 2 << true;
        QTest::newRow("closed, open") << "closed"
                                      << "closed" << 1 << false;
        QTest::newRow("linear, open") << "closed"
                                      << "linear" << 1 << true;
        QTest::newRow("linear, closed") << "closed"
                                        << "linear" << 2 << false;
        QTest::newRow("none, open") << "closed"
                                    << "none" << 1 << false;
        QTest::newRow("none, closed") << "closed"
                                      << "none" << 2 << false;
    }
    void elementAndClosedMatches()
    {
        QFETCH(QString, interface);
        QFETCH(QString, matcher);
        QFETCH(int, code);
        QFETCH(bool, expected);
        if (interface == QLatin1String("element"))
            QCOMPARE(elementMatcher(matcher)->matches(MFElementType(code)), expected);
        else
            QCOMPARE(closedMatcher(matcher)->matches(MFClosedType(code)), expected);
    }

    void attributeSubsumption_data()
    {
        QTest::addColumn<QSharedPointer<MFAttributeMatcher>>("matcher");
        QTest::addColumn<QSharedPointer<MFAttributeMatcher>>("other");
        QTest::addColumn<bool>("expected");
        const auto any = attributeMatcher(QStringLiteral("any"), {});
        // An empty key list accepts no tag list, so only identity can subsume it.
        const auto emptyKeys = attributeMatcher(QStringLiteral("key"), {});
        const auto highway = attributeMatcher(QStringLiteral("key"), {"highway"});
        const auto negative = attributeMatcher(QStringLiteral("negative"), {"area"}, {"no"});
        QTest::newRow("key by itself, without testing") << emptyKeys << emptyKeys << true;
        QTest::newRow("key by an equal key matcher, tested")
            << emptyKeys << attributeMatcher(QStringLiteral("key"), {}) << false;
        QTest::newRow("key by the any matcher") << highway << any << true;
        QTest::newRow("key by a wider key list")
            << highway << attributeMatcher(QStringLiteral("key"), {"railway", "highway"}) << true;
        QTest::newRow("key by a narrower key list") << attributeMatcher(QStringLiteral("key"), {"railway", "highway"})
                                                    << attributeMatcher(QStringLiteral("key"), {"waterway"}) << false;
        QTest::newRow("key by a value matcher of its text")
            << highway << attributeMatcher(QStringLiteral("value"), {"highway"}) << false;
        QTest::newRow("value by an equal value matcher")
            << attributeMatcher(QStringLiteral("value"), {"primary"})
            << attributeMatcher(QStringLiteral("value"), {"primary"}) << true;
        QTest::newRow("value by a key matcher of its text")
            << attributeMatcher(QStringLiteral("value"), {"primary"})
            << attributeMatcher(QStringLiteral("key"), {"primary"}) << false;
        QTest::newRow("value by the any matcher") << attributeMatcher(QStringLiteral("value"), {"x"}) << any << true;
        QTest::newRow("negative by itself") << negative << negative << false;
        QTest::newRow("negative by the any matcher") << negative << any << false;
        QTest::newRow("any by itself") << any << any << true;
        QTest::newRow("any by a key matcher") << any << highway << false;
        QTest::newRow("any by a negative matcher") << any << negative << false;
    }
    void attributeSubsumption()
    {
        QFETCH(QSharedPointer<MFAttributeMatcher>, matcher);
        QFETCH(QSharedPointer<MFAttributeMatcher>, other);
        QFETCH(bool, expected);
        QCOMPARE(matcher->isSubsumedBy(other), expected);
    }

    void elementAndClosedSubsumption_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("matcher");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("expected");
        QTest::newRow("node by node") << "element"
                                      << "node"
                                      << "node" << true;
        QTest::newRow("node by way") << "element"
                                     << "node"
                                     << "way" << false;
        QTest::newRow("way by node") << "element"
                                     << "way"
                                     << "node" << false;
        QTest::newRow("way by any") << "element"
                                    << "way"
                                    << "any" << true;
        QTest::newRow("any by way") << "element"
                                    << "any"
                                    << "way" << false;
        QTest::newRow("any by any") << "element"
                                    << "any"
                                    << "any" << true;
        QTest::newRow("node by none") << "element"
                                      << "node"
                                      << "none" << false;
        QTest::newRow("none by way") << "element"
                                     << "none"
                                     << "way" << true;
        QTest::newRow("closed by closed") << "closed"
                                          << "closed"
                                          << "closed" << true;
        QTest::newRow("closed by linear") << "closed"
                                          << "closed"
                                          << "linear" << false;
        QTest::newRow("linear by closed") << "closed"
                                          << "linear"
                                          << "closed" << false;
        QTest::newRow("linear by linear") << "closed"
                                          << "linear"
                                          << "linear" << true;
        QTest::newRow("closed by any") << "closed"
                                       << "closed"
                                       << "any" << true;
        QTest::newRow("any by closed") << "closed"
                                       << "any"
                                       << "closed" << false;
        QTest::newRow("any closed by any") << "closed"
                                           << "any"
                                           << "any" << true;
        QTest::newRow("none by linear") << "closed"
                                        << "none"
                                        << "linear" << true;
    }
    void elementAndClosedSubsumption()
    {
        QFETCH(QString, interface);
        QFETCH(QString, matcher);
        QFETCH(QString, other);
        QFETCH(bool, expected);
        if (interface == QLatin1String("element"))
            QCOMPARE(elementMatcher(matcher)->isSubsumedBy(elementMatcher(other)), expected);
        else
            QCOMPARE(closedMatcher(matcher)->isSubsumedBy(closedMatcher(other)), expected);
    }

    void kindCodes()
    {
        const auto any = MFAnyMatcher::getInstance();
        QCOMPARE(static_cast<MFElementMatcher &>(*any).getKind(), 1);
        QCOMPARE(static_cast<MFAttributeMatcher &>(*any).getKind(), 1);
        QCOMPARE(static_cast<MFClosedMatcher &>(*any).getKind(), 1);
        QCOMPARE(attributeMatcher(QStringLiteral("key"), {"k"})->getKind(), 2);
        QCOMPARE(attributeMatcher(QStringLiteral("value"), {"v"})->getKind(), 3);
        QCOMPARE(attributeMatcher(QStringLiteral("negative"), {"k"}, {"v"})->getKind(), 4);
        QCOMPARE(MFLinearWayMatcher::getInstance()->getKind(), 5);
        QCOMPARE(MFElementWayMatcher::getInstance()->getKind(), 6);
        QCOMPARE(MFElementNodeMatcher::getInstance()->getKind(), 7);
        QCOMPARE(MFClosedWayMatcher::getInstance()->getKind(), 8);
        QCOMPARE(elementMatcher(QStringLiteral("none"))->getKind(), closedMatcher(QStringLiteral("none"))->getKind());
    }

    void processWideMatchersAreSingle()
    {
        QCOMPARE(MFAnyMatcher::getInstance().data(), MFAnyMatcher::getInstance().data());
        QCOMPARE(MFElementNodeMatcher::getInstance().data(), MFElementNodeMatcher::getInstance().data());
        QCOMPARE(MFNoneMatcher::getInstance().data(), MFNoneMatcher::getInstance().data());
        // The interfaces of the any matcher are parts of the one object.
        const QSharedPointer<MFAttributeMatcher> asAttribute = MFAnyMatcher::getInstance();
        const QSharedPointer<MFClosedMatcher> asClosed = MFAnyMatcher::getInstance();
        QVERIFY(asAttribute->isSubsumedBy(MFAnyMatcher::getInstance()));
        QVERIFY(asClosed->isSubsumedBy(MFAnyMatcher::getInstance()));
    }
};

QTEST_GUILESS_MAIN(TestMFRuleMatchers)
#include "tst_mfrulematchers.moc"
