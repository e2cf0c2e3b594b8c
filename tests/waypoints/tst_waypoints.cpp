// Waypoint and overlay records: defaults, the icon check and the Garmin symbol style, the
// settings that complex waypoints follow, their stored maps, copies with their media files,
// and which media files may be removed from the disk.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "media/mediaentry.h"
#include "settings/globalsettings.h"
#include "testpoint.h"
#include "ui/uiresources.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

const char *const GARMIN = ":/data/garmin/12.png";
const char *const GARMIN_PLAIN = ":/data/garmin_plain/12.png";

bool touch(const QString &path, const QByteArray &content = QByteArray("x"))
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QStringList keysOf(const QVariantMap &map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

} // namespace

class TestWaypoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaults();
    void iconCheck_data();
    void iconCheck();
    void garminStyleOnIconChange_data();
    void garminStyleOnIconChange();
    void garminStyleFollowsSetting();
    void markerSizeReachesComplexWaypointsOnly();
    void goneSettingsAreIgnored();
    void distancesToLocation();

    void toMapOfNewPoints();
    void moveableOnlyMap();
    void waypointMapRoundTrip();
    void emptyMapChangesNothing();
    void mediaPaths_data();
    void mediaPaths();
    void mediaElementsThatAreNotMaps();
    void loadingTwiceListsMediaTwice();

    void cloneCopiesFieldsAndMedia();
    void copyToKeepsTargetsOwnFields();
    void cloneIntoOtherKindChangesNothing();
    void deleteMediaFilesOnlyInsideDataFolder();
    void insideFolder_data();
    void insideFolder();
    void waypointLessThan_data();
    void waypointLessThan();

    void overlayMapRoundTrip();
    void lists();

private:
    QTemporaryDir m_dir;
    QString m_root;
    int m_markerSize = 0;
};

void TestWaypoints::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    initUiResources();
    QVERIFY(m_dir.isValid());
    m_root = GlobalSettings::instance()->appRootPath();
    QVERIFY(QDir().mkpath(m_root + "/media"));
    m_markerSize = GlobalSettings::instance()->waypointMarkerSize();
    QVERIFY(QFile::exists(GARMIN));
    QVERIFY(QFile::exists(GARMIN_PLAIN));
}

void TestWaypoints::init()
{
    GlobalSettings::instance()->set_usePlainGarminSymbols(false);
    GlobalSettings::instance()->set_waypointMarkerSize(m_markerSize);
}

void TestWaypoints::cleanup()
{
    QDir(m_root + "/media").removeRecursively();
    QDir().mkpath(m_root + "/media");
}

void TestWaypoints::defaults()
{
    GlobalSettings::instance()->set_waypointMarkerSize(33);
    const QDateTime before = QDateTime::currentDateTime();
    TestPoint point(QGeoCoordinate(1, 2));
    QVERIFY(point.time() >= before && point.time() <= QDateTime::currentDateTime());
    QCOMPARE(point.waypointType(), AbstractWaypoint::WP_SearchResult);
    QCOMPARE(point.iconWidth(), 33);
    QCOMPARE(point.iconHeight(), 33);
    QCOMPARE(point.iconAlign(), AbstractWaypoint::IA_Top);
    QCOMPARE(point.preferredZIndex(), 2);
    QCOMPARE(point.distanceToLocation(), 0.0);
    QVERIFY(!point.childOfCluster());
    QVERIFY(point.moveable());
    QVERIFY(point.visible());

    TrackWaypoint waypoint(QGeoCoordinate(1, 2));
    QCOMPARE(waypoint.preferredZIndex(), 3);
    QCOMPARE(waypoint.dbRowId(), qlonglong(-1));
    QCOMPARE(waypoint.wp_cat_id(), qlonglong(-1));
    QVERIFY(waypoint.media());
    QCOMPARE(waypoint.media()->parent(), &waypoint);
    QVERIFY(waypoint.media()->isEmpty());

    // The properties after the first nine, in role order.
    const QMetaObject *meta = &AbstractWaypoint::staticMetaObject;
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << meta->property(i).name();
    QCOMPARE(names.mid(9), QStringList({"distanceToLocation", "iconWidth", "iconHeight", "iconAlign", "childOfCluster",
                                        "preferredZIndex"}));
}

