// The analysis of Mapsforge, Oruxmaps and RMap files into map records: the fields of each kind,
// the refresh rules (Mapsforge keeps edited comments, RMap takes the file's description,
// Oruxmaps empties them), files the readers refuse with their explanation, a file deleted
// before its refresh, and an Oruxmaps zoom range out of bounds. Mapsforge files are written
// at test time by make_analysis_maps.py; the Oruxmaps and RMap maps are the build's test maps.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "genericonlinemap/rmap/rmapfile.h"
#include "genericonlinemap/utils.h"
#include "maps/mapfileobject.h"
#include "maps/mapsforgemapanalyzer.h"
#include "maps/oruxmapsmapanalyzer.h"
#include "maps/rmapmapanalyzer.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testpaths.h"

namespace {

const QString CACHE = QStringLiteral("/cache/db_1234.sqlite");
// The header values every case of make_analysis_maps.py shares.
const QGeoRectangle MAPSFORGE_BOX(QGeoCoordinate(47.75, 10.25), QGeoCoordinate(46.5, 12.5));
constexpr qint64 MAPSFORGE_DATE = Q_INT64_C(1600000000000);

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::Files);
    for (const QFileInfo &entry : entries) {
        if (!QFile::copy(entry.filePath(), to + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return true;
}

bool rewrite(const QString &path, const std::function<QString(QString)> &edit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = edit(QString::fromUtf8(file.readAll()));
    file.close();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

/// The fields a refresh may touch, to see that a failed refresh changes nothing.
QVariantList snapshot(const MapFileObject &map)
{
    const QGeoRectangle box = map.boundingBox();
    const QString boxText = QStringLiteral("%1 %2 %3 %4")
                                .arg(box.topLeft().latitude(), 0, 'g', 17)
                                .arg(box.topLeft().longitude(), 0, 'g', 17)
                                .arg(box.bottomRight().latitude(), 0, 'g', 17)
                                .arg(box.bottomRight().longitude(), 0, 'g', 17);
    return {map.name(),    map.mapFilePath(), map.cacheDatabaseFile(), map.filesize(),         map.timeModified(),
            boxText,       map.comments(),    map.defaultLatitude(),   map.defaultLongitude(), map.defaultZoom(),
            map.minZoom(), map.maxZoom(),     map.languages()};
}

void spoil(MapFileObject *map)
{
    map->set_filesize(1);
    map->set_timeModified(2);
    map->set_boundingBox(QGeoRectangle(QGeoCoordinate(1, 1), QGeoCoordinate(0, 2)));
    map->set_defaultLatitude(0.5);
    map->set_defaultLongitude(1.5);
    map->set_defaultZoom(3);
    map->set_minZoom(3);
    map->set_maxZoom(4);
    map->set_comments(QStringLiteral("Edited by the user"));
}

} // namespace

class TestMapAnalyzers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void mapsforgeCreate_data();
    void mapsforgeCreate();
    void mapsforgeRefused_data();
    void mapsforgeRefused();
    void mapsforgeRefreshKeepsComments();

    void oruxmapsCreate();
    void oruxmapsVariants_data();
    void oruxmapsVariants();
    void oruxmapsRefused_data();
    void oruxmapsRefused();
    void oruxmapsZoomRangeClamped();

    void rmapCreate();
    void rmapRefused();

    void refresh_data();
    void refresh();

private:
    QString mapsforge(const QString &name) const { return m_mapsforge.filePath(name + QStringLiteral(".map")); }
    QString oruxmapsCase(const QString &name) const { return testpaths::build(VORDANTHIS_TEST_ORUXMAPS "/") + name; }
    /// A copy of the Oruxmaps case "utm" in the scratch folder, under the name folder.
    QString utmCopy(const QString &folder);

    QTemporaryDir m_mapsforge;
    QTemporaryDir m_scratch;
};

void TestMapAnalyzers::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.maps.debug=true"));
    QVERIFY(m_mapsforge.isValid());
    QVERIFY(m_scratch.isValid());
    QProcess script;
    script.start(QStringLiteral("python3"),
                 {testpaths::source(VORDANTHIS_MAPSFORGE_ANALYSIS_SCRIPT), m_mapsforge.path()});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
    QVERIFY(QFileInfo::exists(mapsforge("v4-full")));
}

