#include <QTest>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenureader.h"
#include "support/warningrecorder.h"

namespace {

using Layer = QSharedPointer<MFXmlRenderThemeStyleLayer>;

// Hands every start and end tag of the document to the reader, as the theme parser does, and
// counts the menus that were complete at an end tag of "stylemenu".
QSharedPointer<MFXmlRenderThemeStyleMenu> readMenu(MFXmlRenderThemeStyleMenuReader &reader, const QString &xml,
                                                   int *completedMenus = nullptr)
{
    QXmlStreamReader xmlReader(xml);
    while (!xmlReader.atEnd()) {
        const QXmlStreamReader::TokenType token = xmlReader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            reader.startElement(xmlReader.name(), xmlReader.attributes());
        } else if (token == QXmlStreamReader::EndElement) {
            reader.endElement(xmlReader.name());
            if (completedMenus && xmlReader.name() == QLatin1String("stylemenu"))
                ++*completedMenus;
        }
    }
    return reader.getMenu();
}

QSharedPointer<MFXmlRenderThemeStyleMenu> readMenu(const QString &xml)
{
    MFXmlRenderThemeStyleMenuReader reader;
    return readMenu(reader, xml);
}

QString inMenu(const QString &layers)
{
    return QStringLiteral("<rendertheme><stylemenu id=\"m\" defaultlang=\"de\" defaultvalue=\"walk\">") + layers
           + QStringLiteral("</stylemenu></rendertheme>");
}

QStringList idsOf(const QList<Layer> &layers)
{
    QStringList ids;
    for (const Layer &layer : layers)
        ids.append(layer->getId());
    return ids;
}

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

// Style menus of render themes: the menu and its layers, and how the style elements of a
// theme fill them (flags, parents, overlays, titles), bounded for themes from outside.
class TestMFXmlRenderThemeStyleMenu : public QObject
{
    Q_OBJECT

private slots:
    void menuAttributes()
    {
        const auto menu = readMenu(inMenu(QString()));
        QVERIFY(menu);
        QCOMPARE(menu->getId(), QStringLiteral("m"));
        QCOMPARE(menu->getDefaultLanguage(), QStringLiteral("de"));
        QCOMPARE(menu->getDefaultValue(), QStringLiteral("walk"));
        QVERIFY(menu->getLayers().isEmpty());

        const auto bare = readMenu(QStringLiteral("<stylemenu/>"));
        QVERIFY(bare);
        QVERIFY(bare->getId().isNull());
        QVERIFY(bare->getDefaultLanguage().isNull());
        QVERIFY(bare->getDefaultValue().isNull());
        QVERIFY(!readMenu(QStringLiteral("<rendertheme><layer id=\"a\"/></rendertheme>")));
    }

