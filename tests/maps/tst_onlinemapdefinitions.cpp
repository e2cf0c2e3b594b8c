// The readers of online map definition files: the JSON online-map file, the XML layer list
// and the Locus providers file, each as a table of small files and the maps they give; the
// http and https rule for templates that come from such files.

#include <QDateTime>
#include <QFileInfo>
#include <QGeoRectangle>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "maps/httpaddress.h"
#include "maps/mapfileobject.h"
#include "maps/onlinemapdefinitions.h"
#include "support/testfiles.h"
#include "support/warningrecorder.h"

namespace {

enum Reader {
    JsonReader,
    LayerListReader,
    LocusReader
};

// One line per map: kind, name, template, zoom range, default view, projection, attribution,
// description and headers (sorted).
QString summary(const MapFileObject *map)
{
    QStringList headers;
    const QVariantHash table = map->headers();
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        headers << it.key() + QLatin1Char('=') + it.value().toString();
    headers.sort();
    return QStringLiteral("%1 '%2' <%3> z%4-%5 at %6,%7/%8 %9 attr '%10' desc '%11' {%12}")
        .arg(map->mapType() == MapFileObject::MapType_WMS ? QStringLiteral("wms") : QStringLiteral("online"))
        .arg(map->name(), map->mapFilePath())
        .arg(map->minZoom())
        .arg(map->maxZoom())
        .arg(map->defaultLatitude())
        .arg(map->defaultLongitude())
        .arg(map->defaultZoom())
        .arg(map->mapProjection() == MapFileObject::EPSG_900913 ? QStringLiteral("900913") : QStringLiteral("4326"))
        .arg(map->attribution(), map->comments(), headers.join(QLatin1Char(',')));
}

QList<MapFileObject *> read(Reader reader, const QString &path, const QString &cacheFolder)
{
    switch (reader) {
    case JsonReader:
        return readOnlineMapFile(path, cacheFolder);
    case LayerListReader:
        return readOnlineMapLayerFile(path, cacheFolder);
    case LocusReader:
        return readLocusProviderFile(path, cacheFolder);
    }
    return {};
}

const char *const NOT_HTTP = "is not an http or https address";

} // namespace

Q_DECLARE_METATYPE(Reader)

class TestOnlineMapDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void httpAddress_data();
    void httpAddress();
    void readers_data();
    void readers();
    void unreadableFiles_data();
    void unreadableFiles();

private:
    QTemporaryDir m_dir;
    QString m_cacheFolder;
};

void TestOnlineMapDefinitions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale::c());
    m_cacheFolder = m_dir.filePath(QStringLiteral("cache")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(m_cacheFolder));
}

void TestOnlineMapDefinitions::httpAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("http") << "http://tile.example/{z}/{x}/{y}.png" << true;
    QTest::newRow("https in capitals") << "HTTPS://{s}.tile.example/{z}/{x}/{y}.png" << true;
    QTest::newRow("mixed case") << "hTtP://a" << true;
    QTest::newRow("file") << "file:///home/user/.config/secret" << false;
    QTest::newRow("resource") << "qrc:/images/{z}.png" << false;
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading blank") << " http://a" << false;
    QTest::newRow("one slash") << "https:/a" << false;
    QTest::newRow("other scheme starting alike") << "httpx://a" << false;
    QTest::newRow("placeholder first") << "{s}.tile.example/{z}" << false;
}

void TestOnlineMapDefinitions::httpAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(isHttpAddress(text), accepted);
}

