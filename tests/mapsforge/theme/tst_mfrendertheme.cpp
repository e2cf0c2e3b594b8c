#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <limits>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/render/mfhillshadingcontainer.h"
#include "mapsforge/render/mfshaperasterizer.h"
#include "mapsforge/theme/mfarea.h"
#include "mapsforge/theme/mfcaption.h"
#include "mapsforge/theme/mfcircle.h"
#include "mapsforge/theme/mfhillshading.h"
#include "mapsforge/theme/mfline.h"
#include "mapsforge/theme/mfmatchingcachekey.h"
#include "mapsforge/theme/mfpathtext.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemebuilder.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/ruletestsupport.h"

Q_DECLARE_METATYPE(QVector<MFTag>)

namespace {

// A rule that takes every element within its zoom range, counting how often it is asked.
class CountingRule : public MFRule
{
public:
    CountingRule(const MFRuleBuilder &builder, int *calls)
        : MFRule(builder)
        , m_calls(calls)
    {
    }
    bool acceptsNode(const QVector<MFTag> &, int zoomLevel) const override
    {
        ++*m_calls;
        return acceptsNodeElement(zoomLevel);
    }
    bool acceptsWay(const QVector<MFTag> &, int zoomLevel, MFClosedType closed) const override
    {
        ++*m_calls;
        return acceptsWayElement(zoomLevel, closed);
    }

private:
    int *const m_calls;
};

// The theme of a root element with the attributes.
QSharedPointer<MFRenderTheme> themeFromRoot(const QString &rootAttributes,
                                            const QSharedPointer<MFGraphicFactory> &factory)
{
    QXmlStreamReader reader(QStringLiteral("<rendertheme %1/>").arg(rootAttributes));
    if (!reader.readNextStartElement())
        qFatal("test theme: %s", qPrintable(reader.errorString()));
    return MFRenderThemeBuilder(factory, QSharedPointer<MFDisplayModel>::create(), reader.name().toString(), reader)
        .build();
}

// A theme from a root element and the rules of RuleTreeReader, after a first top-level rule
// that takes everything and counts how often the theme asks the rules (ruleCalls).
class TestTheme
{
public:
    explicit TestTheme(const QString &rules, const QString &rootAttributes = QStringLiteral(R"(version="5")"))
        : reader(QStringLiteral("<rules>%1</rules>").arg(rules))
        , theme(themeFromRoot(rootAttributes, QSharedPointer<QMFGraphicFactory>::create()))
    {
        QXmlStreamReader counting(QStringLiteral(R"(<rule e="any" k="*" v="*"/>)"));
        counting.readNextStartElement();
        const MFRuleStack noRules;
        theme->addRule(
            QSharedPointer<CountingRule>::create(MFRuleBuilder(QStringLiteral("rule"), counting, noRules), &ruleCalls));
        for (const auto &rule : qAsConst(reader.rules))
            theme->addRule(rule);
        theme->complete();
    }

    // What the instructions handed to the callback for the element, written as
    // "poi|closed|open ZOOM TAGS".
    QStringList match(const QString &element)
    {
        const QStringList parts = element.split(QLatin1Char(' '));
        const int zoomLevel = parts.value(1).toInt();
        const QString tags = parts.value(2);
        RecordingRenderCallback callback;
        const auto context = renderContextAt(zoomLevel);
        if (parts.first() == QLatin1String("poi")) {
            theme->matchNode(callback, context, poiWithTags(tags));
        } else {
            const bool closed = parts.first() == QLatin1String("closed");
            const auto way = wayWithTags(tags, MFTile(0, 0, zoomLevel, 256), closed);
            if (closed)
                theme->matchClosedWay(callback, context, way);
            else
                theme->matchLinearWay(callback, context, way);
        }
        return callback.calls;
    }