QString TestMapAnalyzers::utmCopy(const QString &folder)
{
    const QString target = m_scratch.filePath(folder);
    if (!copyFolder(oruxmapsCase("utm"), target))
        return QString();
    return target + QStringLiteral("/roads.xml");
}

void TestMapAnalyzers::mapsforgeCreate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("optionalFields");

    for (const char *version : {"v3", "v4", "v5"}) {
        QTest::addRow("%s without optional fields", version) << QStringLiteral("%1-plain").arg(version) << false;
        QTest::addRow("%s with start, zoom, languages, comment", version)
            << QStringLiteral("%1-full").arg(version) << true;
    }
    QTest::newRow("alps.summer.map: name without the last suffix") << QStringLiteral("alps.summer") << true;
}

void TestMapAnalyzers::mapsforgeCreate()
{
    QFETCH(QString, file);
    QFETCH(bool, optionalFields);

    const QString path = mapsforge(file);
    std::unique_ptr<MapFileObject> map(MapsforgeMapAnalyzer::createMapFileObject(path, CACHE));
    QVERIFY(map);
    QVERIFY(!map->parent());
    QCOMPARE(map->mapType(), MapFileObject::MapType_Mapsforge);
    QCOMPARE(map->name(), file);
    QCOMPARE(map->mapFilePath(), path);
    QCOMPARE(map->cacheDatabaseFile(), CACHE);
    QCOMPARE(map->filesize(), QFileInfo(path).size());
    QCOMPARE(map->timeModified(), MAPSFORGE_DATE);
    QCOMPARE(map->modifiedDateTime(), QDateTime::fromMSecsSinceEpoch(MAPSFORGE_DATE));
    QCOMPARE(map->boundingBox(), MAPSFORGE_BOX);
    QCOMPARE(map->minZoom(), 0);
    QCOMPARE(map->maxZoom(), 21);
    const QGeoCoordinate start = optionalFields ? QGeoCoordinate(47.0, 11.0) : MAPSFORGE_BOX.center();
    QCOMPARE(map->defaultLatitude(), start.latitude());
    QCOMPARE(map->defaultLongitude(), start.longitude());
    // Without a start zoom, the format's default rather than the whole world.
    QCOMPARE(map->defaultZoom(), optionalFields ? 14 : 12);
    QCOMPARE(map->languages(), optionalFields ? QStringLiteral("de,en") : QString());
    QCOMPARE(map->comments(), optionalFields ? QStringLiteral("Alps in summer") : QString());
}

void TestMapAnalyzers::mapsforgeRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("refreshed");

    QTest::newRow("version 2: null, refresh true and unchanged") << QStringLiteral("version-2") << false << true;
    QTest::newRow("wrong magic: null, refresh false") << QStringLiteral("bad-magic") << true << false;
    QTest::newRow("missing file") << QStringLiteral("missing") << true << false;
}

void TestMapAnalyzers::mapsforgeRefused()
{
    QFETCH(QString, path);
    QFETCH(bool, logged);
    QFETCH(bool, refreshed);

    path = mapsforge(path);
    const QRegularExpression debugText(QStringLiteral("^Error opening file ") + QRegularExpression::escape(path));
    if (logged)
        QTest::ignoreMessage(QtDebugMsg, debugText);
    QVERIFY(!MapsforgeMapAnalyzer::createMapFileObject(path, CACHE));

    std::unique_ptr<MapFileObject> map(MapsforgeMapAnalyzer::createMapFileObject(mapsforge("v4-full"), CACHE));
    map->set_mapFilePath(path);
    spoil(map.get());
    const QVariantList before = snapshot(*map);
    if (logged)
        QTest::ignoreMessage(QtDebugMsg, debugText);
    QCOMPARE(MapsforgeMapAnalyzer::refreshMapFileObject(map.get()), refreshed);
    QCOMPARE(snapshot(*map), before);
}

