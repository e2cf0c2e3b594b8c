// One drinking-water place: defaults, filled from a place of the service's reply, the text
// of its type in the current language, no copies, and its turn into a track waypoint.

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "settings/globalsettings.h"
#include "ui/translator.h"
#include "ui/uiresources.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/watersupplyatwaypoint.h"

using Place = WaterSupplyAtWaypoint;

class TestWaterSupplyAtWaypoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void defaults();
    void fromPlace_data();
    void fromPlace();
    void typeText_data();
    void typeText();
    void typeTextFollowsTheLanguage();
    void cannotBeCloned();
    void toTrackWaypoint();
    void settersSignalOnlyOnChange();
};

void TestWaterSupplyAtWaypoint::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    initUiResources();
    GlobalSettings::instance()->selectLanguage("en");
}

void TestWaterSupplyAtWaypoint::cleanup()
{
    GlobalSettings::instance()->selectLanguage("en");
}

void TestWaterSupplyAtWaypoint::defaults()
{
    Place place;
    QCOMPARE(place.waypointType(), AbstractWaypoint::WP_WaterSupplyAt);
    QVERIFY(!place.position().isValid());
    QVERIFY(place.waterSourceId().isEmpty());
    QVERIFY(place.name().isEmpty());
    QVERIFY(place.description().isEmpty());
    QVERIFY(place.photoName().isEmpty());
    QCOMPARE(place.rating(), 0);
    QCOMPARE(place.waterSourceType(), Place::WST_Unspecified);
    QVERIFY(!place.dateModified().isValid());
    QVERIFY(!place.waterSourceDeactivated());
    QCOMPARE(place.icon(), QString(":/images/marker_cat_drinkingwater.png"));
    QVERIFY(QFile::exists(place.icon()));
    QCOMPARE(place.property("waterSourceType"), QVariant(0));
}

void TestWaterSupplyAtWaypoint::fromPlace_data()
{
    QTest::addColumn<QVariantMap>("place");
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<QDateTime>("modified");

    const QDateTime may = QDateTime(QDate(2017, 5, 1), QTime(13, 45), Qt::LocalTime);
    const QVariantMap base{{"id", "w-1"}, {"modified_date", "2017-05-01 13:45:00"}};
    const auto with = [&base](const char *key, const QVariant &value) {
        QVariantMap place = base;
        place.insert(key, value);
        return place;
    };
    QTest::newRow("deactivated 1") << with("deactivated", 1) << true << may;
    QTest::newRow("deactivated \"1\"") << with("deactivated", "1") << true << may;
    QTest::newRow("deactivated true") << with("deactivated", true) << true << may;
    QTest::newRow("deactivated 0") << with("deactivated", 0) << false << may;
    QTest::newRow("deactivated \"0\"") << with("deactivated", "0") << false << may;
    QTest::newRow("deactivated false") << with("deactivated", false) << false << may;
    QTest::newRow("deactivated missing") << base << false << may;
    QTest::newRow("date without the time") << with("modified_date", "2017-05-01") << false << QDateTime();
    QTest::newRow("date missing") << QVariantMap{{"id", "w-1"}} << false << QDateTime();
}

void TestWaterSupplyAtWaypoint::fromPlace()
{
    QFETCH(QVariantMap, place);
    QFETCH(bool, deactivated);
    QFETCH(QDateTime, modified);
    place.insert("lat", 48.2);
    place.insert("lng", "16.35");
    place.insert("name", "Fountain");
    place.insert("description", "cold");
    place.insert("photoname", "f.jpg");
    place.insert("rating", "4");
    place.insert("type", 9);
    std::unique_ptr<Place> waypoint(Place::fromPlace(place));
    QVERIFY(!waypoint->parent());
    QCOMPARE(Place::placeId(place), QString("w-1"));
    QCOMPARE(waypoint->waterSourceId(), QString("w-1"));
    QCOMPARE(waypoint->position(), QGeoCoordinate(48.2, 16.35));
    QCOMPARE(waypoint->name(), QString("Fountain"));
    QCOMPARE(waypoint->description(), QString("cold"));
    QCOMPARE(waypoint->photoName(), QString("f.jpg"));
    QCOMPARE(waypoint->rating(), 4);
    // Stored as the service sent it; only its text falls back.
    QCOMPARE(int(waypoint->waterSourceType()), 9);
    QCOMPARE(waypoint->waterSourceDeactivated(), deactivated);
    QCOMPARE(waypoint->dateModified(), modified);
    QCOMPARE(waypoint->dateModified().isValid(), modified.isValid());
    QCOMPARE(waypoint->icon(), QString(":/images/marker_cat_drinkingwater.png"));

    // Missing or malformed values give empty, zero and invalid ones.
    std::unique_ptr<Place> empty(Place::fromPlace({{"lat", "north"}, {"rating", "high"}}));
    QCOMPARE(empty->position(), QGeoCoordinate(0, 0));
    QCOMPARE(empty->rating(), 0);
    QVERIFY(empty->waterSourceId().isEmpty());
    QCOMPARE(empty->waterSourceType(), Place::WST_Unspecified);
}

