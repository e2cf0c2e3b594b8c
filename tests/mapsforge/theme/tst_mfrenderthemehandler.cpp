#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/recordinggraphicfactory.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"
#include "mapsforge/theme/themedescription.h"
#include "support/testfiles.h"
#include "support/testpaths.h"

namespace {

const QString HANDLER_THEMES = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/handler/");

/// Answers the categories a test chose and records the id of every menu it is asked about.
class FakeMenuCallback : public MFXmlRenderThemeMenuCallback
{
public:
    explicit FakeMenuCallback(const QSet<QString> &answer)
        : answer(answer)
    {
    }
    QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu) override
    {
        menus.append(styleMenu ? styleMenu->getId() : QStringLiteral("null"));
        return answer;
    }

    QSet<QString> answer;
    QStringList menus;
};

QSet<QString> categorySet(const QStringList &list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

} // namespace

Q_DECLARE_METATYPE(QSet<QString>)

// The theme parser: what it builds from a document, the category filter of the style menu,
// the drawing levels, the placement checks and what a damaged or hostile document gives.
class TestMFRenderThemeHandler : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<RecordingGraphicFactory> m_factory = QSharedPointer<RecordingGraphicFactory>::create();
    QSharedPointer<MFDisplayModel> m_displayModel = QSharedPointer<MFDisplayModel>::create();
    QTemporaryDir m_dir;

    QSharedPointer<MFRenderTheme> parse(const QString &path, MFXmlRenderThemeMenuCallback *callback)
    {
        return MFRenderThemeHandler::getRenderTheme(
            m_factory, m_displayModel, QSharedPointer<MFExternalRenderTheme>::create(new QFile(path), callback));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void parse_data()
    {
        QTest::addColumn<QString>("file");
        // No callback when null; else the callback's answer.
        QTest::addColumn<QStringList>("answer");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("menusAsked");

        const QStringList on{QStringLiteral("on")};
        QTest::newRow("style menu after rules")
            << "stylemenu-after-rules.xml" << on << "rule(off)[area@0] rule(on)[line@1] levels 3" << QStringList()
            << QStringList{"menu"};
        QTest::newRow("empty answer filters nothing")
            << "stylemenu-after-rules.xml" << QStringList{""}
            << "rule(off)[area@0] rule(on)[line@1] rule(off)[line@2] levels 3" << QStringList() << QStringList{"menu"};
        QTest::newRow("no callback filters nothing")
            << "stylemenu-after-rules.xml" << QStringList()
            << "rule(off)[area@0] rule(on)[line@1] rule(off)[line@2] levels 3" << QStringList() << QStringList();
        QTest::newRow("filtered rule keeps its levels")
            << "filtered-rule.xml" << on << "rule[area@3 line@5] levels 6" << QStringList() << QStringList{"menu"};
        QTest::newRow("version 7") << "version7.xml" << QStringList() << "rule[line@0] levels 1"
                                   << QStringList{"unsupported newer render theme version: 7"} << QStringList();
        QTest::newRow("truncated") << "truncated.xml" << QStringList() << "rule[area@0] rule[line@1] levels 3"
                                   << QStringList() << QStringList();
        QTest::newRow("unknown element in a rule")
            << "unknown-element.xml" << QStringList() << "rule[area@0] levels 1"
            << QStringList{"unknown element: shade", "Rendertheme missing or invalid resource ",
                           "unexpected element: area"}
            << QStringList();
        QTest::newRow("magnitude above 255")
            << "hillshading.xml" << QStringList() << "rule[area@0] hillshading@1/255 z8-15 layer 3 always levels 2"
            << QStringList{"Attribute 'magnitude' must not be > 255"} << QStringList();
        QTest::newRow("two style menus") << "two-stylemenus.xml" << QStringList{"one"}
                                         << "rule(one)[area@0] rule(one)[line@1] levels 3" << QStringList()
                                         << QStringList{"first", "second"};
        QTest::newRow("no rendertheme") << "no-rendertheme.xml" << QStringList() << "no theme"
                                        << QStringList{"unknown element: theme",
                                                       "Rendertheme missing or invalid resource ",
                                                       "elementStack is empty", "missing element: rules"}
                                        << QStringList();
        QTest::newRow("misplaced elements")
            << "misplaced.xml" << QStringList() << "rule[area@1 circle@2] hillshading@0/64 z5-17 layer 5 levels 3"
            << QStringList{"unexpected element: area", "unexpected element: line", "unexpected element: circle"}
            << QStringList();
        QTest::newRow("missing file") << "absent.xml" << QStringList() << "no theme"
                                      << QStringList{"Error opening MFExternalRenderTheme::getRenderThemeAsStream",
                                                     "missing element: rules"}
                                      << QStringList();
    }
    void parse()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, answer);
        QFETCH(QString, theme);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, menusAsked);

        FakeMenuCallback callback(answer == QStringList{""} ? QSet<QString>() : categorySet(answer));
        MapsforgeWarnings recorder;
        const QSharedPointer<MFRenderTheme> renderTheme =
            parse(HANDLER_THEMES + file, answer.isEmpty() ? nullptr : &callback);
        QCOMPARE(describeTheme(renderTheme), theme);
        QCOMPARE(recorder.take(), warnings);
        QCOMPARE(callback.menus, menusAsked);
    }

    void droppedSymbolFoundByCaption()
    {
        FakeMenuCallback callback({QStringLiteral("on")});
        m_factory->calls.clear();
        const QSharedPointer<MFRenderTheme> renderTheme = parse(HANDLER_THEMES + "dropped-symbol.xml", &callback);
        QCOMPARE(describeTheme(renderTheme), QStringLiteral("rule[caption] levels 0"));
        // The caption asked the dropped symbol for its bitmap.
        QCOMPARE(m_factory->calls.size(), 1);
        QCOMPARE(m_factory->calls.first().fileName, HANDLER_THEMES + "symbol.svg");
    }

    void nestedTooDeep()
    {
        // "rendertheme" at depth 1, then rules down to depth 70, then a sibling of the branch.
        QByteArray xml = "<rendertheme version=\"5\">";
        for (int depth = 2; depth <= 70; ++depth)
            xml += "<rule e=\"way\" k=\"highway\" v=\"*\" zoom-min=\"" + QByteArray::number(depth % 20) + "\">";
        for (int depth = 2; depth <= 70; ++depth)
            xml += "</rule>";
        xml += "<rule e=\"node\" k=\"place\" v=\"town\"><caption k=\"name\"/></rule></rendertheme>";
        const QString path = m_dir.filePath("deep.xml");
        QVERIFY(writeTestFile(path, xml));

        MapsforgeWarnings recorder;
        const QSharedPointer<MFRenderTheme> renderTheme = parse(path, nullptr);
        const QStringList messages = recorder.take();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QLatin1String("deeper than 64")), qPrintable(messages.first()));
        QVERIFY(messages.first().contains(path));

        QVERIFY(renderTheme);
        QCOMPARE(renderTheme->getRules().size(), 2);
        // The rules down to depth 64 are kept, each matching at its own zoom-min.
        QSharedPointer<MFRule> rule = renderTheme->getRules().first();
        const QVector<MFTag> tags{MFTag(QStringLiteral("highway"), QStringLiteral("primary"))};
        for (int depth = 2; depth <= 64; ++depth) {
            QVERIFY(rule->acceptsWay(tags, depth % 20, MFClosedType::NO));
            QCOMPARE(rule->getZoomMin(), depth % 20);
            if (depth < 64) {
                QCOMPARE(rule->getSubRules().size(), 1);
                rule = rule->getSubRules().first();
            }
        }
        QVERIFY(rule->getSubRules().isEmpty());
        QCOMPARE(describeRule(renderTheme->getRules().last()), QStringLiteral("rule[caption]"));
    }

    void tooManyRules()
    {
        QByteArray xml = "<rendertheme version=\"5\">";
        for (int rule = 0; rule <= MFRenderThemeHandler::MAX_RULES; ++rule)
            xml += "<rule e=\"way\" k=\"highway\" v=\"primary\"/>";
        xml += "<stylemenu id=\"late\"><layer id=\"base\"><cat id=\"c\"/></layer></stylemenu></rendertheme>";
        const QString path = m_dir.filePath("rules.xml");
        QVERIFY(writeTestFile(path, xml));

        FakeMenuCallback callback({});
        MapsforgeWarnings recorder;
        const QSharedPointer<MFRenderTheme> renderTheme = parse(path, &callback);
        const QStringList messages = recorder.take();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QLatin1String("more than 65536 rules")), qPrintable(messages.first()));
        QVERIFY(renderTheme);
        QCOMPARE(renderTheme->getRules().size(), MFRenderThemeHandler::MAX_RULES);
        QCOMPARE(callback.menus, QStringList{"late"});
    }

    void tooManyInstructions()
    {
        QByteArray xml = "<rendertheme version=\"5\">";
        for (int instruction = 0; instruction < MFRenderThemeHandler::MAX_INSTRUCTIONS; ++instruction)
            xml += "<hillshading/>";
        xml += "<hillshading><rule e=\"way\" k=\"x\" v=\"y\"/></hillshading><rule e=\"way\" k=\"highway\" "
               "v=\"primary\"/></rendertheme>";
        const QString path = m_dir.filePath("instructions.xml");
        QVERIFY(writeTestFile(path, xml));

        MapsforgeWarnings recorder;
        const QSharedPointer<MFRenderTheme> renderTheme = parse(path, nullptr);
        const QStringList messages = recorder.take();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QLatin1String("more than 65536 render instructions")),
                 qPrintable(messages.first()));
        QVERIFY(renderTheme);
        // The skipped one takes no level, and the rule inside it is skipped with it.
        QCOMPARE(renderTheme->getHillShadings().size(), MFRenderThemeHandler::MAX_INSTRUCTIONS);
        QCOMPARE(renderTheme->getLevels(), MFRenderThemeHandler::MAX_INSTRUCTIONS);
        QCOMPARE(renderTheme->getRules().size(), 1);
    }

    void benchmarkThemeWithoutWarnings()
    {
        MapsforgeWarnings recorder;
        const QSharedPointer<MFRenderTheme> renderTheme =
            parse(testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/dense-town.xml"), nullptr);
        QVERIFY(renderTheme);
        QVERIFY(!renderTheme->getRules().isEmpty());
        QCOMPARE(recorder.take(), QStringList());
    }
};

QTEST_MAIN(TestMFRenderThemeHandler)
#include "tst_mfrenderthemehandler.moc"