    RuleTreeReader reader;
    QSharedPointer<MFRenderTheme> theme;
    int ruleCalls = 0;
};

// An instruction that records the factors it is scaled with.
class FactorInstruction : public MFRenderInstruction
{
public:
    FactorInstruction()
        : MFRenderInstruction(nullptr, nullptr)
    {
    }
    void destroy() override {}
    void renderNode(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                    const MFRecordPointer<MFPointOfInterest> &) override
    {
    }
    void renderWay(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                   const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override { strokes.insert(zoomLevel, scaleFactor); }
    void scaleTextSize(float scaleFactor, int zoomLevel) override { texts.insert(zoomLevel, scaleFactor); }

    QMap<int, float> strokes;
    QMap<int, float> texts;
};

// A holder whose theme is already there, as after a successful parse.
class ParsedThemeHolder : public MFRenderThemeHolder
{
public:
    explicit ParsedThemeHolder(const QSharedPointer<MFRenderTheme> &theme)
        : MFRenderThemeHolder(nullptr, nullptr, nullptr)
    {
        renderTheme = theme;
    }
};

// A render context of a job at the zoom level whose holder has the theme.
QSharedPointer<MFRenderContext> contextWithTheme(const QSharedPointer<MFRenderTheme> &theme, int zoomLevel,
                                                 float textScale = 1.0f)
{
    const auto job = QSharedPointer<MFRendererJob>::create(MFTile(0, 0, zoomLevel, 256), nullptr,
                                                           QSharedPointer<ParsedThemeHolder>::create(theme), nullptr,
                                                           textScale, true, false);
    return QSharedPointer<MFRenderContext>::create(job, nullptr);
}

// The magnitudes of the hill-shading containers queued at the layer and level, in order.
QList<float> hillShadingMagnitudes(const MFRenderContext &context, int layer, int level)
{
    QList<float> magnitudes;
    for (const MFShapePaintContainer &shape : context.ways.at(layer).at(level))
        magnitudes << static_cast<const MFHillshadingContainer *>(shape.shapeContainer.data())->magnitude;
    return magnitudes;
}

// The rules and real instructions of a small theme document, read as the theme parser does.
QList<QSharedPointer<MFRule>> rulesWithInstructions(const QString &document,
                                                    const QSharedPointer<MFGraphicFactory> &factory, int *levels)
{
    const auto displayModel = QSharedPointer<MFDisplayModel>::create();
    QList<QSharedPointer<MFRule>> rules;
    MFRuleStack stack;
    QXmlStreamReader reader(document);
    *levels = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.name().toString();
        if (reader.isStartElement() && name == QLatin1String("rule")) {
            const QSharedPointer<MFRule> rule = MFRuleBuilder(name, reader, stack).build();
            if (stack.isEmpty())
                rules << rule;
            else
                stack.last()->addSubRule(rule);
            stack << rule;
        } else if (reader.isEndElement() && name == QLatin1String("rule")) {
            stack.removeLast();
        } else if (reader.isStartElement() && name == QLatin1String("area")) {
            stack.last()->addRenderingInstruction(
                QSharedPointer<MFArea>::create(factory, displayModel, name, &reader, (*levels)++, QString()));
        } else if (reader.isStartElement() && name == QLatin1String("line")) {
            stack.last()->addRenderingInstruction(
                QSharedPointer<MFLine>::create(factory, displayModel, name, &reader, (*levels)++, QString()));
        } else if (reader.isStartElement() && name == QLatin1String("circle")) {
            stack.last()->addRenderingInstruction(
                QSharedPointer<MFCircle>::create(factory, displayModel, name, &reader, (*levels)++));
        } else if (reader.isStartElement() && name == QLatin1String("caption")) {
            stack.last()->addRenderingInstruction(QSharedPointer<MFCaption>::create(
                factory, displayModel, name, &reader, QHash<QString, QSharedPointer<MFSymbol>>()));
        } else if (reader.isStartElement() && name == QLatin1String("pathText")) {
            stack.last()->addRenderingInstruction(
                QSharedPointer<MFPathText>::create(factory, displayModel, name, &reader));
        }
    }
    if (reader.hasError())
        qFatal("test theme: %s", qPrintable(reader.errorString()));
    return rules;
}

const QString CATCH_ALL = QStringLiteral(R"(<rule e="any" k="*" v="*"><instruction name="all"/></rule>)");

} // namespace