// A refresh brings back every field of the header and leaves name, path, cache and the
// comments the user edited.
void TestMapAnalyzers::mapsforgeRefreshKeepsComments()
{
    std::unique_ptr<MapFileObject> fresh(MapsforgeMapAnalyzer::createMapFileObject(mapsforge("v4-full"), CACHE));
    std::unique_ptr<MapFileObject> map(MapsforgeMapAnalyzer::createMapFileObject(mapsforge("v4-full"), CACHE));
    map->set_name(QStringLiteral("My alps"));
    map->set_languages(QStringLiteral("fr"));
    spoil(map.get());
    QVERIFY(MapsforgeMapAnalyzer::refreshMapFileObject(map.get()));
    QVariantList expected = snapshot(*fresh);
    expected[0] = QStringLiteral("My alps");
    expected[6] = QStringLiteral("Edited by the user");
    QCOMPARE(snapshot(*map), expected);
}

void TestMapAnalyzers::oruxmapsCreate()
{
    const QJsonObject expected = readJson(oruxmapsCase("utm.json"));
    QVERIFY(expected.value("opens").toBool());
    const QString calibration = oruxmapsCase("utm/") + expected.value("calibration").toString();
    QString errorText = QStringLiteral("untouched");
    std::unique_ptr<MapFileObject> map(OruxmapsMapAnalyzer::createMapFileObject(calibration, CACHE, &errorText));
    QVERIFY(map);
    QVERIFY(!map->parent());
    QCOMPARE(map->mapType(), MapFileObject::MapType_Sqlite_Oruxmaps);
    QCOMPARE(map->name(), expected.value("name").toString());
    QCOMPARE(map->mapFilePath(), calibration);
    QCOMPARE(map->cacheDatabaseFile(), CACHE);
    QCOMPARE(map->filesize(), QFileInfo(oruxmapsCase("utm/") + expected.value("database").toString()).size());
    QCOMPARE(map->timeModified(), getFileCreationTime(calibration).toMSecsSinceEpoch());
    const QJsonObject bounds = expected.value("layers").toArray().at(0).toObject().value("bounds").toObject();
    const QGeoRectangle box(QGeoCoordinate(bounds.value("maxLat").toDouble(), bounds.value("minLon").toDouble()),
                            QGeoCoordinate(bounds.value("minLat").toDouble(), bounds.value("maxLon").toDouble()));
    QCOMPARE(map->boundingBox(), box);
    QCOMPARE(map->comments(), QString());
    QCOMPARE(map->defaultLatitude(), box.center().latitude());
    QCOMPARE(map->defaultLongitude(), box.center().longitude());
    QCOMPARE(map->minZoom(), expected.value("minZoom").toInt());
    QCOMPARE(map->defaultZoom(), expected.value("minZoom").toInt());
    QCOMPARE(map->maxZoom(), expected.value("maxZoom").toInt());
    QCOMPARE(map->languages(), QString());
}

void TestMapAnalyzers::oruxmapsVariants_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("without a map name: empty name") << QStringLiteral("noname");
    QTest::newRow("box of the first layer, the second covering more") << QStringLiteral("widersecond");
}

void TestMapAnalyzers::oruxmapsVariants()
{
    QFETCH(QString, variant);

    const QString calibration = utmCopy(variant);
    QVERIFY(!calibration.isEmpty());
    std::unique_ptr<MapFileObject> original(OruxmapsMapAnalyzer::createMapFileObject(calibration, CACHE, nullptr));
    QVERIFY(original);
    if (variant == "noname") {
        QVERIFY(rewrite(calibration, [](QString text) {
            return text.replace(QRegularExpression(QStringLiteral("<MapName>.*?</MapName>")), QString());
        }));
    } else {
        // The second MapBounds element is that of the second layer.
        QVERIFY(rewrite(calibration, [](QString text) {
            const int second =
                text.indexOf(QStringLiteral("<MapBounds"), text.indexOf(QStringLiteral("<MapBounds")) + 1);
            const int end = text.indexOf(QStringLiteral("/>"), second);
            return text.replace(second, end - second,
                                QStringLiteral("<MapBounds minLat=\"40\" maxLat=\"55\" minLon=\"0\" maxLon=\"20\""));
        }));
    }
    std::unique_ptr<MapFileObject> map(OruxmapsMapAnalyzer::createMapFileObject(calibration, CACHE, nullptr));
    QVERIFY(map);
    QCOMPARE(map->name(), variant == "noname" ? QString() : original->name());
    QCOMPARE(map->boundingBox(), original->boundingBox());
}