void TestWaypoints::iconCheck_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("emitted");

    QTest::newRow("missing file") << QDir::tempPath() + "/no-such-folder/marker.png" << QString() << 2;
    QTest::newRow("qrc address") << "qrc:/images/marker_red.png"
                                 << "qrc:/images/marker_red.png" << 1;
    QTest::newRow("garmin resource") << GARMIN << GARMIN << 1;
    QTest::newRow("missing resource") << ":/data/garmin/9999.png" << QString() << 2;
    QTest::newRow("Qrc in other case") << "QRC:/images/marker_red.png" << QString() << 2;
}

void TestWaypoints::iconCheck()
{
    QFETCH(QString, icon);
    QFETCH(QString, expected);
    QFETCH(int, emitted);

    TestPoint point;
    // The check runs inside the first emission, before any later receiver: those see the
    // icon as it ends, in both signals.
    QSignalSpy spy(&point, &AbstractWaypoint::iconChanged);
    point.update_icon(icon);
    QCOMPARE(point.icon(), expected);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(spy.last().first().toString(), expected);
    QCOMPARE(point.iconHandled, emitted);

    // An existing file stays.
    const QString file = m_dir.filePath("marker.png");
    QVERIFY(touch(file));
    point.update_icon(file);
    QCOMPARE(point.icon(), file);
    QCOMPARE(point.iconHandled, emitted + 1);
}

void TestWaypoints::garminStyleOnIconChange_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("resized");
    QTest::addColumn<int>("emitted");

    QTest::newRow("plain on, normal symbol")
        << true << GARMIN << GARMIN_PLAIN << int(AbstractWaypoint::IA_Center) << true << 2;
    QTest::newRow("plain on, normal symbol address") << true << QString("qrc") + GARMIN << QString("qrc") + GARMIN_PLAIN
                                                     << int(AbstractWaypoint::IA_Center) << true << 2;
    QTest::newRow("plain on, plain symbol")
        << true << GARMIN_PLAIN << GARMIN_PLAIN << int(AbstractWaypoint::IA_Center) << true << 1;
    QTest::newRow("plain on, other icon")
        << true << "qrc:/images/marker_red.png"
        << "qrc:/images/marker_red.png" << int(AbstractWaypoint::IA_Top) << false << 1;
    QTest::newRow("plain off, plain symbol")
        << false << GARMIN_PLAIN << GARMIN << int(AbstractWaypoint::IA_Top) << true << 2;
    QTest::newRow("plain off, normal symbol")
        << false << GARMIN << GARMIN << int(AbstractWaypoint::IA_Top) << false << 1;
}

void TestWaypoints::garminStyleOnIconChange()
{
    QFETCH(bool, plain);
    QFETCH(QString, icon);
    QFETCH(QString, expected);
    QFETCH(int, align);
    QFETCH(bool, resized);
    QFETCH(int, emitted);

    GlobalSettings::instance()->set_usePlainGarminSymbols(plain);
    TrackWaypoint waypoint;
    waypoint.update_iconWidth(7);
    waypoint.update_iconHeight(8);
    // Start from the other alignment so that a change of it shows.
    if (!plain)
        waypoint.update_iconAlign(AbstractWaypoint::IA_Center);
    const int startAlign = waypoint.iconAlign();
    QSignalSpy spy(&waypoint, &AbstractWaypoint::iconChanged);
    waypoint.update_icon(icon);
    QCOMPARE(waypoint.icon(), expected);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(int(waypoint.iconAlign()), resized ? align : startAlign);
    QCOMPARE(waypoint.iconWidth(), resized ? m_markerSize : 7);
    QCOMPARE(waypoint.iconHeight(), resized ? m_markerSize : 8);
}