void TestOnlineMapDefinitions::readers_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<int>("skipped"); // maps left out for their template

    const QString xmlView = QStringLiteral("51.4769,-0.0005");

    // JSON online-map file.
    QTest::newRow("json version 1 reads onlinemap only")
        << JsonReader << "v1.onlinemap" << QByteArray(R"({"version": 1,
            "onlinemap": {"name": "Topo", "type": "ONLINE", "url": "https://t.example/{z}/{x}/{y}.png",
                          "attribution": "(c) Topo", "description": "Hiking", "defaultLatitude": 47.5,
                          "defaultLongitude": 11.25, "defaultZoom": 9, "minZoom": 2, "maxZoom": 18},
            "maps": [{"name": "Other", "type": "ONLINE", "url": "https://o.example/{z}"}]})")
        << QStringList{"online 'Topo' <https://t.example/{z}/{x}/{y}.png> z2-18 at 47.5,11.25/9 4326 "
                       "attr '(c) Topo' desc 'Hiking' {}"}
        << 0;
    QTest::newRow("json without version reads onlinemap")
        << JsonReader << "none.onlinemap"
        << QByteArray(R"({"onlinemap": {"name": "Topo", "type": "online", "url": "http://t.example/{z}"}})")
        << QStringList{"online 'Topo' <http://t.example/{z}> z0-22 at 0,0/0 4326 attr '' desc '' {}"} << 0;
    QTest::newRow("json version 2 reads maps only, skipping unknown types")
        << JsonReader << "v2.onlinemap" << QByteArray(R"({"version": 2,
            "onlinemap": {"name": "Single", "type": "ONLINE", "url": "https://s.example/{z}"},
            "maps": [{"name": "Ortho", "type": "wms", "url": "https://w.example/?bbox={minlon},{minlat}",
                      "projection": "epsg_900913"},
                     {"name": "Tiled", "type": "TMS", "url": "https://x.example/{z}"},
                     {"name": "Plain", "type": "Online", "url": "https://p.example/{z}", "projection": "EPSG:3857"}]})")
        << QStringList{"wms 'Ortho' <https://w.example/?bbox={minlon},{minlat}> z0-22 at 0,0/0 900913 attr '' "
                       "desc '' {}",
                       "online 'Plain' <https://p.example/{z}> z0-22 at 0,0/0 4326 attr '' desc '' {}"}
        << 0;
    QTest::newRow("json other version")
        << JsonReader << "v3.onlinemap"
        << QByteArray(R"({"version": 3, "onlinemap": {"name": "A", "type": "ONLINE", "url": "https://a"}})")
        << QStringList() << 0;
    QTest::newRow("json version as text")
        << JsonReader << "vtext.onlinemap"
        << QByteArray(R"({"version": "1", "onlinemap": {"name": "A", "type": "ONLINE", "url": "https://a"}})")
        << QStringList() << 0;
    QTest::newRow("json values of other types")
        << JsonReader << "types.onlinemap" << QByteArray(R"({"version": 2, "maps": [
            {"name": "No max", "type": "ONLINE", "url": "https://a/{z}"},
            {"name": "Text max", "type": "ONLINE", "url": "https://a/{z}", "maxZoom": "17", "defaultLatitude": "47"},
            {"name": "Fraction max", "type": "ONLINE", "url": "https://a/{z}", "maxZoom": 17.5, "defaultZoom": 4.0},
            {"name": 12, "type": "ONLINE", "url": "https://a/{z}"},
            {"type": "ONLINE", "url": "https://a/{z}"},
            {"name": "No type", "url": "https://a/{z}"}]})")
        << QStringList{"online 'No max' <https://a/{z}> z0-22 at 0,0/0 4326 attr '' desc '' {}",
                       "online 'Text max' <https://a/{z}> z0-0 at 0,0/0 4326 attr '' desc '' {}",
                       "online 'Fraction max' <https://a/{z}> z0-0 at 0,0/4 4326 attr '' desc '' {}",
                       "online '' <https://a/{z}> z0-22 at 0,0/0 4326 attr '' desc '' {}"}
        << 0;
    QTest::newRow("json headers")
        << JsonReader << "headers.onlinemap"
        << QByteArray(R"({"onlinemap": {"name": "H", "type": "ONLINE", "url": "https://h/{z}", "headers": [
            {"key": "Referer", "value": "https://first"}, {"key": "X-Only-Key"}, {"value": "only value"},
            {"key": "Referer", "value": "https://last"}, {"key": "X-Api", "value": "k"}]}})")
        << QStringList{"online 'H' <https://h/{z}> z0-22 at 0,0/0 4326 attr '' desc '' "
                       "{Referer=https://last,X-Api=k}"}
        << 0;
    QTest::newRow("json templates that are no http address")
        << JsonReader << "unsafe.onlinemap" << QByteArray(R"({"version": 2, "maps": [
            {"name": "Local", "type": "ONLINE", "url": "file:///home/user/secret/{z}"},
            {"name": "Resource", "type": "ONLINE", "url": "qrc:/images/{z}.png"},
            {"name": "No url", "type": "ONLINE"},
            {"name": "Kept", "type": "ONLINE", "url": "HTTPS://k/{z}"}]})")
        << QStringList{"online 'Kept' <HTTPS://k/{z}> z0-22 at 0,0/0 4326 attr '' desc '' {}"} << 3;
    QTest::newRow("json top-level array")
        << JsonReader << "array.onlinemap" << QByteArray(R"([{"onlinemap": {"name": "A", "type": "ONLINE"}}])")
        << QStringList() << 0;

    // XML layer list.
    const QByteArray layerList = R"(<?xml version="1.0"?>
        <LayerList>
          <Title>Swiss</Title>
          <RawHeader><Value name="Referer">https://maps.example</Value><Note>x</Note></RawHeader>
          <Layer idx="1"><Title>Topo</Title><ServerUrl>https://t.example/%1/%2/%3.png</ServerUrl>
            <MinZoomLevel>3</MinZoomLevel><MaxZoomLevel>17</MaxZoomLevel></Layer>
          <Title>Winter</Title>
          <Layer idx="x"><Title>Ski</Title><ServerUrl>http://s.example/%3-%2-%1</ServerUrl>
            <MinZoomLevel>low</MinZoomLevel><Extra><Title>not the layer's</Title></Extra></Layer>
          <Layer idx="4"><Title>Empty</Title></Layer>
          <Layer idx="5"><Title>Local</Title><ServerUrl>file:///tmp/%1/%2/%3</ServerUrl></Layer>
          <Copyright>(c) swisstopo</Copyright>
        </LayerList>)";
    QTest::newRow("layer list with copyright after the layers and a title between them")
        << LayerListReader << "swiss.xml" << layerList
        << QStringList{QStringLiteral("online 'Swiss: Topo (1)' <https://t.example/{z}/{x}/{y}.png> z3-17 at "
                                      "%1/3 4326 attr '(c) swisstopo' desc '' {Referer=https://maps.example}")
                           .arg(xmlView),
                       QStringLiteral("online 'Winter: Ski (0)' <http://s.example/{y}-{x}-{z}> z0-22 at %1/0 4326 "
                                      "attr '(c) swisstopo' desc '' {Referer=https://maps.example}")
                           .arg(xmlView)}
        << 1;
    QTest::newRow("layer list without group title")
        << LayerListReader << "alps.xml"
        << QByteArray(R"(<Layers><Layer idx="2"><Title>Topo</Title><ServerUrl>https://a/%1</ServerUrl></Layer>
                         </Layers>)")
        << QStringList{QStringLiteral("online 'alps: Topo (2)' <https://a/{z}> z0-22 at %1/0 4326 attr '' desc '' {}")
                           .arg(xmlView)}
        << 0;
    QTest::newRow("layer list broken inside the second layer")
        << LayerListReader << "broken.xml" << QByteArray(R"(<Layers><Copyright>C</Copyright>
                         <Layer idx="1"><Title>One</Title><ServerUrl>https://a/%1</ServerUrl></Layer>
                         <Layer idx="2"><Title>Two</Title><ServerUrl>https://b/%1</ServerUrl></Oops></Layers>)")
        << QStringList{QStringLiteral("online 'broken: One (1)' <https://a/{z}> z0-22 at %1/0 4326 attr 'C' desc '' {}")
                           .arg(xmlView)}
        << 0;
    QTest::newRow("layer list ending inside a layer")
        << LayerListReader << "cut.xml"
        << QByteArray(R"(<Layers><Layer idx="1"><Title>One</Title><ServerUrl>https://a/%1</ServerUrl>)")
        << QStringList() << 0;

    // Locus providers file.
    QTest::newRow("providers")
        << LocusReader << "providers.xml" << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
            <locus>
            <provider><name>Before the list</name><url>https://early/{z}</url></provider>
            <providers>
              <provider id="1"><name>OSM</name><mode>Map</mode>
                <url><![CDATA[https://{s}.tile.example/{z}/{x}/{y}.png]]></url><serverPart>;a;b;c</serverPart>
                <zoomMin>4</zoomMin><zoomMax>18</zoomMax><attribution>(c) OSM</attribution>
                <extraHeader>Referer#x</extraHeader><extraHeader>Referer</extraHeader>
                <extraHeader>X-Key#a#b</extraHeader><unknown><name>not the name</name></unknown></provider>
              <provider id="2"><name>Parts first</name><serverPart>a;b</serverPart>
                <url>http://{s}.p.example/{z}</url><zoomMin>many</zoomMin></provider>
              <provider id="3"><name>No url</name></provider>
              <provider id="4"><name>Local</name><url>file:///etc/{z}</url></provider>
            </providers>
            </locus>)")
        << QStringList{QStringLiteral("online 'OSM (Map)' <https://a.tile.example/{z}/{x}/{y}.png> z4-18 at %1/4 4326 "
                                      "attr '(c) OSM' desc '' {Referer=x,X-Key=a#b}")
                           .arg(xmlView),
                       QStringLiteral("online 'Parts first' <http://{s}.p.example/{z}> z0-22 at %1/0 4326 attr '' "
                                      "desc '' {}")
                           .arg(xmlView)}
        << 2;
}

void TestOnlineMapDefinitions::readers()
{
    QFETCH(Reader, reader);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, maps);
    QFETCH(int, skipped);

    const QString path =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')) + QLatin1Char('/') + fileName;
    QVERIFY(writeTestFile(path, content));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    WarningRecorder recorder;
    const QList<MapFileObject *> result = read(reader, path, m_cacheFolder);
    const QStringList warnings = recorder.take();

    QStringList summaries;
    QSet<QString> cacheFiles;
    for (MapFileObject *map : result) {
        summaries << summary(map);
        QCOMPARE(map->parent(), nullptr);
        QCOMPARE(map->dbRowId(), qlonglong(-1));
        QVERIFY(map->supportsCaching());
        QCOMPARE(map->cacheSize(), 100);
        QCOMPARE(map->filesize(), qlonglong(0));
        QVERIFY(map->timeModified() >= before);
        QCOMPARE(map->lastZoom(), float(map->defaultZoom()));
        QCOMPARE(map->lastLatitude(), map->defaultLatitude());
        QCOMPARE(map->lastLongitude(), map->defaultLongitude());
        QCOMPARE(map->boundingBox(), QGeoRectangle(QGeoCoordinate(85, -180), QGeoCoordinate(-85, 180)));
        QVERIFY(map->userAgent().isEmpty());
        QVERIFY(map->mapIdentifier().isEmpty());
        QVERIFY2(map->cacheDatabaseFile().startsWith(m_cacheFolder), qPrintable(map->cacheDatabaseFile()));
        QVERIFY2(map->cacheDatabaseFile().endsWith(QLatin1String(".online.cache")),
                 qPrintable(map->cacheDatabaseFile()));
        cacheFiles.insert(map->cacheDatabaseFile());
    }
    qDeleteAll(result);
    QCOMPARE(summaries, maps);
    QCOMPARE(cacheFiles.size(), result.size());

    QCOMPARE(warnings.size(), skipped);
    for (const QString &warning : warnings) {
        QVERIFY2(warning.startsWith(path + QLatin1String(": skipping map")), qPrintable(warning));
        QVERIFY2(warning.contains(QLatin1String(NOT_HTTP)), qPrintable(warning));
        QVERIFY2(!warning.contains(QLatin1String("file:")), qPrintable(warning));
    }
}

