#include <QTest>

#include "mapsforge/poi/mfabstractpoipersistencemanager.h"
#include "mapsforge/poi/mfdoublelinkedpoicategory.h"
#include "mapsforge/poi/mfpoipointofinterest.h"

using TagList = QList<MFTag>;

Q_DECLARE_METATYPE(TagList)

namespace {

QSet<MFTag> tagSet(const TagList &tags)
{
    return QSet<MFTag>(tags.cbegin(), tags.cend());
}

} // namespace

// POI records (names, text form, identity) and the tag text of POI databases.
class TestMFPoiPointOfInterest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("de_AT"))); }

    void stringToTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TagList>("tags");
        const QString cr = QStringLiteral("\r");
        QTest::newRow("lines without = or with more")
            << "name=Tor" + cr + "shop" + cr + "a=b=c" << TagList{{"name", "Tor"}, {"a", "b=c"}};
        QTest::newRow("value with =, as in a URL")
            << "website=https://example.org/?id=5" << TagList{{"website", "https://example.org/?id=5"}};
        QTest::newRow("doubled =") << "a==b" << TagList{{"a", "=b"}};
        QTest::newRow("empty key or value") << "=b" + cr + "a=" + cr + "=" << TagList();
        QTest::newRow("trailing carriage return") << "a=1" + cr + "b=2" + cr << TagList{{"a", "1"}, {"b", "2"}};
        QTest::newRow("doubled carriage return") << "a=1" + cr + cr + "b=2" << TagList{{"a", "1"}, {"b", "2"}};
        QTest::newRow("empty") << QString() << TagList();
        QTest::newRow("same key twice") << "name=A" + cr + "name=B" << TagList{{"name", "A"}, {"name", "B"}};
    }
    void stringToTags()
    {
        QFETCH(QString, text);
        QFETCH(TagList, tags);
        QCOMPARE(MFAbstractPoiPersistenceManager::stringToTags(text), tagSet(tags));
    }

    void tagTextRoundTrip()
    {
        const QSet<MFTag> tags = tagSet({{"name", "Cafe Central"},
                                         {"name:de", "Zentralcafé"},
                                         {"website", "https://example.org/?a=1&b=2"},
                                         {"opening_hours", "Mo-Fr 08:00-18:00"}});
        const QString text = MFAbstractPoiPersistenceManager::tagsToString(tags);
        QCOMPARE(text.count(QLatin1Char('\r')), 3);
        QVERIFY(!text.endsWith(QLatin1Char('\r')));
        QCOMPARE(MFAbstractPoiPersistenceManager::stringToTags(text), tags);
        QCOMPARE(MFAbstractPoiPersistenceManager::tagsToString({MFTag("a", "b")}), QStringLiteral("a=b"));
        QCOMPARE(MFAbstractPoiPersistenceManager::tagsToString({}), QString());
    }

    void names_data()
    {
        QTest::addColumn<TagList>("tags");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        const TagList vienna{{"name", "Vienna"}, {"name:de", "Wien"}};
        QTest::newRow("de-AT falls back to de") << vienna << "de-AT"
                                                << "Wien";
        QTest::newRow("de_AT falls back to de") << vienna << "de_AT"
                                                << "Wien";
        QTest::newRow("exact language first")
            << TagList{{"name", "Vienna"}, {"name:de", "Wien"}, {"name:de-at", "Wean"}} << "de-AT"
            << "Wean";
        QTest::newRow("keys ignore case") << TagList{{"name", "Vienna"}, {"Name:DE", "Wien"}} << "de"
                                          << "Wien";
        QTest::newRow("language ignores case") << vienna << "DE"
                                               << "Wien";
        QTest::newRow("other language: name") << vienna << "fr"
                                              << "Vienna";
        QTest::newRow("blank language: name") << vienna << "  "
                                              << "Vienna";
        QTest::newRow("empty language: name") << vienna << ""
                                              << "Vienna";
        QTest::newRow("Name in capitals") << TagList{{"NAME", "Wien"}} << "it"
                                          << "Wien";
        QTest::newRow("no name") << TagList{{"old_name", "Vindobona"}, {"amenity", "cafe"}} << "de" << QString();
        QTest::newRow("only localized, other language") << TagList{{"name:de", "Wien"}} << "en" << QString();
    }
    void names()
    {
        QFETCH(TagList, tags);
        QFETCH(QString, language);
        QFETCH(QString, name);
        const MFPoiPointOfInterest poi(1, 48.2, 16.37, tagSet(tags), QSet<MFPoiCategory *>());
        QCOMPARE(poi.getName(language), name);
        QCOMPARE(poi.getName(language).isNull(), name.isNull());
    }

    void nameFollowsTheDefaultLocale()
    {
        const MFPoiPointOfInterest poi(1, 48.2, 16.37, tagSet({{"name", "Vienna"}, {"name:de", "Wien"}}),
                                       QSet<MFPoiCategory *>());
        QCOMPARE(poi.getName(), QStringLiteral("Wien"));
        QLocale::setDefault(QLocale(QStringLiteral("zh_TW")));
        QCOMPARE(poi.getName(), QStringLiteral("Vienna"));
        QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
    }

    void valuesAndIdentity()
    {
        MFDoubleLinkedPoiCategory root(QStringLiteral("Root"), nullptr, 40);
        MFDoubleLinkedPoiCategory cafe(QStringLiteral("Cafe"), &root, 12);
        const MFPoiPointOfInterest poi(5, 48.2, 16.37, QStringLiteral("Cafe Central"), &cafe);
        QCOMPARE(poi.getTags(), tagSet({{"name", "Cafe Central"}}));
        QCOMPARE(poi.getCategory(), &cafe);
        QCOMPARE(poi.getLatLong(), MFLatLong(48.2, 16.37));
        QCOMPARE(poi.toString(), QStringLiteral("POI: (48.2,16.37) 1 12"));

        MFPoiPointOfInterest moved(5, 1.0, 2.0, QSet<MFTag>(), QSet<MFPoiCategory *>());
        QVERIFY(poi.equals(&moved));
        QVERIFY(poi.equals(&poi));
        QVERIFY(!poi.equals(nullptr));
        QCOMPARE(moved.getCategory(), nullptr);
        moved.setValues(6, 3.0, 4.0, tagSet({{"a", "b"}}), {&root});
        QVERIFY(!poi.equals(&moved));
        QCOMPARE(moved.getLatitude(), 3.0);
        QCOMPARE(moved.getLongitude(), 4.0);
        QCOMPARE(moved.getCategory(), &root);
    }

    void textWithSeveralCategories()
    {
        MFDoubleLinkedPoiCategory a(QStringLiteral("A"), nullptr, 12);
        MFDoubleLinkedPoiCategory b(QStringLiteral("B"), nullptr, 40);
        const QSet<MFPoiCategory *> categories{&a, &b};
        const MFPoiPointOfInterest poi(1, 48.2, 16.37, tagSet({{"a", "1"}, {"b", "2"}, {"c", "3"}}), categories);
        QString expected = QStringLiteral("POI: (48.2,16.37) 3");
        for (const MFPoiCategory *category : categories)
            expected += QStringLiteral(" %1").arg(category->getId());
        QCOMPARE(poi.toString(), expected);
        const MFPoiPointOfInterest berlin(1, 52.516666, 13.4, QSet<MFTag>(), QSet<MFPoiCategory *>());
        QCOMPARE(berlin.toString(), QStringLiteral("POI: (52.5167,13.4) 0"));
    }
};

QTEST_GUILESS_MAIN(TestMFPoiPointOfInterest)
#include "tst_mfpoipointofinterest.moc"