void TestMapAnalyzers::oruxmapsRefused_data()
{
    QTest::addColumn<QString>("calibration");
    QTest::addColumn<QString>("message");

    const QJsonObject missing = readJson(oruxmapsCase("missing-db.json"));
    QTest::newRow("database missing") << oruxmapsCase("missing-db/") + missing.value("calibration").toString()
                                      << missing.value("message").toString();
    const QJsonObject shortText = readJson(oruxmapsCase("tmerc-short.json"));
    QTest::newRow("short Transverse Mercator text: the reader's text")
        << oruxmapsCase("tmerc-short/") + shortText.value("calibration").toString()
        << shortText.value("message").toString();
    QTest::newRow("no layer") << QStringLiteral("nolayer") << QString();
}

// Create gives null with the reader's text; refresh gives false and changes nothing.
void TestMapAnalyzers::oruxmapsRefused()
{
    QFETCH(QString, calibration);
    QFETCH(QString, message);

    if (calibration == "nolayer") {
        calibration = utmCopy(calibration);
        QVERIFY(rewrite(calibration, [](QString text) {
            const int first = text.indexOf(QStringLiteral("<OruxTracker versionCode"));
            const int last = text.lastIndexOf(QStringLiteral("</OruxTracker>"), text.lastIndexOf("</OruxTracker>") - 1);
            return text.remove(first, last + int(qstrlen("</OruxTracker>")) - first);
        }));
    }
    QString errorText;
    QVERIFY(!OruxmapsMapAnalyzer::createMapFileObject(calibration, CACHE, &errorText));
    if (!message.isEmpty())
        QCOMPARE(errorText, message);

    std::unique_ptr<MapFileObject> map(
        OruxmapsMapAnalyzer::createMapFileObject(oruxmapsCase("utm/roads.xml"), CACHE, nullptr));
    QVERIFY(map);
    map->set_mapFilePath(calibration);
    spoil(map.get());
    const QVariantList before = snapshot(*map);
    QVERIFY(!OruxmapsMapAnalyzer::refreshMapFileObject(map.get()));
    QCOMPARE(snapshot(*map), before);
}

// The tile database's levels are read as they stand: a record keeps them within 0 to 30.
void TestMapAnalyzers::oruxmapsZoomRangeClamped()
{
    const QString calibration = utmCopy(QStringLiteral("zooms"));
    {
        vdsqlite::SQLiteDatabase database(QFileInfo(calibration).path() + QStringLiteral("/roads.db"));
        vdsqlite::SQLiteStatement statement(&database);
        statement.SqlStatement(QStringLiteral("INSERT INTO tiles (x, y, z, image) VALUES (0, 0, -3, x'00'), "
                                              "(0, 0, 45, x'00');"));
    }
    std::unique_ptr<MapFileObject> map(OruxmapsMapAnalyzer::createMapFileObject(calibration, CACHE, nullptr));
    QVERIFY(map);
    QCOMPARE(map->minZoom(), 0);
    QCOMPARE(map->defaultZoom(), 0);
    QCOMPARE(map->maxZoom(), 30);
}

void TestMapAnalyzers::rmapCreate()
{
    const QString path = testpaths::build(VORDANTHIS_TEST_RMAPS "/utm-north.rmap");
    const QJsonObject expected = readJson(testpaths::build(VORDANTHIS_TEST_RMAPS "/utm-north.json"));
    QVERIFY(expected.value("layers").toArray().size() >= 2);
    RMapFile reader;
    QVERIFY(reader.open(path));

    QString errorText;
    std::unique_ptr<MapFileObject> map(RMapMapAnalyzer::createMapFileObject(path, CACHE, &errorText));
    QVERIFY(map);
    QVERIFY(!map->parent());
    QCOMPARE(map->mapType(), MapFileObject::MapType_RMap);
    QCOMPARE(map->name(), expected.value("name").toString());
    QCOMPARE(map->name(), reader.getName());
    QCOMPARE(map->mapFilePath(), path);
    QCOMPARE(map->cacheDatabaseFile(), CACHE);
    QCOMPARE(map->filesize(), QFileInfo(path).size());
    QCOMPARE(map->timeModified(), getFileCreationTime(path).toMSecsSinceEpoch());
    QCOMPARE(map->boundingBox(), reader.getBoundingBox());
    const QJsonObject box = expected.value("box").toObject();
    QVERIFY(qAbs(map->boundingBox().topLeft().latitude() - box.value("north").toDouble()) < 1e-3);
    QVERIFY(qAbs(map->boundingBox().bottomRight().longitude() - box.value("east").toDouble()) < 1e-3);
    QCOMPARE(map->comments(), reader.getDescription());
    QCOMPARE(map->defaultLatitude(), reader.getBoundingBox().center().latitude());
    QCOMPARE(map->defaultLongitude(), reader.getBoundingBox().center().longitude());
    QCOMPARE(map->defaultZoom(), reader.getDefaultZoom());
    QCOMPARE(map->minZoom(), 0);
    QCOMPARE(map->maxZoom(), 22);
}