// Files that give no maps at all, and what they log.
void TestOnlineMapDefinitions::unreadableFiles_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<qint64>("size");        // larger files are filled up with blanks
    QTest::addColumn<QString>("warning");

    QTest::newRow("json syntax error") << JsonReader << QByteArray("{\"version\": 1,") << qint64(0)
                                       << "Error decoding data from file ";
    QTest::newRow("json empty file") << JsonReader << QByteArray("") << qint64(0) << "Error decoding data from file ";
    QTest::newRow("json missing file") << JsonReader << QByteArray() << qint64(0) << "Error decoding data from file ";
    QTest::newRow("layer list missing file") << LayerListReader << QByteArray() << qint64(0) << "";
    QTest::newRow("providers missing file") << LocusReader << QByteArray() << qint64(0) << "";
    const QByteArray provider("<providers><provider><name>A</name><url>https://a/{z}</url></provider></providers>");
    QTest::newRow("providers too large") << LocusReader << provider << qint64(9 * 1024 * 1024)
                                         << "too large for a map definition file";
    QByteArray heavyProvider("<providers><provider");
    for (int i = 0; i < 40000; ++i)
        heavyProvider += " a" + QByteArray::number(i) + "=\"1\"";
    heavyProvider += "><name>A</name><url>https://a/{z}</url></provider></providers>";
    QTest::newRow("providers with a tag of 40000 attributes")
        << LocusReader << heavyProvider << qint64(0) << "reading stopped, a tag is longer than 65536 bytes";
    QTest::newRow("json too large") << JsonReader
                                    << QByteArray(
                                           R"({"onlinemap": {"name": "A", "type": "ONLINE", "url": "https://a"}})")
                                    << qint64(9 * 1024 * 1024) << "too large for a map definition file";
}

void TestOnlineMapDefinitions::unreadableFiles()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, warning);

    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    if (!content.isNull()) {
        QByteArray data = content;
        if (size > data.size())
            data.append(QByteArray(int(size - data.size()), ' '));
        QVERIFY(writeTestFile(path, data));
    }
    WarningRecorder recorder;
    const QList<MapFileObject *> result = read(reader, path, m_cacheFolder);
    const QStringList warnings = recorder.take();
    QVERIFY(result.isEmpty());
    if (warning.isEmpty()) {
        QVERIFY(warnings.isEmpty());
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(path), qPrintable(warnings.first()));
    }
}

QTEST_MAIN(TestOnlineMapDefinitions)
#include "tst_onlinemapdefinitions.moc"