// The render theme: matching through its two caches, the zoom scaling of its rules, the
// render context that takes it from its holder, its hill shading, and base sizes that are no
// sensible numbers.
class TestMFRenderTheme : public QObject
{
    Q_OBJECT

private slots:
    void cacheEntries_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("shared");
        QTest::newRow("cafes named A and B") << "poi 14 amenity=cafe;name=A"
                                             << "poi 14 amenity=cafe;name=B" << true;
        QTest::newRow("named and unnamed cafe") << "poi 14 amenity=cafe;name=A"
                                                << "poi 14 amenity=cafe" << true;
        QTest::newRow("name:en") << "poi 14 amenity=cafe;name:en=A"
                                 << "poi 14 amenity=cafe" << false;
        QTest::newRow("Name") << "poi 14 amenity=cafe;Name=A"
                              << "poi 14 amenity=cafe" << false;
        QTest::newRow("order and repeats") << "poi 14 a=1;b=2"
                                           << "poi 14 b=2;a=1;b=2" << true;
        QTest::newRow("zoom 14 and 15") << "poi 14 amenity=cafe"
                                        << "poi 15 amenity=cafe" << false;
        QTest::newRow("ways named A and B") << "closed 14 building=yes;name=A"
                                            << "closed 14 building=yes;name=B" << true;
        QTest::newRow("closed and open way") << "closed 14 highway=track"
                                             << "open 14 highway=track" << false;
        QTest::newRow("point and open way") << "poi 14 highway=track"
                                            << "open 14 highway=track" << false;
        QTest::newRow("points without tags") << "poi 14 "
                                             << "poi 14 " << true;
        QTest::newRow("open ways without tags") << "open 14 "
                                                << "open 14 " << true;
        QTest::newRow("ways without tags, open and closed") << "open 14 "
                                                            << "closed 14 " << false;
        QTest::newRow("ways without tags, zoom 14 and 15") << "closed 14 "
                                                           << "closed 15 " << false;
    }
    void cacheEntries()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, shared);
        TestTheme test(CATCH_ALL);
        const QStringList firstCalls = test.match(first);
        QCOMPARE(test.ruleCalls, 1);
        const QStringList secondCalls = test.match(second);
        QCOMPARE(test.ruleCalls, shared ? 1 : 2);
        QCOMPARE(firstCalls.size(), 1);
        QCOMPARE(secondCalls.size(), 1);
    }

    void cacheKeys()
    {
        const QVector<MFTag> cafe{MFTag("amenity", "cafe"), MFTag("name", "A")};
        const MFMatchingCacheKey key(cafe, 14, MFClosedType::NO);
        QCOMPARE(key.getTags(), cafe);
        QCOMPARE(key.getTagsWithoutName(), QSet<MFTag>{MFTag("amenity", "cafe")});
        const MFMatchingCacheKey other({MFTag("amenity", "cafe"), MFTag("name", "B")}, 14, MFClosedType::NO);
        QVERIFY(key == other);
        QCOMPARE(qHash(key), qHash(other));
        // 31 x (31 + NO), plus the tag's hash, then times 31 plus the zoom level.
        QCOMPARE(key.hashCode(), 31u * (31u * 32u + MFTag("amenity", "cafe").hashCode()) + 14u);
        QVERIFY(!(key == MFMatchingCacheKey(cafe, 14, MFClosedType::YES)));
        QVERIFY(!(key == MFMatchingCacheKey(cafe, 15, MFClosedType::NO)));
    }

    // Keys are the sets of tags other than "name": order and repeats do not count, empty and
    // null texts are equal, case and keys beginning with "name" do count.
    void cacheKeysAsSets_data()
    {
        QTest::addColumn<QVector<MFTag>>("first");
        QTest::addColumn<QVector<MFTag>>("second");
        QTest::addColumn<bool>("equal");
        const MFTag road("highway", "residential");
        const MFTag oneWay("oneway", "yes");
        const MFTag lit("lit", "yes");
        QTest::newRow("order") << QVector<MFTag>{road, oneWay, lit} << QVector<MFTag>{lit, road, oneWay} << true;
        QTest::newRow("repeats") << QVector<MFTag>{road, oneWay, road} << QVector<MFTag>{oneWay, road} << true;
        QTest::newRow("names") << QVector<MFTag>{MFTag("name", "A"), road} << QVector<MFTag>{road} << true;
        QTest::newRow("empty and null value")
            << QVector<MFTag>{MFTag("lit", QString()), road} << QVector<MFTag>{road, MFTag("lit", "")} << true;
        QTest::newRow("one tag more") << QVector<MFTag>{road, oneWay} << QVector<MFTag>{road, oneWay, lit} << false;
        QTest::newRow("other value") << QVector<MFTag>{road, oneWay} << QVector<MFTag>{road, MFTag("oneway", "no")}
                                     << false;
        QTest::newRow("case") << QVector<MFTag>{road} << QVector<MFTag>{MFTag("highway", "Residential")} << false;
        QTest::newRow("name:en") << QVector<MFTag>{MFTag("name:en", "A"), road} << QVector<MFTag>{road} << false;
    }
    void cacheKeysAsSets()
    {
        QFETCH(QVector<MFTag>, first);
        QFETCH(QVector<MFTag>, second);
        QFETCH(bool, equal);
        const MFMatchingCacheKey a(first, 16, MFClosedType::NO);
        const MFMatchingCacheKey b(second, 16, MFClosedType::NO);
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        if (equal) {
            QCOMPARE(qHash(a), qHash(b));
            QCOMPARE(a.getTagsWithoutName(), b.getTagsWithoutName());
        }
    }

    void ruleOnTheNameDecidesForTheFirstFeature_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("A first") << "A" << QStringList{"node cafe", "node named A"};
        QTest::newRow("B first") << "B" << QStringList{"node cafe"};
    }
    void ruleOnTheNameDecidesForTheFirstFeature()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, calls);
        TestTheme test(QStringLiteral(R"(<rule e="node" k="amenity" v="cafe"><instruction name="cafe"/>)"
                                      R"(<rule e="node" k="name" v="A"><instruction name="named A"/></rule></rule>)"));
        QCOMPARE(test.match(QStringLiteral("poi 14 amenity=cafe;name=") + first), calls);
        QCOMPARE(test.match(QStringLiteral("poi 14 amenity=cafe;name=A")), calls);
        QCOMPARE(test.match(QStringLiteral("poi 14 amenity=cafe;name=B")), calls);
        QCOMPARE(test.ruleCalls, 1);
    }

    void hitRendersInTheOrderOfTheMiss_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("point of interest") << "poi 14 amenity=cafe";
        QTest::newRow("closed way") << "closed 14 amenity=cafe";
        QTest::newRow("open way") << "open 14 amenity=cafe";
    }
    void hitRendersInTheOrderOfTheMiss()
    {
        QFETCH(QString, element);
        TestTheme test(QStringLiteral(R"(<rule e="any" k="amenity" v="*"><instruction name="a"/>)"
                                      R"(<rule e="any" k="*" v="cafe"><instruction name="b"/></rule>)"
                                      R"(<instruction name="c"/></rule>)"
                                      R"(<rule e="any" k="*" v="*"><instruction name="d"/></rule>)"));
        const QStringList miss = test.match(element);
        const QString kind =
            element.startsWith(QLatin1String("poi")) ? QStringLiteral("node ") : QStringLiteral("way ");
        QCOMPARE(miss, (QStringList{kind + "a", kind + "c", kind + "b", kind + "d"}));
        QCOMPARE(test.match(element), miss);
        QCOMPARE(test.ruleCalls, 1);
    }

    void leastRecentlyUsedEntryIsEvicted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lookUpFirst");
        QTest::addColumn<int>("evicted");
        QTest::addColumn<int>("kept");
        QTest::newRow("points, none looked up") << "poi" << false << 0 << 1;
        QTest::newRow("points, the first looked up") << "poi" << true << 1 << 0;
        QTest::newRow("ways, none looked up") << "open" << false << 0 << 1;
        QTest::newRow("ways, the first looked up") << "open" << true << 1 << 0;
    }
    void leastRecentlyUsedEntryIsEvicted()
    {
        QFETCH(QString, kind);
        QFETCH(bool, lookUpFirst);
        QFETCH(int, evicted);
        QFETCH(int, kept);
        TestTheme test(CATCH_ALL);
        const auto element = [&kind](int number) { return QStringLiteral("%1 14 ref=%2").arg(kind).arg(number); };
        for (int number = 0; number < MFRenderTheme::MATCHING_CACHE_SIZE; ++number)
            test.match(element(number));
        QCOMPARE(test.ruleCalls, 1024);
        if (lookUpFirst)
            test.match(element(0));
        QCOMPARE(test.ruleCalls, 1024);
        test.match(element(1024));
        QCOMPARE(test.ruleCalls, 1025);

        test.match(element(kept));
        QCOMPARE(test.ruleCalls, 1025);
        test.match(element(evicted));
        QCOMPARE(test.ruleCalls, 1026);
    }

    void scalingIsRememberedPerZoomLevel()
    {
        TestTheme test(CATCH_ALL);
        test.theme->scaleStrokeWidth(1.5f, 13);
        test.theme->scaleStrokeWidth(1.5f, 13);
        QCOMPARE(test.reader.log, QStringList{"stroke all 1.5 13"});
        test.theme->scaleStrokeWidth(2.0f, 13);
        test.theme->scaleStrokeWidth(2.0f, 13);
        test.theme->scaleStrokeWidth(1.5f, 14);
        test.theme->scaleTextSize(1.5f, 13);
        test.theme->scaleTextSize(1.5f, 13);
        QCOMPARE(test.reader.log,
                 (QStringList{"stroke all 1.5 13", "stroke all 2 13", "stroke all 1.5 14", "text all 1.5 13"}));
    }

    void onlyTopLevelRulesInRangeAreScaled_data()
    {
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<QStringList>("scaled");
        QTest::newRow("13") << 13 << QStringList{"stroke a 1 13", "stroke a16 1 13"};
        QTest::newRow("14") << 14 << QStringList{"stroke a 1 14", "stroke a16 1 14", "stroke b 1 14", "stroke b5 1 14"};
    }
    void onlyTopLevelRulesInRangeAreScaled()
    {
        QFETCH(int, zoomLevel);
        QFETCH(QStringList, scaled);
        TestTheme test(QStringLiteral(R"(<rule e="any" k="*" v="*"><instruction name="a"/>)"
                                      R"(<rule e="any" k="*" v="*" zoom-min="16"><instruction name="a16"/></rule>)"
                                      R"(</rule>)"
                                      R"(<rule e="any" k="*" v="*" zoom-min="14"><instruction name="b"/>)"
                                      R"(<rule e="any" k="*" v="*" zoom-max="5"><instruction name="b5"/></rule>)"
                                      R"(</rule>)"));
        test.theme->scaleStrokeWidth(1.0f, zoomLevel);
        QCOMPARE(test.reader.log, scaled);
    }

    void contextLevelsAreTheThemes()
    {
        const auto theme = QSharedPointer<MFRenderTheme>::create();
        theme->setLevels(4);
        const auto context = contextWithTheme(theme, 14);
        QCOMPARE(context->renderTheme, theme.staticCast<MFRenderContextTheme>());
        QCOMPARE(context->ways.size(), 11);
        for (const auto &layer : context->ways)
            QCOMPARE(layer.size(), 4);
    }

    void contextScalesTheTheme_data()
    {
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<float>("strokeFactor");
        QTest::newRow("0") << 0 << 1.0f;
        QTest::newRow("12") << 12 << 1.0f;
        QTest::newRow("13") << 13 << 1.5f;
        QTest::newRow("14") << 14 << 2.25f;
        QTest::newRow("15") << 15 << 3.375f;
        QTest::newRow("16") << 16 << 5.0625f;
        QTest::newRow("17") << 17 << 7.59375f;
        QTest::newRow("18") << 18 << 11.390625f;
        QTest::newRow("20") << 20 << 25.62890625f;
    }
    void contextScalesTheTheme()
    {
        QFETCH(int, zoomLevel);
        QFETCH(float, strokeFactor);
        const auto factory = QSharedPointer<QMFGraphicFactory>::create();
        const auto theme = themeFromRoot(R"(version="5" base-stroke-width="1.5" base-text-size="0.75")", factory);
        const auto rule = ruleFromAttributes(R"(e="any" k="*" v="*")");
        const auto instruction = QSharedPointer<FactorInstruction>::create();
        rule->addRenderingInstruction(instruction);
        theme->addRule(rule);
        theme->complete();

        contextWithTheme(theme, zoomLevel, 1.25f);
        QCOMPARE(instruction->strokes, (QMap<int, float>{{zoomLevel, strokeFactor * 1.5f}}));
        QCOMPARE(instruction->texts, (QMap<int, float>{{zoomLevel, 1.25f * 0.75f}}));
    }

    void holderWithoutSourceHasNoTheme()
    {
        MFRenderThemeHolder holder(nullptr, nullptr, nullptr);
        QVERIFY(holder.get().isNull());
        QVERIFY(holder.getContextTheme().isNull());
    }

    void hillShadingWithoutConfiguration_data()
    {
        QTest::addColumn<bool>("always");
        QTest::addColumn<int>("queued");
        QTest::newRow("always") << true << 1;
        QTest::newRow("not always") << false << 0;
    }
    void hillShadingWithoutConfiguration()
    {
        QFETCH(bool, always);
        QFETCH(int, queued);
        const auto theme = QSharedPointer<MFRenderTheme>::create();
        theme->addHillShading(QSharedPointer<MFHillshading>::create(5, 17, 100, 3, always, 1, nullptr));
        theme->setLevels(2);
        const auto context = contextWithTheme(theme, 12);
        theme->matchHillShadings(nullptr, context);
        QCOMPARE(hillShadingMagnitudes(*context, 3, 1).size(), queued);
    }

    void hillShadingOverAnEmptyFolder()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto config = QSharedPointer<MFHillshadingConfig>::create(
            folder.path(), QSharedPointer<QMFGraphicFactory>::create(), nullptr,
            QSharedPointer<MFSimpleShadingAlgorithm>::create(0.1, 0.666));
        config->prepareTileSource();
        const auto theme = QSharedPointer<MFRenderTheme>::create();
        theme->addHillShading(QSharedPointer<MFHillshading>::create(5, 17, 100, 3, false, 0, nullptr));
        theme->setLevels(1);
        const auto context = contextWithTheme(theme, 12);
        theme->matchHillShadings(config, context);
        QVERIFY(hillShadingMagnitudes(*context, 3, 0).isEmpty());
    }

    void hillShadingsInDocumentOrder()
    {
        const auto theme = QSharedPointer<MFRenderTheme>::create();
        theme->addHillShading(QSharedPointer<MFHillshading>::create(5, 17, 50, 4, true, 0, nullptr));
        theme->addHillShading(QSharedPointer<MFHillshading>::create(5, 17, 200, 4, true, 0, nullptr));
        theme->setLevels(1);
        const auto context = contextWithTheme(theme, 12);
        theme->matchHillShadings(nullptr, context);
        QCOMPARE(hillShadingMagnitudes(*context, 4, 0), (QList<float>{50.0f, 200.0f}));
    }

    void baseSizesThatAreNoSensibleNumbers_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("-1") << "-1";
        QTest::newRow("1e38") << "1e38";
    }
    void baseSizesThatAreNoSensibleNumbers()
    {
        QFETCH(QString, size);
        const auto factory = QSharedPointer<QMFGraphicFactory>::create();
        MapsforgeWarnings warnings;
        const auto theme = themeFromRoot(
            QStringLiteral(R"(version="5" base-stroke-width="%1" base-text-size="%1")").arg(size), factory);
        int levels = 0;
        const auto rules = rulesWithInstructions(
            QStringLiteral(
                R"(<rules><rule e="any" k="*" v="*">)"
                R"(<area fill="#ff0000" stroke="#00ff00" stroke-width="1"/>)"
                R"(<line stroke="#0000ff" stroke-width="2" stroke-dasharray="3,2"/>)"
                R"(<circle r="3" scale-radius="true" fill="#ff0000" stroke="#000000" stroke-width="1"/>)"
                R"(<caption k="name" font-size="12" fill="#000000" stroke="#ffffff" stroke-width="2" dy="4"/>)"
                R"(<pathText k="name" font-size="10" fill="#000000" stroke="#ffffff" stroke-width="2"/>)"
                R"(</rule></rules>)"),
            factory, &levels);
        for (const auto &rule : rules)
            theme->addRule(rule);
        theme->setLevels(levels);
        theme->complete();

        for (int zoomLevel : {0, 13, 20}) {
            const auto context = contextWithTheme(theme, zoomLevel, 1.0f);
            RecordingRenderCallback callback;
            const MFTile tile(0, 0, zoomLevel, 256);
            theme->matchNode(callback, context, poiWithTags(QStringLiteral("amenity=cafe;name=A")));
            theme->matchClosedWay(callback, context, wayWithTags(QStringLiteral("building=yes;name=B"), tile, true));
            theme->matchLinearWay(callback, context, wayWithTags(QStringLiteral("highway=track;name=C"), tile, false));
            QCOMPARE(callback.calls, (QStringList{"renderPointOfInterestCircle", "node A", "renderArea", "renderWay",
                                                  "renderAreaCaption", "way B", "renderArea", "renderWay",
                                                  "renderAreaCaption", "way C"}));
        }
    }
};

QTEST_MAIN(TestMFRenderTheme)
#include "tst_mfrendertheme.moc"