void TestMapAnalyzers::rmapRefused()
{
    const QString path = testpaths::build(VORDANTHIS_TEST_RMAPS "/unknown-projection.rmap");
    const QRegularExpression debugText(QStringLiteral("^Error opening file ") + QRegularExpression::escape(path));
    QString errorText;
    QTest::ignoreMessage(QtDebugMsg, debugText);
    QVERIFY(!RMapMapAnalyzer::createMapFileObject(path, CACHE, &errorText));
    QVERIFY(errorText.startsWith(QStringLiteral("Unknown projection and datum (")));
    QVERIFY(errorText.endsWith(QStringLiteral("). Please contact us.")));
}

void TestMapAnalyzers::refresh_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("deleted");

    for (const char *kind : {"rmap", "oruxmaps"}) {
        QTest::addRow("%s: file read again", kind) << QString(kind) << false;
        QTest::addRow("%s: file deleted, nothing changes", kind) << QString(kind) << true;
    }
    QTest::newRow("mapsforge: file deleted, nothing changes") << QStringLiteral("mapsforge") << true;
}

// A refresh of an RMap record takes the file's description, of an Oruxmaps record empties
// the comments; a record whose file is gone gets false and keeps every field.
void TestMapAnalyzers::refresh()
{
    QFETCH(QString, kind);
    QFETCH(bool, deleted);

    const QString folder = m_scratch.filePath(kind + (deleted ? "-deleted" : "-kept"));
    QString path;
    if (kind == "rmap") {
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/utm-north.rmap");
        QVERIFY(QFile::copy(testpaths::build(VORDANTHIS_TEST_RMAPS "/utm-north.rmap"), path));
    } else if (kind == "oruxmaps") {
        QVERIFY(copyFolder(oruxmapsCase("utm"), folder));
        path = folder + QStringLiteral("/roads.xml");
    } else {
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/v4-full.map");
        QVERIFY(QFile::copy(mapsforge("v4-full"), path));
    }
    std::unique_ptr<MapFileObject> fresh(kind == "rmap" ? RMapMapAnalyzer::createMapFileObject(path, CACHE, nullptr)
                                         : kind == "oruxmaps"
                                             ? OruxmapsMapAnalyzer::createMapFileObject(path, CACHE, nullptr)
                                             : MapsforgeMapAnalyzer::createMapFileObject(path, CACHE));
    QVERIFY(fresh);
    std::unique_ptr<MapFileObject> map(fresh->clone(false));
    map->set_cacheDatabaseFile(CACHE);
    spoil(map.get());
    const QVariantList before = snapshot(*map);
    if (deleted) {
        QVERIFY(QFile::remove(path));
        if (kind != "oruxmaps")
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Error opening file ")));
    }
    const bool result = kind == "rmap"       ? RMapMapAnalyzer::refreshMapFileObject(map.get())
                        : kind == "oruxmaps" ? OruxmapsMapAnalyzer::refreshMapFileObject(map.get())
                                             : MapsforgeMapAnalyzer::refreshMapFileObject(map.get());
    QCOMPARE(result, !deleted);
    if (deleted) {
        QCOMPARE(snapshot(*map), before);
        return;
    }
    QVariantList expected = snapshot(*fresh);
    expected[0] = map->name();
    QCOMPARE(snapshot(*map), expected);
    QCOMPARE(map->comments(), kind == "rmap" ? fresh->comments() : QString());
}

QTEST_GUILESS_MAIN(TestMapAnalyzers)
#include "tst_mapanalyzers.moc"