void TestWaypoints::garminStyleFollowsSetting()
{
    TrackWaypoint first;
    TrackWaypoint second;
    TrackWaypoint other;
    TestPoint plainKind;
    first.update_icon(GARMIN);
    second.update_icon(QString("qrc") + GARMIN);
    other.update_icon("qrc:/images/marker_red.png");
    plainKind.update_icon(GARMIN);
    other.update_iconWidth(5);
    QSignalSpy firstSpy(&first, &AbstractWaypoint::iconChanged);
    QSignalSpy otherSpy(&other, &AbstractWaypoint::iconChanged);

    GlobalSettings::instance()->set_usePlainGarminSymbols(true);
    QCOMPARE(first.icon(), QString(GARMIN_PLAIN));
    QCOMPARE(second.icon(), QString("qrc") + GARMIN_PLAIN);
    QCOMPARE(first.iconAlign(), AbstractWaypoint::IA_Center);
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(other.icon(), QString("qrc:/images/marker_red.png"));
    QCOMPARE(other.iconAlign(), AbstractWaypoint::IA_Top);
    QCOMPARE(other.iconWidth(), 5);
    QCOMPARE(otherSpy.count(), 0);
    QCOMPARE(plainKind.icon(), QString(GARMIN));

    GlobalSettings::instance()->set_usePlainGarminSymbols(false);
    QCOMPARE(first.icon(), QString(GARMIN));
    QCOMPARE(second.icon(), QString("qrc") + GARMIN);
    QCOMPARE(first.iconAlign(), AbstractWaypoint::IA_Top);
    QCOMPARE(firstSpy.count(), 2);
    QCOMPARE(other.iconWidth(), 5);
    QCOMPARE(otherSpy.count(), 0);
}

void TestWaypoints::markerSizeReachesComplexWaypointsOnly()
{
    TrackWaypoint waypoint;
    waypoint.update_icon("qrc:/images/marker_red.png");
    TestPoint point;
    QSignalSpy widthSpy(&waypoint, &AbstractWaypoint::iconWidthChanged);
    GlobalSettings::instance()->set_waypointMarkerSize(m_markerSize + 10);
    QCOMPARE(waypoint.iconWidth(), m_markerSize + 10);
    QCOMPARE(waypoint.iconHeight(), m_markerSize + 10);
    QCOMPARE(widthSpy.count(), 1);
    QCOMPARE(point.iconWidth(), m_markerSize);
    QCOMPARE(point.iconHeight(), m_markerSize);
}

void TestWaypoints::goneSettingsAreIgnored()
{
    // A settings object that is not the live one stands for the one a point saw before
    // shut-down: the point must not reach the next one.
    TrackWaypoint waypoint;
    waypoint.update_icon(GARMIN);
    QPointer<GlobalSettings> settings = GlobalSettings::instance();
    QSignalSpy spy(&waypoint, &AbstractWaypoint::iconChanged);
    delete settings.data();
    QVERIFY(!settings);
    GlobalSettings::instance()->set_usePlainGarminSymbols(true);
    waypoint.update_icon(QString("qrc") + GARMIN);
    QCOMPARE(waypoint.icon(), QString("qrc") + GARMIN);
    QCOMPARE(spy.count(), 1);
    // Without its settings object a point has no data root: paths stay as they are.
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, m_root + "/media/a.jpg", true));
    QCOMPARE(waypoint.toMap().value("media").toList().value(0).toMap().value("mf").toString(), m_root + "/media/a.jpg");
}

void TestWaypoints::distancesToLocation()
{
    const QGeoCoordinate reference(47.0, 11.0);
    AbstractWaypointList list;
    auto *near = new TestPoint(QGeoCoordinate(47.001, 11.0));
    auto *far = new TrackWaypoint(QGeoCoordinate(47.1, 11.0));
    list.append(near);
    list.append(far);
    QSignalSpy nearSpy(near, &AbstractWaypoint::distanceToLocationChanged);
    QSignalSpy rowSpy(&list, &QAbstractItemModel::dataChanged);
    list.updateDistancesToLocation(reference);
    QCOMPARE(near->distanceToLocation(), near->position().distanceTo(reference));
    QCOMPARE(far->distanceToLocation(), far->position().distanceTo(reference));
    QCOMPARE(nearSpy.count(), 1);
    QCOMPARE(rowSpy.count(), 2);
    list.updateDistancesToLocation(reference);
    QCOMPARE(nearSpy.count(), 1);

    near->setDistanceToLocationQuietly(far->position());
    QCOMPARE(near->distanceToLocation(), near->position().distanceTo(far->position()));
    QCOMPARE(nearSpy.count(), 1);
    near->updateDistanceToLocation(reference);
    QCOMPARE(nearSpy.count(), 2);
}

