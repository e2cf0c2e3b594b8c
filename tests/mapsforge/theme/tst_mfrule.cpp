#include <QTest>

#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/theme/mfrulevisitor.h"
#include "mapsforge/theme/ruletestsupport.h"

namespace {

// Writes the zoom ranges of the rules it visits, in visiting order.
class ZoomRangeVisitor : public MFRuleVisitor
{
public:
    QStringList visited;

    void apply(MFRule &rule) override
    {
        visited.append(QStringLiteral("%1-%2").arg(rule.getZoomMin()).arg(rule.getZoomMax()));
        MFRuleVisitor::apply(rule);
    }
};

} // namespace

// Rules: their tests on zoom level, element kind, closedness and tags, and the walk that hands
// matched elements to the instructions, scales and destroys them, and empties the matcher
// caches when a theme is complete.
class TestMFRule : public QObject
{
    Q_OBJECT

private slots:
    void accepts_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<bool>("expected");
        const QString any = QStringLiteral(R"(e="any" k="*" v="*")");
        const QString at14 = QStringLiteral(R"(e="any" k="*" v="*" zoom-min="14" zoom-max="14")");
        QTest::newRow("equal bounds, at them") << at14 << "node" << 14 << "" << true;
        QTest::newRow("equal bounds, below") << at14 << "node" << 13 << "" << false;
        QTest::newRow("equal bounds, above") << at14 << "open" << 15 << "" << false;
        const QString inverted = QStringLiteral(R"(e="any" k="*" v="*" zoom-min="15" zoom-max="14")");
        QTest::newRow("inverted bounds, at the lower") << inverted << "node" << 14 << "" << false;
        QTest::newRow("inverted bounds, at the upper") << inverted << "closed" << 15 << "" << false;
        QTest::newRow("no bounds, zoom 0") << any << "node" << 0 << "" << true;
        QTest::newRow("no bounds, zoom 255") << any << "closed" << 255 << "" << true;
        const QString node = QStringLiteral(R"(e="node" k="*" v="*")");
        QTest::newRow("node rule, node") << node << "node" << 14 << "" << true;
        QTest::newRow("node rule, way") << node << "open" << 14 << "" << false;
        const QString way = QStringLiteral(R"(e="way" k="*" v="*")");
        QTest::newRow("way rule, node") << way << "node" << 14 << "" << false;
        QTest::newRow("way rule, open way") << way << "open" << 14 << "" << true;
        QTest::newRow("way rule, closed way") << way << "closed" << 14 << "" << true;
        const QString closedYes = QStringLiteral(R"(e="any" k="*" v="*" closed="yes")");
        QTest::newRow("closed yes, closed way") << closedYes << "closed" << 14 << "" << true;
        QTest::newRow("closed yes, open way") << closedYes << "open" << 14 << "" << false;
        QTest::newRow("closed yes, node") << closedYes << "node" << 14 << "" << true;
        const QString closedNo = QStringLiteral(R"(e="way" k="*" v="*" closed="no")");
        QTest::newRow("closed no, open way") << closedNo << "open" << 14 << "" << true;
        QTest::newRow("closed no, closed way") << closedNo << "closed" << 14 << "" << false;
        const QString primary = QStringLiteral(R"(e="way" k="highway" v="primary")");
        QTest::newRow("key and value on one tag") << primary << "open" << 14 << "highway=primary" << true;
        QTest::newRow("key and value on any tags")
            << primary << "open" << 14 << "highway=secondary;ref=primary" << true;
        QTest::newRow("key without the value") << primary << "open" << 14 << "highway=secondary" << false;
        QTest::newRow("value without the key") << primary << "open" << 14 << "ref=primary" << false;
        QTest::newRow("positive rule, no tags") << primary << "open" << 14 << "" << false;
        QTest::newRow("any keys and values, no tags") << way << "open" << 14 << "" << true;
        const QString access = QStringLiteral(R"(e="way" k="access" v="~|no")");
        QTest::newRow("access ~ no, without access") << access << "open" << 14 << "highway=track" << true;
        QTest::newRow("access ~ no, access yes") << access << "open" << 14 << "access=yes" << false;
        QTest::newRow("access ~ no, access no") << access << "open" << 14 << "access=no" << true;
        QTest::newRow("access ~ no, no on another tag")
            << access << "open" << 14 << "access=yes;motor_vehicle=no" << true;
        QTest::newRow("negative rule, no tags") << access << "open" << 14 << "" << true;
        const QString religion = QStringLiteral(R"(e="node" k="denomination|religion" v="~|*")");
        QTest::newRow("religion ~ *, neither key") << religion << "node" << 14 << "amenity=place_of_worship" << true;
        QTest::newRow("religion ~ *, religion") << religion << "node" << 14 << "religion=christian" << false;
        QTest::newRow("religion ~ *, denomination") << religion << "node" << 14 << "denomination=x" << false;
        QTest::newRow("religion ~ *, a literal * value")
            << religion << "node" << 14 << "religion=christian;note=*" << true;
        const QString area = QStringLiteral(R"(e="way" k="area" v="~|no|false")");
        QTest::newRow("area ~ no false, without area") << area << "closed" << 14 << "building=yes" << true;
        QTest::newRow("area ~ no false, area yes") << area << "closed" << 14 << "area=yes" << false;
        QTest::newRow("area ~ no false, area no") << area << "closed" << 14 << "area=no" << true;
        QTest::newRow("area ~ no false, area false") << area << "closed" << 14 << "area=false" << true;
        const QString typo = QStringLiteral(R"(e="nodes" k="*" v="*")");
        QTest::newRow("unknown element, node") << typo << "node" << 14 << "" << false;
        QTest::newRow("unknown element, way") << typo << "open" << 14 << "" << false;
        const QString noElement = QStringLiteral(R"(k="*" v="*")");
        QTest::newRow("no element, node") << noElement << "node" << 14 << "" << false;
        QTest::newRow("no element, way") << noElement << "closed" << 14 << "" << false;
        const QString closedTypo = QStringLiteral(R"(e="way" k="*" v="*" closed="maybe")");
        QTest::newRow("unknown closed, open way") << closedTypo << "open" << 14 << "" << false;
        QTest::newRow("unknown closed, closed way") << closedTypo << "closed" << 14 << "" << false;
    }
    void accepts()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, element);
        QFETCH(int, zoomLevel);
        QFETCH(QString, tags);
        QFETCH(bool, expected);
        const MapsforgeWarnings warnings;
        const auto rule = ruleFromAttributes(attributes);
        if (element == QLatin1String("node"))
            QCOMPARE(rule->acceptsNode(tagsFromText(tags), zoomLevel), expected);
        else
            QCOMPARE(rule->acceptsWay(tagsFromText(tags), zoomLevel,
                                      element == QLatin1String("closed") ? MFClosedType::YES : MFClosedType::NO),
                     expected);
    }

    void walkOrder()
    {
        const RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="way" k="highway" v="*">
              <instruction name="outer1"/>
              <rule e="any" k="*" v="primary">
                <instruction name="primary"/>
                <rule e="any" k="ref" v="*"><instruction name="ref"/></rule>
              </rule>
              <instruction name="outer2"/>
              <rule e="any" k="*" v="secondary"><instruction name="secondary"/></rule>
            </rule>
            <rule e="any" k="*" v="*"><instruction name="everything"/></rule>
            <rule e="node" k="amenity" v="cafe"><instruction name="cafe"/></rule>
          </rendertheme>)"));
        // Outer instructions first (all of them, then the sub-rules), earlier top-level rules
        // before later ones.
        QCOMPARE(namesForWay(theme.rules, QStringLiteral("highway=primary;ref=A1"), 14, false),
                 QStringList({"way outer1", "way outer2", "way primary", "way ref", "way everything"}));
        QCOMPARE(namesForWay(theme.rules, QStringLiteral("highway=secondary"), 14, true),
                 QStringList({"way outer1", "way outer2", "way secondary", "way everything"}));
        QCOMPARE(namesForNode(theme.rules, QStringLiteral("amenity=cafe;highway=primary"), 14),
                 QStringList({"node everything", "node cafe"}));
        QCOMPARE(namesForNode(theme.rules, QString(), 14), QStringList({"node everything"}));
    }

    void failingRuleHidesItsSubtree()
    {
        const RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="any" k="*" v="*" zoom-min="14">
              <instruction name="from14"/>
              <rule e="any" k="*" v="*" zoom-min="0"><instruction name="nested"/></rule>
            </rule>
          </rendertheme>)"));
        QCOMPARE(namesForNode(theme.rules, QStringLiteral("a=b"), 13), QStringList());
        QCOMPARE(namesForWay(theme.rules, QStringLiteral("a=b"), 13, false), QStringList());
        QCOMPARE(namesForNode(theme.rules, QStringLiteral("a=b"), 14), QStringList({"node from14", "node nested"}));
    }

    void typoNeverApplies()
    {
        MapsforgeWarnings warnings;
        const RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="wya" k="*" v="*">
              <instruction name="typo"/>
              <rule e="way" k="*" v="*"><instruction name="nested"/></rule>
            </rule>
            <rule e="way" k="*" v="*" closed="yse"><instruction name="closedTypo"/></rule>
            <rule e="way" k="*" v="*"><instruction name="good"/></rule>
          </rendertheme>)"));
        QCOMPARE(warnings.take(), QStringList({"unknown element value: 3", "unknown closed value: 3"}));
        QCOMPARE(namesForWay(theme.rules, QStringLiteral("a=b"), 14, true), QStringList({"way good"}));
        QCOMPARE(namesForNode(theme.rules, QStringLiteral("a=b"), 14), QStringList());
    }

    void scalingAndDestroyVisitInstructionsFirst()
    {
        RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="any" k="*" v="*" zoom-min="20">
              <rule e="any" k="*" v="*"><instruction name="inner"/></rule>
              <instruction name="a"/>
              <instruction name="b"/>
              <rule e="any" k="*" v="*"><instruction name="inner2"/></rule>
            </rule>
          </rendertheme>)"));
        // Scaling reaches the sub-rules whatever their zoom ranges (the theme chooses the
        // top-level rules).
        theme.rules.first()->scaleStrokeWidth(1.5f, 13);
        theme.rules.first()->scaleTextSize(2.0f, 13);
        theme.rules.first()->destroy();
        QCOMPARE(theme.log,
                 QStringList({"stroke a 1.5 13", "stroke b 1.5 13", "stroke inner 1.5 13", "stroke inner2 1.5 13",
                              "text a 2 13", "text b 2 13", "text inner 2 13", "text inner2 2 13", "destroy a",
                              "destroy b", "destroy inner", "destroy inner2"}));
    }

    void visitorWalksDepthFirst()
    {
        const RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="any" k="*" v="*" zoom-min="1">
              <rule e="any" k="*" v="*" zoom-min="2"><rule e="any" k="*" v="*" zoom-min="3"/></rule>
              <rule e="any" k="*" v="*" zoom-min="4"/>
            </rule>
          </rendertheme>)"));
        ZoomRangeVisitor visitor;
        theme.rules.first()->apply(visitor);
        QCOMPARE(visitor.visited, QStringList({"1-255", "2-255", "3-255", "4-255"}));
    }

    void cachesAreEmptyAfterAParse()
    {
        const QString document = QStringLiteral(R"(<rendertheme>
            <rule e="way" k="highway" v="primary|secondary">
              <rule e="way" k="ref" v="*"/>
            </rule>
            <rule e="node" k="amenity" v="cafe"/>
          </rendertheme>)");
        {
            const RuleTreeReader parsing(document);
            QVERIFY(MFRule::keyMatcherCacheSize() >= 3);
            QVERIFY(MFRule::valueMatcherCacheSize() >= 2);
        }
        const RuleTreeReader parsed(document, true);
        QCOMPARE(MFRule::keyMatcherCacheSize(), 0);
        QCOMPARE(MFRule::valueMatcherCacheSize(), 0);
        // The rules keep their matchers.
        QVERIFY(
            parsed.rules.first()->acceptsWay(tagsFromText(QStringLiteral("highway=secondary")), 14, MFClosedType::NO));
    }
};

QTEST_GUILESS_MAIN(TestMFRule)
#include "tst_mfrule.moc"