void TestWaterSupplyAtWaypoint::typeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warns");
    QTest::newRow("0") << 0 << "Unspecified" << false;
    QTest::newRow("1") << 1 << "Well" << false;
    QTest::newRow("2") << 2 << "Alpine brook" << false;
    QTest::newRow("3") << 3 << "Brook" << false;
    QTest::newRow("4") << 4 << "Water tap" << false;
    QTest::newRow("5") << 5 << "Spring" << false;
    QTest::newRow("6") << 6 << "Unspecified" << true;
    QTest::newRow("-1") << -1 << "Unspecified" << true;
}

void TestWaterSupplyAtWaypoint::typeText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, warns);
    Place place;
    place.update_waterSourceType(static_cast<Place::WaterSourceType>(type));
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QString("Unkown water source type: %1").arg(type)));
    QCOMPARE(place.getWaterSourceTypeString(), text);
    QCOMPARE(int(place.waterSourceType()), type);
}

void TestWaterSupplyAtWaypoint::typeTextFollowsTheLanguage()
{
    Place place;
    place.update_waterSourceType(Place::WST_Well);
    QCOMPARE(place.getWaterSourceTypeString(), QString("Well"));
    GlobalSettings::instance()->selectLanguage("de");
    QCOMPARE(place.getWaterSourceTypeString(), Translator::instance()->strWell());
    QCOMPARE(place.getWaterSourceTypeString(), QString("Brunnen"));
    QCOMPARE(Place::getStringForWaterSourceType(Place::WST_WaterTap), QString("Wasserhahn"));
}

void TestWaterSupplyAtWaypoint::cannotBeCloned()
{
    Place place;
    place.setObjectName("source");
    QTest::ignoreMessage(QtWarningMsg, "WaterSupplyAtWaypoint does not support cloning");
    QCOMPARE(place.clone(nullptr), nullptr);
    Place target;
    target.update_name("kept");
    QTest::ignoreMessage(QtWarningMsg, "WaterSupplyAtWaypoint does not support cloning");
    QCOMPARE(place.clone(&target), &target);
    QCOMPARE(target.name(), QString("kept"));
}

void TestWaterSupplyAtWaypoint::toTrackWaypoint()
{
    std::unique_ptr<Place> place(Place::fromPlace({{"id", "7"},
                                                   {"lat", 47.5},
                                                   {"lng", 11.25},
                                                   {"name", "Spring at the hut"},
                                                   {"description", "fresh"},
                                                   {"rating", 5},
                                                   {"type", 5},
                                                   {"modified_date", "2020-01-02 03:04:05"}}));
    std::unique_ptr<TrackWaypoint> first(place->toTrackWaypoint());
    std::unique_ptr<TrackWaypoint> second(place->toTrackWaypoint());
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    QVERIFY(!first->parent());
    QCOMPARE(first->waypointType(), AbstractWaypoint::WP_Track);
    QCOMPARE(first->position(), QGeoCoordinate(47.5, 11.25));
    QCOMPARE(first->name(), QString("Spring at the hut"));
    QCOMPARE(first->description(), QString("fresh"));
    QCOMPARE(first->dbRowId(), qlonglong(-1));
    QVERIFY(first->specialFields().isEmpty());
    QVERIFY(first->url().isEmpty());
    QCOMPARE(first->wp_cat_id(), qlonglong(-1));
    QVERIFY(first->icon() != place->icon());
}

void TestWaterSupplyAtWaypoint::settersSignalOnlyOnChange()
{
    Place place;
    QVERIFY(place.update_rating(3));
    QSignalSpy spy(&place, &Place::ratingChanged);
    QVERIFY(!place.update_rating(3));
    QCOMPARE(spy.count(), 0);
    QVERIFY(place.update_rating(4));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first(), QVariant(4));
    // The type is a plain enumeration (no meta type), so no QSignalSpy.
    QList<Place::WaterSourceType> types;
    connect(&place, &Place::waterSourceTypeChanged, this, [&types](Place::WaterSourceType type) { types << type; });
    QVERIFY(!place.update_waterSourceType(Place::WST_Unspecified));
    QVERIFY(place.update_waterSourceType(Place::WST_Brook));
    QCOMPARE(types, QList<Place::WaterSourceType>{Place::WST_Brook});
    QVERIFY(place.update_waterSourceDeactivated(true));
    QVERIFY(!place.update_waterSourceDeactivated(true));
}

QTEST_GUILESS_MAIN(TestWaterSupplyAtWaypoint)
#include "tst_watersupplyatwaypoint.moc"