void TestWaypoints::toMapOfNewPoints()
{
    TestPoint point;
    const QVariantMap plain = point.toMap();
    QCOMPARE(keysOf(plain), QStringList({"moveable", "specialfields"}));
    QCOMPARE(plain.value("specialfields"), QVariant(QVariantMap()));
    QCOMPARE(plain.value("moveable"), QVariant(true));

    TrackWaypoint waypoint;
    const QVariantMap complex = waypoint.toMap();
    QCOMPARE(keysOf(complex), QStringList({"cat_id", "media", "moveable", "specialfields"}));
    QCOMPARE(complex.value("media"), QVariant(QVariantList()));
    QCOMPARE(complex.value("cat_id"), QVariant(qlonglong(-1)));
}

void TestWaypoints::moveableOnlyMap()
{
    TrackWaypoint waypoint;
    waypoint.update_specialFields({{"gc", 1}});
    QSignalSpy moveableSpy(&waypoint, &AbstractWaypoint::moveableChanged);
    QSignalSpy fieldsSpy(&waypoint, &AbstractWaypoint::specialFieldsChanged);
    waypoint.loadFromMap({{"moveable", false}});
    QVERIFY(!waypoint.moveable());
    QCOMPARE(moveableSpy.count(), 0);
    QCOMPARE(fieldsSpy.count(), 0);
    QCOMPARE(waypoint.specialFields(), QVariantMap({{"gc", 1}}));
    QVERIFY(waypoint.media()->isEmpty());
    QCOMPARE(waypoint.wp_cat_id(), qlonglong(-1));
}

void TestWaypoints::waypointMapRoundTrip()
{
    TrackWaypoint waypoint(QGeoCoordinate(1, 2));
    waypoint.update_wp_cat_id(9);
    waypoint.update_moveable(false);
    waypoint.update_specialFields({{"gc", 1}});
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, m_root + "/media/a.jpg", true));
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Audio, "/elsewhere/b.ogg", true));
    const QVariantMap map = waypoint.toMap();
    QCOMPARE(map.value("media").toList().first().toMap(),
             QVariantMap({{"mf", "/::REPLACE_ME::/media/a.jpg"}, {"mt", 1}}));
    TrackWaypoint copy;
    QSignalSpy categorySpy(&copy, &AbstractComplexWaypoint::wp_cat_idChanged);
    copy.loadFromMap(map);
    QCOMPARE(copy.wp_cat_id(), qlonglong(9));
    QCOMPARE(categorySpy.count(), 1);
    QVERIFY(!copy.moveable());
    QCOMPARE(copy.specialFields(), waypoint.specialFields());
    QCOMPARE(copy.mediaFilePaths(), waypoint.mediaFilePaths());
    QCOMPARE(copy.media()->at(1)->mediaType(), MediaEntry::MT_Audio);
    QVERIFY(copy.media()->at(0)->isDeleteable());
    QCOMPARE(copy.media()->at(0)->parent(), copy.media());
    QCOMPARE(copy.toMap(), map);
}

void TestWaypoints::emptyMapChangesNothing()
{
    TrackWaypoint waypoint;
    waypoint.loadFromMap(QVariantMap());
    QCOMPARE(waypoint.wp_cat_id(), qlonglong(-1));
    QVERIFY(waypoint.moveable());
    QVERIFY(waypoint.media()->isEmpty());
    QCOMPARE(waypoint.dbRowId(), qlonglong(-1));
    QCOMPARE(waypoint.waypointType(), AbstractWaypoint::WP_Track);
}

