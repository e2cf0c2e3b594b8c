#include <QTest>

#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/theme/mfanymatcher.h"
#include "mapsforge/theme/mfnonematcher.h"
#include "mapsforge/theme/mfruleoptimizer.h"
#include "mapsforge/theme/ruledescription.h"
#include "mapsforge/theme/ruletestsupport.h"

namespace {

// An attribute matcher of a kind the builder never makes.
class StrangeMatcher : public MFAttributeMatcher
{
public:
    StrangeMatcher() { kind = 42; }
    bool isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &) const override { return false; }
    bool matches(const QVector<MFTag> &) const override { return true; }
};

// The rule at the end of the first chain of first sub-rules.
QSharedPointer<MFRule> innermost(const QSharedPointer<MFRule> &rule)
{
    return rule->getSubRules().isEmpty() ? rule : innermost(rule->getSubRules().first());
}

} // namespace

// The rule optimiser: which tests of a nested rule the enclosing rules make unnecessary, and
// which nested rules can never apply.
class TestMFRuleOptimizer : public QObject
{
    Q_OBJECT

private slots:
    // Each row nests rules (outermost first, one "rule" element each) and looks at the
    // matchers of the innermost one.
    void nested_data()
    {
        QTest::addColumn<QStringList>("enclosing");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("elementKind");
        QTest::addColumn<int>("closedKind");
        QTest::addColumn<QString>("tagTest");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        QTest::newRow("way in way") << QStringList{R"(e="way" k="*" v="*")"} << R"(e="way" k="*" v="*")" << 1 << 1
                                    << "k *, v *" << none;
        QTest::newRow("way in node") << QStringList{R"(e="node" k="*" v="*")"} << R"(e="way" k="*" v="*")" << 6 << 1
                                     << "k *, v *" << QStringList{"unreachable rule (e)"};
        QTest::newRow("way in any") << QStringList{R"(e="any" k="*" v="*")"} << R"(e="way" k="*" v="*")" << 6 << 1
                                    << "k *, v *" << none;
        QTest::newRow("any in way") << QStringList{R"(e="way" k="*" v="*")"} << R"(e="any" k="*" v="*")" << 1 << 1
                                    << "k *, v *" << none;
        QTest::newRow("closed no in closed yes")
            << QStringList{R"(e="way" closed="yes" k="*" v="*")"} << R"(e="way" closed="no" k="*" v="*")" << 1 << 5
            << "k *, v *" << QStringList{"unreachable rule (closed)"};
        QTest::newRow("closed yes in closed yes")
            << QStringList{R"(e="way" closed="yes" k="*" v="*")"} << R"(e="way" closed="yes" k="*" v="*")" << 1 << 1
            << "k *, v *" << none;
        QTest::newRow("closed any in closed yes")
            << QStringList{R"(e="way" closed="yes" k="*" v="*")"} << R"(e="any" closed="any" k="*" v="*")" << 1 << 1
            << "k *, v *" << none;
        QTest::newRow("same key list") << QStringList{R"(e="way" k="landuse" v="*")"}
                                       << R"(e="way" k="landuse" v="forest")" << 1 << 1 << R"(k *, v ["forest"])"
                                       << none;
        QTest::newRow("one key of the enclosing list")
            << QStringList{R"(e="way" k="highway|railway" v="*")"} << R"(e="way" k="railway" v="rail")" << 1 << 1
            << R"(k *, v ["rail"])" << none;
        QTest::newRow("key outside the enclosing list")
            << QStringList{R"(e="way" k="highway" v="*")"} << R"(e="way" k="railway" v="rail")" << 1 << 1
            << R"(k ["railway"], v ["rail"])" << none;
        QTest::newRow("value list under value *")
            << QStringList{R"(e="way" k="landuse" v="*")"} << R"(e="way" k="natural" v="wood")" << 1 << 1
            << R"(k ["natural"], v ["wood"])" << none;
        QTest::newRow("value subsumed") << QStringList{R"(e="way" k="highway" v="primary|secondary")"}
                                        << R"(e="way" k="highway" v="primary")" << 1 << 1 << "k *, v *" << none;
        QTest::newRow("value not subsumed")
            << QStringList{R"(e="way" k="highway" v="primary")"} << R"(e="way" k="highway" v="tertiary")" << 1 << 1
            << R"(k *, v ["tertiary"])" << none;
        QTest::newRow("positive under negative")
            << QStringList{R"(e="way" k="access" v="~|no")"} << R"(e="way" k="access" v="private")" << 1 << 1
            << R"(k ["access"], v ["private"])" << none;
        QTest::newRow("negative is never optimised")
            << QStringList{R"(e="way" k="area" v="*")"} << R"(e="way" k="area" v="~|no")" << 1 << 1
            << R"(negative ["area"] ["no"])" << none;
        QTest::newRow("way in any in node, one warning")
            << QStringList{R"(e="node" k="*" v="*")", R"(e="any" k="*" v="*")"} << R"(e="way" k="*" v="*")" << 6 << 1
            << "k *, v *" << QStringList{"unreachable rule (e)"};
        QTest::newRow("the outermost enclosing rule decides")
            << QStringList{R"(e="way" k="highway" v="*")", R"(e="way" k="highway" v="*")"}
            << R"(e="way" k="highway" v="*")" << 1 << 1 << "k *, v *" << none;
        QTest::newRow("typo in typo") << QStringList{R"(e="wya" k="*" v="*")"} << R"(e="nod" k="*" v="*")" << 11 << 1
                                      << "k *, v *"
                                      << QStringList{"unknown element value: 3", "unknown element value: 3"};
        QTest::newRow("rule in a typo") << QStringList{R"(e="wya" k="*" v="*")"} << R"(e="way" k="*" v="*")" << 1 << 1
                                        << "k *, v *" << QStringList{"unknown element value: 3"};
    }
    void nested()
    {
        QFETCH(QStringList, enclosing);
        QFETCH(QString, rule);
        QFETCH(int, elementKind);
        QFETCH(int, closedKind);
        QFETCH(QString, tagTest);
        QFETCH(QStringList, warnings);
        QString document = QStringLiteral("<rule %1/>").arg(rule);
        for (auto outer = enclosing.crbegin(); outer != enclosing.crend(); ++outer)
            document = QStringLiteral("<rule %1>%2</rule>").arg(*outer, document);
        MapsforgeWarnings recorder;
        const RuleTreeReader theme(document);
        QCOMPARE(recorder.take(), warnings);
        const auto nestedRule = innermost(theme.rules.first());
        QCOMPARE(nestedRule->getElementMatcher()->getKind(), elementKind);
        QCOMPARE(nestedRule->getClosedMatcher()->getKind(), closedKind);
        QCOMPARE(describeTagTest(nestedRule), tagTest);
    }

