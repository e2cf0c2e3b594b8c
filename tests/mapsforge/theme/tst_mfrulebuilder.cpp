#include <QTest>

#include <atomic>
#include <thread>

#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/theme/mfclosedmatcher.h"
#include "mapsforge/theme/mfelementmatcher.h"
#include "mapsforge/theme/ruledescription.h"
#include "mapsforge/theme/ruletestsupport.h"

// The rule builder: attributes and their warnings, the matchers it chooses, the sharing of
// key and value matchers through the process-wide caches, and building on several threads.
class TestMFRuleBuilder : public QObject
{
    Q_OBJECT

private slots:
    void build_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("tagTest");
        QTest::addColumn<QString>("zoomRange");
        QTest::addColumn<int>("elementKind");
        QTest::addColumn<int>("closedKind");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        QTest::newRow("plain") << R"(e="way" k="highway" v="primary")"
                               << R"(k ["highway"], v ["primary"])"
                               << "0-255" << 6 << 1 << none;
        QTest::newRow("node, closed yes") << R"(e="node" closed="yes" k="a" v="b")"
                                          << R"(k ["a"], v ["b"])"
                                          << "0-255" << 7 << 8 << none;
        QTest::newRow("any, closed no") << R"(e="any" closed="no" k="a" v="b")"
                                        << R"(k ["a"], v ["b"])"
                                        << "0-255" << 1 << 5 << none;
        QTest::newRow("v ~ alone") << R"(e="way" k="access" v="~")"
                                   << R"(negative ["access"] [])"
                                   << "0-255" << 6 << 1 << none;
        QTest::newRow("v ~ twice") << R"(e="way" k="access" v="~|no|~")"
                                   << R"(negative ["access"] ["no"])"
                                   << "0-255" << 6 << 1 << none;
        QTest::newRow("negative keeps *") << R"(e="way" k="*" v="~|*")"
                                          << R"(negative ["*"] ["*"])"
                                          << "0-255" << 6 << 1 << none;
        QTest::newRow("k * first") << R"(e="way" k="*|highway" v="primary")"
                                   << R"(k *, v ["primary"])"
                                   << "0-255" << 6 << 1 << none;
        QTest::newRow("k * second") << R"(e="way" k="highway|*" v="primary")"
                                    << R"(k ["highway" "*"], v ["primary"])"
                                    << "0-255" << 6 << 1 << none;
        QTest::newRow("v *") << R"(e="way" k="highway" v="*")"
                             << R"(k ["highway"], v *)"
                             << "0-255" << 6 << 1 << none;
        QTest::newRow("two bars in a row") << R"(e="way" k="a||b" v="c")"
                                           << R"(k ["a" "" "b"], v ["c"])"
                                           << "0-255" << 6 << 1 << none;
        QTest::newRow("only zoom-min") << R"(e="way" k="*" v="*" zoom-min="5")"
                                       << "k *, v *"
                                       << "5-255" << 6 << 1 << none;
        QTest::newRow("zoom-max 300") << R"(e="way" k="*" v="*" zoom-max="300")"
                                      << "k *, v *"
                                      << "0-44" << 6 << 1 << none;
        QTest::newRow("zoom not a number") << R"(e="way" k="*" v="*" zoom-min="x" zoom-max="12")"
                                           << "k *, v *"
                                           << "0-12" << 6 << 1 << none;
        QTest::newRow("zoom-min above zoom-max") << R"(e="way" k="*" v="*" zoom-min="14" zoom-max="12")"
                                                 << "k *, v *"
                                                 << "14-12" << 6 << 1 << QStringList{"'zoom-min' > 'zoom-max': 14 12"};
        QTest::newRow("e missing first") << R"(zoom-min="14" zoom-max="12")"
                                         << R"(k [""], v [""])"
                                         << "14-12" << 11 << 1
                                         << QStringList{"missing attribute 'e' for element: rule"};
        QTest::newRow("k missing first") << R"(e="way")"
                                         << R"(k [""], v [""])"
                                         << "0-255" << 6 << 1 << QStringList{"missing attribute 'k' for element: rule"};
        QTest::newRow("v missing") << R"(e="way" k="a")"
                                   << R"(k ["a"], v [""])"
                                   << "0-255" << 6 << 1 << QStringList{"missing attribute 'v' for element: rule"};
        QTest::newRow("empty k and v are given") << R"(e="way" k="" v="")"
                                                 << R"(k [""], v [""])"
                                                 << "0-255" << 6 << 1 << none;
        QTest::newRow("unknown attribute")
            << R"(e="way" k="a" v="b" colour="red")"
            << R"(k ["a"], v ["b"])"
            << "0-255" << 6 << 1 << QStringList{"unknown attribute (3) in element 'rule': colour=red"};
        QTest::newRow("namespace prefix") << R"(xmlns:t="urn:test" t:e="node" t:k="a" t:v="b" t:zoom-min="3")"
                                          << R"(k ["a"], v ["b"])"
                                          << "3-255" << 7 << 1 << none;
        QTest::newRow("unknown element") << R"(e="nodes" k="a" v="b")"
                                         << R"(k ["a"], v ["b"])"
                                         << "0-255" << 11 << 1 << QStringList{"unknown element value: 3"};
        QTest::newRow("element case") << R"(e="Way" k="a" v="b")"
                                      << R"(k ["a"], v ["b"])"
                                      << "0-255" << 11 << 1 << QStringList{"unknown element value: 3"};
        QTest::newRow("unknown closed") << R"(e="way" closed="Yes" k="a" v="b")"
                                        << R"(k ["a"], v ["b"])"
                                        << "0-255" << 6 << 11 << QStringList{"unknown closed value: 3"};
    }
    void build()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, tagTest);
        QFETCH(QString, zoomRange);
        QFETCH(int, elementKind);
        QFETCH(int, closedKind);
        QFETCH(QStringList, warnings);
        MapsforgeWarnings recorder;
        const auto rule = ruleFromAttributes(attributes);
        QCOMPARE(recorder.take(), warnings);
        QCOMPARE(describeTagTest(rule), tagTest);
        QCOMPARE(QStringLiteral("%1-%2").arg(rule->getZoomMin()).arg(rule->getZoomMax()), zoomRange);
        QCOMPARE(rule->getElementMatcher()->getKind(), elementKind);
        QCOMPARE(rule->getClosedMatcher()->getKind(), closedKind);
    }

    void category()
    {
        QCOMPARE(ruleFromAttributes(QStringLiteral(R"(e="way" k="a" v="b" cat="shops")"))->getCategory(),
                 QStringLiteral("shops"));
        QVERIFY(ruleFromAttributes(QStringLiteral(R"(e="way" k="a" v="b")"))->getCategory().isNull());
    }

    void equalListsShareOneMatcherUntilComplete()
    {
        const RuleTreeReader theme(QStringLiteral(R"(<rendertheme>
            <rule e="way" k="landuse|leisure" v="park|forest"/>
            <rule e="node" k="landuse|leisure" v="park|forest"/>
            <rule e="node" k="leisure|landuse" v="forest|park"/>
          </rendertheme>)"));
        const auto first = theme.rules.at(0).staticCast<MFPositiveRule>();
        const auto second = theme.rules.at(1).staticCast<MFPositiveRule>();
        const auto reordered = theme.rules.at(2).staticCast<MFPositiveRule>();
        QCOMPARE(first->getKeyMatcher().data(), second->getKeyMatcher().data());
        QCOMPARE(first->getValueMatcher().data(), second->getValueMatcher().data());
        QVERIFY(first->getKeyMatcher().data() != reordered->getKeyMatcher().data());

        first->onComplete();
        const RuleTreeReader next(QStringLiteral(R"(<rule e="way" k="landuse|leisure" v="park|forest"/>)"));
        const auto fresh = next.rules.first().staticCast<MFPositiveRule>();
        QVERIFY(fresh->getKeyMatcher().data() != first->getKeyMatcher().data());
        QVERIFY(fresh->getValueMatcher().data() != first->getValueMatcher().data());
        QCOMPARE(describeTagTest(first), QStringLiteral(R"(k ["landuse" "leisure"], v ["park" "forest"])"));
    }

    // Two threads build rules from equal lists while a third keeps completing a theme, which
    // empties the caches under their feet; every rule must come out with working matchers.
    void buildingOnThreadsWhileAThemeCompletes()
    {
        const QString document = QStringLiteral(R"(<rendertheme>
            <rule e="way" k="highway|track" v="primary|secondary">
              <rule e="way" k="highway|track" v="primary" closed="no"/>
            </rule>
          </rendertheme>)");
        const auto completing = ruleFromAttributes(QStringLiteral(R"(e="any" k="x" v="y")"));
        constexpr int ROUNDS = 1000;
        std::atomic<bool> stop{false};
        QList<QSharedPointer<MFRule>> built[2];
        const auto build = [&document, &built](int thread) {
            for (int round = 0; round < ROUNDS; ++round)
                built[thread].append(RuleTreeReader(document).rules);
        };
        std::thread completer([&stop, &completing] {
            while (!stop.load())
                completing->onComplete();
        });
        std::thread first(build, 0);
        std::thread second(build, 1);
        first.join();
        second.join();
        stop.store(true);
        completer.join();

        const auto primary = tagsFromText(QStringLiteral("highway=primary"));
        const auto secondary = tagsFromText(QStringLiteral("track=secondary"));
        const auto other = tagsFromText(QStringLiteral("railway=primary"));
        for (const auto &rules : built) {
            QCOMPARE(rules.size(), ROUNDS);
            for (const auto &rule : rules) {
                QVERIFY(rule->acceptsWay(primary, 14, MFClosedType::NO));
                QVERIFY(rule->acceptsWay(secondary, 14, MFClosedType::YES));
                QVERIFY(!rule->acceptsWay(other, 14, MFClosedType::NO));
                const auto &nested = rule->getSubRules().first();
                QVERIFY(nested->acceptsWay(primary, 14, MFClosedType::NO));
                QVERIFY(!nested->acceptsWay(primary, 14, MFClosedType::YES));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestMFRuleBuilder)
#include "tst_mfrulebuilder.moc"