void TestWaypoints::mediaPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");

    const QString rootWithBackslashes = QString(m_root).replace('/', '\\');
    QTest::newRow("inside") << m_root + "/media/a.jpg"
                            << "/::REPLACE_ME::/media/a.jpg" << m_root + "/media/a.jpg";
    QTest::newRow("inside, backslashes") << rootWithBackslashes + "\\media\\a.jpg"
                                         << "/::REPLACE_ME::/media/a.jpg" << m_root + "/media/a.jpg";
    QTest::newRow("outside") << "/elsewhere/b.jpg"
                             << "/elsewhere/b.jpg"
                             << "/elsewhere/b.jpg";
    QTest::newRow("outside, backslashes") << "C:\\photos\\b.jpg"
                                          << "C:/photos/b.jpg"
                                          << "C:/photos/b.jpg";
}

void TestWaypoints::mediaPaths()
{
    QFETCH(QString, file);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);

    TrackWaypoint waypoint;
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, file, true));
    const QVariantMap map = waypoint.toMap();
    QCOMPARE(map.value("media").toList().value(0).toMap().value("mf").toString(), stored);
    TrackWaypoint copy;
    copy.loadFromMap(map);
    QCOMPARE(copy.mediaFilePaths(), QStringList(loaded));
}

void TestWaypoints::mediaElementsThatAreNotMaps()
{
    TrackWaypoint waypoint;
    const QVariantList media{QString("not a map"), QVariantMap({{"mt", 2}}),
                             QVariantMap({{"mf", "/::REPLACE_ME::/media/c.wav"}}), 7};
    waypoint.loadFromMap({{"media", media}});
    QCOMPARE(waypoint.media()->count(), 4);
    QCOMPARE(waypoint.mediaFilePaths(), QStringList({QString(), QString(), m_root + "/media/c.wav", QString()}));
    QCOMPARE(waypoint.media()->at(0)->mediaType(), MediaEntry::MT_Icon);
    QCOMPARE(waypoint.media()->at(1)->mediaType(), MediaEntry::MT_Audio);
    QCOMPARE(waypoint.media()->at(2)->mediaType(), MediaEntry::MT_Icon);
    // "media" that is not a list adds nothing.
    waypoint.loadFromMap({{"media", QString("x")}});
    QCOMPARE(waypoint.media()->count(), 4);
}

void TestWaypoints::loadingTwiceListsMediaTwice()
{
    TrackWaypoint waypoint;
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, m_root + "/media/a.jpg", true));
    const QVariantMap map = waypoint.toMap();
    TrackWaypoint copy;
    QSignalSpy inserted(copy.media(), &QAbstractItemModel::rowsInserted);
    copy.loadFromMap(map);
    copy.loadFromMap(map);
    QCOMPARE(copy.mediaFilePaths(), QStringList({m_root + "/media/a.jpg", m_root + "/media/a.jpg"}));
    QCOMPARE(inserted.count(), 2);
}

void TestWaypoints::cloneCopiesFieldsAndMedia()
{
    const QString photo = m_root + "/media/photo.jpg";
    QVERIFY(touch(photo, "photo bytes"));
    TrackWaypoint waypoint(QGeoCoordinate(3, 4, 5));
    waypoint.update_name("Summit");
    waypoint.update_description("d");
    waypoint.update_url("https://example.org");
    waypoint.update_wp_cat_id(2);
    waypoint.update_dbRowId(6);
    waypoint.update_distance(12.5f);
    waypoint.update_visible(false);
    waypoint.update_icon("qrc:/images/marker_red.png");
    waypoint.update_time(QDateTime::fromMSecsSinceEpoch(1600000000000LL));
    waypoint.update_moveable(false);
    waypoint.update_specialFields({{"gc", 1}});
    waypoint.update_distanceToLocation(99.0);
    waypoint.update_childOfCluster(true);
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, photo, true));

    QScopedPointer<TrackWaypoint> copy(qobject_cast<TrackWaypoint *>(waypoint.clone(nullptr)));
    QVERIFY(copy);
    QVERIFY(!copy->parent());
    QCOMPARE(copy->position(), waypoint.position());
    QCOMPARE(copy->name(), QString("Summit"));
    QCOMPARE(copy->description(), QString("d"));
    QCOMPARE(copy->url(), QString("https://example.org"));
    QCOMPARE(copy->wp_cat_id(), qlonglong(2));
    QCOMPARE(copy->time(), waypoint.time());
    QCOMPARE(copy->distance(), 12.5f);
    QVERIFY(!copy->visible());
    QCOMPARE(copy->icon(), waypoint.icon());
    QCOMPARE(copy->distanceToLocation(), 99.0);
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
    QVERIFY(copy->moveable());
    QVERIFY(copy->specialFields().isEmpty());
    QVERIFY(!copy->childOfCluster());
    QCOMPARE(copy->preferredZIndex(), 3);

    QCOMPARE(copy->mediaFilePaths(), QStringList(m_root + "/media/photo_0.jpg"));
    QCOMPARE(copy->media()->at(0)->mediaType(), MediaEntry::MT_Image);
    QVERIFY(copy->media()->at(0)->isDeleteable());
    QFile copied(m_root + "/media/photo_0.jpg");
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("photo bytes"));
    QVERIFY(QFile::exists(photo));

    // The next copy takes the next free counter; toTrackWaypoint is a clone too.
    QScopedPointer<TrackWaypoint> second(waypoint.toTrackWaypoint());
    QCOMPARE(second->mediaFilePaths(), QStringList(m_root + "/media/photo_1.jpg"));
    QCOMPARE(second->name(), QString("Summit"));
    QCOMPARE(waypoint.mediaFilePaths(), QStringList(photo));
}