    void layerFlags_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("neither given") << "" << false << false;
        QTest::newRow("true") << "visible=\"true\" enabled=\"true\"" << true << true;
        QTest::newRow("1") << "visible=\"1\" enabled=\"1\"" << true << true;
        QTest::newRow("capitals") << "visible=\"TRUE\" enabled=\"True\"" << false << false;
        QTest::newRow("false and empty") << "visible=\"false\" enabled=\"\"" << false << false;
        QTest::newRow("enabled only") << "enabled=\"true\"" << false << true;
    }
    void layerFlags()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        const auto menu = readMenu(inMenu(QStringLiteral("<layer id=\"a\" %1/>").arg(attributes)));
        const Layer layer = menu->getLayer(QStringLiteral("a"));
        QVERIFY(layer);
        QCOMPARE(layer->isVisible(), visible);
        QCOMPARE(layer->isEnabled(), enabled);
    }

    void layerWithoutId()
    {
        const auto menu = readMenu(inMenu(QStringLiteral("<layer visible=\"true\"><cat id=\"c\"/></layer>")));
        const Layer layer = menu->getLayer(QString());
        QVERIFY(layer);
        QVERIFY(layer->getId().isNull());
        QCOMPARE(layer->getCategories(), QSet<QString>{QStringLiteral("c")});
        QVERIFY(!menu->getLayer(QStringLiteral("c")));
    }

    void titles()
    {
        const auto menu = readMenu(inMenu(QStringLiteral("<layer id=\"walk\">"
                                                         "<name lang=\"en\" value=\"Walking\"/>"
                                                         "<name lang=\"de\" value=\"Wandern\"/>"
                                                         "</layer>"
                                                         "<layer id=\"plain\"/>"
                                                         "<layer id=\"english\"><name lang=\"en\" value=\"Only\"/>"
                                                         "<name lang=\"en\" value=\"English\"/></layer>")));
        const Layer walk = menu->getLayer(QStringLiteral("walk"));
        QCOMPARE(walk->getTitle(QStringLiteral("fr")), QStringLiteral("Wandern"));
        QCOMPARE(walk->getTitle(QStringLiteral("en")), QStringLiteral("Walking"));
        QCOMPARE(walk->getTitles().size(), 2);
        QVERIFY(menu->getLayer(QStringLiteral("plain"))->getTitle(QStringLiteral("fr")).isNull());
        const Layer english = menu->getLayer(QStringLiteral("english"));
        QCOMPARE(english->getTitle(QStringLiteral("en")), QStringLiteral("English"));
        QVERIFY(english->getTitle(QStringLiteral("fr")).isNull());
    }

    void parents()
    {
        const auto menu = readMenu(inMenu(QStringLiteral("<layer id=\"early\" parent=\"base\"/>"
                                                         "<layer id=\"base\"><cat id=\"roads\"/><cat id=\"water\"/>"
                                                         "</layer>"
                                                         "<layer id=\"hiking\" visible=\"true\">"
                                                         "<cat id=\"trails\"/><overlay id=\"base\"/></layer>"
                                                         "<layer id=\"child\" parent=\"hiking\"><cat id=\"huts\"/>"
                                                         "</layer>"
                                                         "<layer id=\"orphan\" parent=\"missing\"/>")));
        QVERIFY(menu->getLayer(QStringLiteral("early"))->getCategories().isEmpty());
        QVERIFY(menu->getLayer(QStringLiteral("orphan"))->getCategories().isEmpty());

        const Layer child = menu->getLayer(QStringLiteral("child"));
        QCOMPARE(sorted(child->getCategories()), QStringList({"huts", "trails"}));
        QCOMPARE(idsOf(child->getOverlays()), QStringList{"base"});
        QVERIFY(!child->isVisible());
        QCOMPARE(sorted(menu->getLayer(QStringLiteral("hiking"))->getCategories()), QStringList{"trails"});

        // What the parent gets later does not reach the child.
        const Layer hiking = menu->getLayer(QStringLiteral("hiking"));
        hiking->addCategory(QStringLiteral("late"));
        hiking->addOverlay(menu->getLayer(QStringLiteral("early")));
        QCOMPARE(sorted(child->getCategories()), QStringList({"huts", "trails"}));
        QCOMPARE(idsOf(child->getOverlays()), QStringList{"base"});
    }

    void overlays()
    {
        const auto menu = readMenu(inMenu(QStringLiteral("<layer id=\"base\"/>"
                                                         "<layer id=\"main\" visible=\"true\">"
                                                         "<overlay id=\"base\"/><overlay id=\"unknown\"/>"
                                                         "<overlay id=\"later\"/><overlay id=\"base\"/></layer>"
                                                         "<layer id=\"later\"/>")));
        const Layer main = menu->getLayer(QStringLiteral("main"));
        QCOMPARE(idsOf(main->getOverlays()), QStringList({"base", "base"}));
        QCOMPARE(main->getOverlays().at(0), menu->getLayer(QStringLiteral("base")));
    }

    void duplicateIds()
    {
        const auto menu = readMenu(inMenu(QStringLiteral("<layer id=\"a\"><cat id=\"first\"/></layer>"
                                                         "<layer id=\"holder\"><overlay id=\"a\"/></layer>"
                                                         "<layer id=\"a\" visible=\"true\"><cat id=\"second\"/>"
                                                         "</layer>")));
        QCOMPARE(menu->getLayers().size(), 2);
        const Layer a = menu->getLayer(QStringLiteral("a"));
        QVERIFY(a->isVisible());
        QCOMPARE(a->getCategories(), QSet<QString>{QStringLiteral("second")});
        const Layer kept = menu->getLayer(QStringLiteral("holder"))->getOverlays().value(0);
        QVERIFY(kept);
        QCOMPARE(kept->getCategories(), QSet<QString>{QStringLiteral("first")});
    }

    void layerThatIsItsOwnOverlayGoesWithItsMenu()
    {
        auto menu = readMenu(inMenu(QStringLiteral("<layer id=\"a\"><overlay id=\"a\"/></layer>")));
        const QWeakPointer<MFXmlRenderThemeStyleLayer> a = menu->getLayer(QStringLiteral("a"));
        QCOMPARE(a.toStrongRef()->getOverlays(), QList<Layer>{a.toStrongRef()});
        menu.reset();
        QVERIFY(a.isNull());
    }

    void elementsOutsideTheirPlace()
    {
        MFXmlRenderThemeStyleMenuReader reader;
        QVERIFY(!reader.startElement(u"rule", QXmlStreamAttributes()));
        QVERIFY(reader.startElement(u"cat", QXmlStreamAttributes()));
        QVERIFY(!reader.getMenu());

        // Entries before the first layer and after the end of the menu change nothing.
        int completed = 0;
        const auto menu = readMenu(reader,
                                   QStringLiteral("<rendertheme><stylemenu id=\"m\"><cat id=\"loose\"/>"
                                                  "<name lang=\"en\" value=\"Loose\"/><overlay id=\"x\"/>"
                                                  "<layer id=\"a\"/></stylemenu>"
                                                  "<layer id=\"after\"/><cat id=\"late\"/></rendertheme>"),
                                   &completed);
        QCOMPARE(completed, 1);
        QCOMPARE(menu->getLayers().keys(), QStringList{"a"});
        QVERIFY(menu->getLayer(QStringLiteral("a"))->getCategories().isEmpty());
        QVERIFY(!reader.getCurrentLayer());
    }

    void secondMenuStartsAgain()
    {
        MFXmlRenderThemeStyleMenuReader reader;
        int completed = 0;
        readMenu(reader, QStringLiteral("<stylemenu id=\"one\"><layer id=\"a\"/></stylemenu>"), &completed);
        const auto first = reader.getMenu();
        readMenu(reader, QStringLiteral("<stylemenu id=\"two\"><cat id=\"x\"/><layer id=\"b\"/></stylemenu>"),
                 &completed);
        const auto second = reader.getMenu();
        QCOMPARE(completed, 2);
        QVERIFY(first != second);
        QCOMPARE(first->getLayers().keys(), QStringList{"a"});
        QVERIFY(first->getLayer(QStringLiteral("a"))->getCategories().isEmpty());
        QCOMPARE(second->getId(), QStringLiteral("two"));
        QCOMPARE(second->getLayers().keys(), QStringList{"b"});
    }

    // Each layer inheriting from the one before would otherwise copy ever longer lists.
    void inheritanceChainIsBounded()
    {
        const int layers = 2000;
        QString xml;
        xml += QStringLiteral("<layer id=\"base\"/><layer id=\"l0\"><cat id=\"c0\"/><overlay id=\"base\"/></layer>");
        for (int i = 1; i < layers; ++i) {
            xml += QStringLiteral("<layer id=\"l%1\" parent=\"l%2\"><cat id=\"c%1\"/><overlay id=\"base\"/></layer>")
                       .arg(i)
                       .arg(i - 1);
        }
        WarningRecorder recorder;
        const auto menu = readMenu(inMenu(xml));
        QVERIFY(menu->getLayers().size() < layers);
        qint64 entries = 0;
        for (const Layer &layer : menu->getLayers())
            entries += 1 + layer->getCategories().size() + layer->getOverlays().size();
        QVERIFY(entries <= MFXmlRenderThemeStyleMenuReader::MAX_ENTRIES);
        QCOMPARE(recorder.warnings(),
                 QStringList{QStringLiteral("style menu 'm' is too large: more than %1 layers, categories, "
                                            "overlays and names; the rest is ignored")
                                 .arg(MFXmlRenderThemeStyleMenuReader::MAX_ENTRIES)});
        // The first layers are complete.
        QCOMPARE(sorted(menu->getLayer(QStringLiteral("l2"))->getCategories()), QStringList({"c0", "c1", "c2"}));
        QCOMPARE(menu->getLayer(QStringLiteral("l2"))->getOverlays().size(), 3);
    }

    void layerCountIsBounded()
    {
        QString xml;
        xml.reserve(MFXmlRenderThemeStyleMenuReader::MAX_ENTRIES * 24);
        for (int i = 0; i <= MFXmlRenderThemeStyleMenuReader::MAX_ENTRIES; ++i)
            xml += QStringLiteral("<layer id=\"%1\"/>").arg(i);
        WarningRecorder recorder;
        const auto menu = readMenu(inMenu(xml));
        QCOMPARE(menu->getLayers().size(), MFXmlRenderThemeStyleMenuReader::MAX_ENTRIES);
        QVERIFY(!menu->getLayer(QString::number(MFXmlRenderThemeStyleMenuReader::MAX_ENTRIES)));
        QCOMPARE(recorder.warnings().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMFXmlRenderThemeStyleMenu)
#include "tst_mfxmlrenderthemestylemenu.moc"