    void topLevelKeepsItsMatchers()
    {
        MapsforgeWarnings recorder;
        const auto rule = ruleFromAttributes(QStringLiteral(R"(e="way" closed="yes" k="highway" v="primary")"));
        QCOMPARE(recorder.take(), QStringList());
        QCOMPARE(rule->getElementMatcher()->getKind(), 6);
        QCOMPARE(rule->getClosedMatcher()->getKind(), 8);
        QCOMPARE(describeTagTest(rule), QStringLiteral(R"(k ["highway"], v ["primary"])"));
    }

    void wayInNodeNeverApplies()
    {
        MapsforgeWarnings recorder;
        const RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="node" k="*" v="*">
              <instruction name="node"/>
              <rule e="way" k="*" v="*"><instruction name="way"/></rule>
            </rule>
          </rendertheme>)"));
        QCOMPARE(recorder.take(), QStringList{"unreachable rule (e)"});
        QCOMPARE(namesForNode(theme.rules, QStringLiteral("a=b"), 15), QStringList{"node node"});
        QCOMPARE(namesForWay(theme.rules, QStringLiteral("a=b"), 15, false), QStringList());
    }

    void matchersLeftAlone()
    {
        const MFRuleStack stack{ruleFromAttributes(QStringLiteral(R"(e="way" closed="yes" k="a" v="b")"))};
        const QSharedPointer<MFElementMatcher> none = MFNoneMatcher::getInstance();
        QCOMPARE(MFRuleOptimizer::optimizeElementMatcher(none, stack).data(), none.data());
        const QSharedPointer<MFClosedMatcher> noneClosed = MFNoneMatcher::getInstance();
        QCOMPARE(MFRuleOptimizer::optimizeClosedMatcher(noneClosed, stack).data(), noneClosed.data());
        const QSharedPointer<MFAttributeMatcher> any = MFAnyMatcher::getInstance();
        QCOMPARE(MFRuleOptimizer::optimizeAttributeMatcher(any, stack).data(), any.data());

        MapsforgeWarnings recorder;
        const QSharedPointer<MFAttributeMatcher> strange = QSharedPointer<StrangeMatcher>::create();
        QCOMPARE(MFRuleOptimizer::optimizeAttributeMatcher(strange, stack).data(), strange.data());
        QCOMPARE(recorder.take(), QStringList{"unknown AttributeMatcher: 42"});
    }
};

QTEST_GUILESS_MAIN(TestMFRuleOptimizer)
#include "tst_mfruleoptimizer.moc"