void TestWaypoints::copyToKeepsTargetsOwnFields()
{
    const QString missing = m_root + "/media/gone.wav";
    TrackWaypoint waypoint(QGeoCoordinate(1, 1));
    waypoint.update_specialFields({{"a", 1}});
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Audio, missing, true));
    TrackWaypoint target(QGeoCoordinate(2, 2));
    target.update_dbRowId(8);
    target.update_moveable(false);
    target.update_specialFields({{"b", 2}});
    target.update_iconWidth(11);
    target.update_preferredZIndex(9);
    target.media()->append(new MediaEntry(MediaEntry::MT_Image, "/elsewhere/own.jpg", true));

    QTest::ignoreMessage(QtWarningMsg, qPrintable("Error while copying file from " + missing + " to " + missing));
    QCOMPARE(waypoint.copyTo(&target), &target);
    QCOMPARE(target.position(), QGeoCoordinate(1, 1));
    QCOMPARE(target.dbRowId(), qlonglong(8));
    QVERIFY(!target.moveable());
    QCOMPARE(target.specialFields(), QVariantMap({{"b", 2}}));
    QCOMPARE(target.iconWidth(), 11);
    QCOMPARE(target.preferredZIndex(), 9);
    // A file that cannot be copied still gets its entry, at the new (missing) path.
    QCOMPARE(target.mediaFilePaths(), QStringList({"/elsewhere/own.jpg", missing}));
    QVERIFY(!waypoint.copyTo(nullptr));
}

void TestWaypoints::cloneIntoOtherKindChangesNothing()
{
    TrackWaypoint waypoint(QGeoCoordinate(1, 1));
    waypoint.update_name("a");
    TestPoint other;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TrackWaypoint::clone\\(\\): target is not a complex"));
    QCOMPARE(waypoint.clone(&other), &other);
    QVERIFY(other.name().isEmpty());
    QScopedPointer<TrackWaypoint> converted(other.toTrackWaypoint());
    QCOMPARE(converted->waypointType(), AbstractWaypoint::WP_Track);
}

void TestWaypoints::deleteMediaFilesOnlyInsideDataFolder()
{
    const QString inside = m_root + "/media/photo.jpg";
    const QString outside = m_dir.filePath("outside.jpg");
    QVERIFY(touch(inside));
    QVERIFY(touch(outside));
    TrackWaypoint waypoint;
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, inside, true));
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, outside, true));
    waypoint.media()->append(new MediaEntry(MediaEntry::MT_Image, m_root + "/media/missing.jpg", true));
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Media file outside the data folder kept: " + outside));
    waypoint.deleteMediaFiles();
    QVERIFY(!QFile::exists(inside));
    QVERIFY(QFile::exists(outside));
    QCOMPARE(waypoint.media()->count(), 3);
}

void TestWaypoints::insideFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << "data/media/a.jpg" << true;
    QTest::newRow("outside") << "other/a.jpg" << false;
    QTest::newRow("dot dot out") << "data/media/../../other/a.jpg" << false;
    QTest::newRow("name prefix") << "data_x/a.jpg" << false;
    QTest::newRow("link out") << "data/link.jpg" << false;
    QTest::newRow("missing") << "data/missing.jpg" << false;
}

void TestWaypoints::insideFolder()
{
    QFETCH(QString, file);
    QFETCH(bool, inside);
    const QString base = m_dir.path() + "/";
    QDir().mkpath(base + "data/media");
    QDir().mkpath(base + "other");
    QDir().mkpath(base + "data_x");
    for (const char *name : {"data/media/a.jpg", "other/a.jpg", "data_x/a.jpg"}) {
        QFile f(base + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile::link(base + "other/a.jpg", base + "data/link.jpg");
    QCOMPARE(AbstractComplexWaypoint::isInsideFolder(base + file, base + "data"), inside);
}

void TestWaypoints::waypointLessThan_data()
{
    QTest::addColumn<QGeoCoordinate>("a");
    QTest::addColumn<QGeoCoordinate>("b");
    QTest::addColumn<bool>("aBeforeB");
    QTest::addColumn<bool>("bBeforeA");
    QTest::newRow("south-west") << QGeoCoordinate(1, 1) << QGeoCoordinate(2, 2) << true << false;
    QTest::newRow("opposite directions") << QGeoCoordinate(1, 5) << QGeoCoordinate(2, 3) << false << false;
    QTest::newRow("one coordinate differs") << QGeoCoordinate(1, 1) << QGeoCoordinate(1, 2) << false << false;
    QTest::newRow("same place") << QGeoCoordinate(1, 1) << QGeoCoordinate(1, 1) << false << false;
}

void TestWaypoints::waypointLessThan()
{
    QFETCH(QGeoCoordinate, a);
    QFETCH(QGeoCoordinate, b);
    QFETCH(bool, aBeforeB);
    QFETCH(bool, bBeforeA);
    TestPoint first(a);
    TrackWaypoint second(b);
    QCOMPARE(::waypointLessThan(&first, &second), aBeforeB);
    QCOMPARE(::waypointLessThan(&second, &first), bBeforeA);
}

void TestWaypoints::overlayMapRoundTrip()
{
    MapsforgePoiOverlay overlay;
    overlay.update_filename(m_root + "/o/x.poi");
    overlay.update_minZoomLevel(4);
    overlay.update_wp_cat_id(3);
    const QVariantMap map = overlay.toMap();
    QCOMPARE(map.value("filename"), QVariant("/::REPLACE_ME::/o/x.poi"));
    MapsforgePoiOverlay copy;
    copy.loadFromMap(map);
    QCOMPARE(copy.filename(), overlay.filename());
    QCOMPARE(copy.minZoomLevel(), 4);
    QCOMPARE(copy.wp_cat_id(), qlonglong(3));
    QCOMPARE(copy.overlayType(), AbstractOverlay::ET_Mapsforge);
}

void TestWaypoints::lists()
{
    AbstractOverlayList overlays;
    QAbstractItemModelTester tester(&overlays, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *bookmarks = new BookmarkOverlay();
    bookmarks->update_dbRowId(5);
    overlays.append(bookmarks);
    QCOMPARE(overlays.getOverlayWithId(5), bookmarks);
    QVERIFY(!overlays.getOverlayWithId(6));
    TrackWaypointList waypoints;
    QAbstractItemModelTester waypointTester(&waypoints, QAbstractItemModelTester::FailureReportingMode::QtTest);
    waypoints.append(new TrackWaypoint(QGeoCoordinate(1, 1)));
    QCOMPARE(waypoints.count(), 1);
    QCOMPARE(waypoints.roleNames().value(waypoints.roleForName("preferredZIndex")), QByteArray("preferredZIndex"));
    QCOMPARE(waypoints.data(waypoints.index(0), waypoints.roleForName("preferredZIndex")), QVariant(3));
}

QTEST_GUILESS_MAIN(TestWaypoints)
#include "tst_waypoints.moc"
