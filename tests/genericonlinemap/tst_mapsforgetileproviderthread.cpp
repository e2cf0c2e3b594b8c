#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

#include "elevation/elevationtestfiles.h"
#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/mapsforgetileproviderthread.h"
#include "genericonlinemap/mapsforgetilesupport.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/replyrecorder.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testpaths.h"
#include "support/testwait.h"

namespace {

const QString TOWN = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");
using mapsforgetiles::CENTRE_X;
using mapsforgetiles::CENTRE_Y;

// Every way of layer A red, of layer B blue; the overlay fills closed ways green.
const char *const MENU_THEME = R"(<?xml version="1.0" encoding="UTF-8"?>
<rendertheme xmlns="http://mapsforge.org/renderTheme" version="5" map-background="#ffffff">
    <stylemenu id="menu" defaultlang="en" defaultvalue="a">
        <layer id="o" enabled="false"><name lang="en" value="O"/><cat id="co"/></layer>
        <layer id="a" visible="true"><name lang="en" value="A"/><cat id="ca"/><overlay id="o"/></layer>
        <layer id="b" visible="true"><name lang="en" value="B"/><cat id="cb"/></layer>
    </stylemenu>
    <rule cat="co" e="way" k="*" v="*" closed="yes"><area fill="#00ff00"/></rule>
    <rule cat="ca" e="way" k="*" v="*"><line stroke="#ff0000" stroke-width="0.3"/></rule>
    <rule cat="cb" e="way" k="*" v="*"><line stroke="#0000ff" stroke-width="0.3"/></rule>
</rendertheme>
)";

QString plainTheme(const QString &colour)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\" "
                          "map-background=\"#ffffff\">\n"
                          "  <rule e=\"way\" k=\"*\" v=\"*\"><line stroke=\"%1\" stroke-width=\"0.3\"/></rule>\n"
                          "</rendertheme>\n")
        .arg(colour);
}

TileMapSnapshot mapsforgeMap(qlonglong id, const QString &path)
{
    return mapsforgetiles::mapSnapshot(id, path);
}

TileMapSnapshot multiMap(qlonglong id, const QList<qlonglong> &members)
{
    TileMapSnapshot map = mapsforgeMap(id, QString());
    map.mapType = TileMapSnapshot::MT_MapsforgeMultimap;
    map.multiMapIds = members;
    return map;
}

TileStyleSnapshot style(qlonglong id, const QString &themePath, const QString &flags = QString())
{
    TileStyleSnapshot snapshot;
    snapshot.valid = true;
    snapshot.dbRowId = id;
    snapshot.filename = themePath;
    snapshot.themeFilePath = themePath;
    snapshot.settingsString = flags;
    return snapshot;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Pixels near the colour (red, green, blue, ...).
int countNear(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) < 40 && qAbs(qGreen(pixel) - qGreen(colour)) < 40
                && qAbs(qBlue(pixel) - qBlue(colour)) < 40 && qAlpha(pixel) > 200)
                ++count;
        }
    }
    return count;
}

} // namespace

// The Mapsforge provider thread on the dense town and the small test maps: members of a
// multi-map, the record of drawn tiles, themes and their style menus, open errors, and the
// pixels of the tile renderer called directly.
class TestMapsforgeTileProviderThread : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<MapRequestQueue> m_queue;
    std::unique_ptr<MapsforgeTileProviderThread> m_provider;
    ReplyRecorder m_replies;
    QTemporaryDir m_dir;
    QMutex m_stateMutex;
    QList<MapsforgeTileProviderThread::SourceState> m_states;
    int m_version = 0;

    void newProvider()
    {
        m_provider = std::make_unique<MapsforgeTileProviderThread>(m_settings.get());
        m_provider->setSourceObserver([this](const MapsforgeTileProviderThread::SourceState &state) {
            QMutexLocker locker(&m_stateMutex);
            m_states.append(state);
        });
    }

    MapsforgeTileProviderThread::SourceState lastState()
    {
        QMutexLocker locker(&m_stateMutex);
        return m_states.value(m_states.size() - 1);
    }

    std::shared_ptr<ReplyRecord> request(int zoom, int x, int y)
    {
        auto *reply = new GenericGeoTiledMapReply(
            m_queue.get(), GeoTileSpec(QStringLiteral("genericonlinemap"), 0, zoom, x, y, m_version));
        m_queue->addRequest(reply);
        const auto record = m_replies.record(reply);
        m_provider->enqueueRequest(reply->request());
        return record;
    }

    std::shared_ptr<ReplyRecord> answered(int zoom, int x, int y)
    {
        const auto record = request(zoom, x, y);
        if (!QTest::qWaitFor([&]() { return record->finished > 0; }, 20000))
            qWarning("tile %d/%d/%d not answered", zoom, x, y);
        return record;
    }

    // The tile as drawn: the provider answers the image, no encoded bytes.
    QImage tile(int zoom = 16, int x = CENTRE_X, int y = CENTRE_Y)
    {
        const auto record = answered(zoom, x, y);
        if (record->error != GeoTiledMapReply::RE_NoError)
            qWarning("tile failed: %s", qPrintable(record->text));
        if (!record->data.isEmpty())
            qWarning("tile answered encoded: %d bytes", int(record->data.size()));
        return record->image;
    }

    void setMap(const TileMapSnapshot &map, const TileStyleSnapshot &styleSnapshot = TileStyleSnapshot(),
                const QList<TileMapSnapshot> &allMaps = {}, const QList<GeoTileSpec> &cached = {})
    {
        m_provider->setMap(map, styleSnapshot, ++m_version, allMaps, cached);
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false"));
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(TOWN));
    }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        m_queue = std::make_unique<MapRequestQueue>();
        m_states.clear();
        newProvider();
    }

    void cleanup()
    {
        m_provider.reset();
        TRY_COMPARE(m_replies.liveCount(), 0);
        QVERIFY(!m_replies.anyFinishedTwice());
        m_replies.clear();
        m_queue.reset();
    }

    void membersOfAMultiMap_data()
    {
        QTest::addColumn<QList<qlonglong>>("ids");
        QTest::addColumn<QList<qlonglong>>("members");
        QTest::newRow("5,3,5: once each, catalogue order") << QList<qlonglong>{5, 3, 5} << QList<qlonglong>{3, 5};
        QTest::newRow("x,7: ids 0 and 7") << QList<qlonglong>{0, 7} << QList<qlonglong>{7};
        QTest::newRow("none of the catalogue") << QList<qlonglong>{42} << QList<qlonglong>{};
    }
    void membersOfAMultiMap()
    {
        QFETCH(QList<qlonglong>, ids);
        QFETCH(QList<qlonglong>, members);
        const QList<TileMapSnapshot> catalogue{mapsforgeMap(3, "c.map"), mapsforgeMap(7, "g.map"),
                                               mapsforgeMap(5, "e.map")};
        QList<qlonglong> found;
        for (const TileMapSnapshot &member : MapsforgeTileProviderThread::multiMapMembers(multiMap(9, ids), catalogue))
            found.append(member.dbRowId);
        QCOMPARE(found, members);
    }

    // No style: the built-in theme draws the town (most pixels differ from its background).
    void townWithTheBuiltInTheme()
    {
        setMap(mapsforgeMap(1, TOWN));
        const QImage image = tile();
        QCOMPARE(image.size(), QSize(256, 256));
        const QRgb background = image.pixel(0, 0);
        int differing = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x)
                differing += image.pixel(x, y) != background ? 1 : 0;
        }
        QVERIFY2(differing > 256 * 256 / 4, qPrintable(QString::number(differing)));
        QCOMPARE(lastState().themePath, MapsforgeTileProviderThread::builtInThemePath());
    }

    // A sequence of tiles through the provider holds the pixels of the renderer called
    // directly with the same theme in the same order.
    void samePixelsAsTheRenderer()
    {
        QList<MFTile> tiles;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                tiles.append(MFTile(CENTRE_X + dx, CENTRE_Y + dy, 16, 256));
        }
        mapsforgetiles::DirectRenderer direct(TOWN);
        QVERIFY(direct.opened);

        setMap(mapsforgeMap(1, TOWN));
        for (const MFTile &mfTile : qAsConst(tiles)) {
            const QImage provided = tile(16, mfTile.tileX, mfTile.tileY);
            const QSharedPointer<MFTileBitmap> drawn = direct.draw(mfTile);
            QVERIFY(drawn);
            QVERIFY(!provided.isNull());
            QCOMPARE(provided, *static_cast<const QImage *>(drawn->getImagePointer()));
        }
    }

    // A tile goes from the provider to the memory tier as drawn; the disk tier stores it
    // compressed, and read back from there it holds the pixels the renderer drew.
    void tileReadBackFromTheDiskCache()
    {
        const MFTile mfTile(CENTRE_X, CENTRE_Y, 16, 256);
        mapsforgetiles::DirectRenderer direct(TOWN);
        QVERIFY(direct.opened);
        const QSharedPointer<MFTileBitmap> bitmap = direct.draw(mfTile);
        QVERIFY(bitmap);
        const QImage drawn = *static_cast<const QImage *>(bitmap->getImagePointer());

        setMap(mapsforgeMap(1, TOWN));
        const auto record = answered(16, mfTile.tileX, mfTile.tileY);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QVERIFY(record->data.isEmpty());
        QCOMPARE(record->image, drawn);

        TileMapSnapshot map = mapsforgeMap(1, TOWN);
        map.supportsCaching = true;
        map.cacheSize = 1000;
        map.cacheDatabaseFile = m_dir.filePath(QStringLiteral("town-cache.sqlite"));
        const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, 16, mfTile.tileX, mfTile.tileY, 1);
        QGeoCustomTileCache cache(m_settings.get());
        cache.setMap(map, TileStyleSnapshot(), 1, {});
        cache.insertImage(spec, record->image);
        // The memory tier hands the image on as it came, charged its bytes.
        QCOMPARE(cache.memoryUsage(), int(drawn.sizeInBytes()));
        QCOMPARE(cache.get(spec)->image.cacheKey(), record->image.cacheKey());

        // A map switch closes the disk tier in the background; the tile is in the file after it.
        cache.unloadMap(2);
        DatabaseCache::waitForClosedCaches();
        QCOMPARE(cache.setMap(map, TileStyleSnapshot(), 3, {}).size(), 1);
        const GeoTileSpec stored(QStringLiteral("genericonlinemap"), 0, 16, mfTile.tileX, mfTile.tileY, 3);
        const GeoTileTexturePtr readBack = cache.get(stored);
        QVERIFY(readBack);
        QCOMPARE(readBack->image.convertToFormat(drawn.format()), drawn);
        // Stored as PNG, at well under half of its pixels' bytes.
        vdsqlite::SQLiteDatabase database(map.cacheDatabaseFile, SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        statement.Prepare(QStringLiteral("SELECT tile_data FROM TILES"));
        QVERIFY(statement.FetchRow());
        const QByteArray bytes(static_cast<const char *>(statement.GetColumnBlob(0)), statement.GetColumnBytes(0));
        statement.FreeQuery();
        QVERIFY(bytes.startsWith("\x89PNG"));
        QVERIFY2(bytes.size() < drawn.sizeInBytes() / 2, qPrintable(QString::number(bytes.size())));
    }

    // The drawn tiles are the handed-over cached tiles after a map or style change, and none
    // after a change of the tile version alone, which keeps store, renderer and theme.
    void drawnTilesFollowTheCachedList()
    {
        const QList<GeoTileSpec> cached{GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 16, CENTRE_X, CENTRE_Y, 1),
                                        GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 15, 7, 9, 1)};
        const QSet<MFTile> expected{MFTile(CENTRE_X, CENTRE_Y, 16, 256), MFTile(7, 9, 15, 256)};
        setMap(mapsforgeMap(1, TOWN), TileStyleSnapshot(), {}, cached);
        TRY_VERIFY(lastState().hasStore);
        QCOMPARE(lastState().drawnTiles, expected);
        const MapsforgeTileProviderThread::SourceState before = lastState();

        m_provider->setTileVersion(++m_version, TileMapSnapshot());
        QVERIFY(!tile().isNull());
        // The state of the request's pass, before its tile was drawn.
        const MapsforgeTileProviderThread::SourceState after = lastState();
        QVERIFY(after.drawnTiles.isEmpty());
        QCOMPARE(after.storeGeneration, before.storeGeneration);
        QCOMPARE(after.rendererGeneration, before.rendererGeneration);
        QCOMPARE(after.holderGeneration, before.holderGeneration);

        m_provider->setStyle(TileStyleSnapshot(), ++m_version, cached);
        TRY_COMPARE(lastState().drawnTiles, expected);
    }

    void styleMenuChoice()
    {
        const QString theme = m_dir.filePath(QStringLiteral("menu.xml"));
        QVERIFY(writeFile(theme, QString::fromUtf8(MENU_THEME)));
        const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);

        setMap(mapsforgeMap(1, TOWN), style(1, theme, QStringLiteral("b")));
        QImage image = tile();
        QVERIFY(countNear(image, blue) > 500);
        QCOMPARE(countNear(image, red), 0);

        m_provider->reloadStyle(++m_version, style(1, theme, QStringLiteral("a,o")));
        image = tile();
        QVERIFY(countNear(image, red) > 500);
        QVERIFY(countNear(image, green) > 500);
        QCOMPARE(countNear(image, blue), 0);

        // A new style (no choice yet): the menu's default layer without the overlay.
        m_provider->setStyle(style(2, theme), ++m_version, {});
        image = tile();
        QVERIFY(countNear(image, red) > 500);
        QCOMPARE(countNear(image, green), 0);
    }

    void themeOfTheStyle()
    {
        const QString theme = m_dir.filePath(QStringLiteral("plain.xml"));
        QVERIFY(writeFile(theme, plainTheme(QStringLiteral("#ff0000"))));
        setMap(mapsforgeMap(1, TOWN), style(1, theme));
        QVERIFY(countNear(tile(), qRgb(255, 0, 0)) > 500);
        QCOMPARE(lastState().themePath, theme);

        // reloadStyle reads the same style's file again.
        QVERIFY(writeFile(theme, plainTheme(QStringLiteral("#0000ff"))));
        m_provider->reloadStyle(++m_version, style(1, theme));
        const QImage image = tile();
        QVERIFY(countNear(image, qRgb(0, 0, 255)) > 500);
        QCOMPARE(countNear(image, qRgb(255, 0, 0)), 0);

        // A missing file: the built-in theme.
        m_provider->setStyle(style(2, m_dir.filePath(QStringLiteral("gone.xml"))), ++m_version, {});
        QVERIFY(!tile().isNull());
        QCOMPARE(lastState().themePath, MapsforgeTileProviderThread::builtInThemePath());
    }

    // A theme file that yields no theme is named once; its tiles are plain.
    void themeThatYieldsNoTheme()
    {
        const QString theme = m_dir.filePath(QStringLiteral("broken.xml"));
        QVERIFY(writeFile(theme, QStringLiteral("<notatheme/>")));
        QSignalSpy errors(m_provider.get(), &AbstractTileProviderThread::stylefileOpenError);
        setMap(mapsforgeMap(1, TOWN), style(1, theme));
        const QImage first = tile();
        const QImage second = tile(16, CENTRE_X + 1, CENTRE_Y);
        QVERIFY(!first.isNull() && !second.isNull());
        QCOMPARE(first.pixel(10, 10), first.pixel(200, 200));
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), AbstractTileProviderThread::openErrorText(theme));
    }

    void mapThatCannotBeOpened_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::newRow("single map") << false;
        QTest::newRow("member of a multi-map") << true;
    }
    void mapThatCannotBeOpened()
    {
        QFETCH(bool, multi);
        const QString missing = m_dir.filePath(QStringLiteral("missing.map"));
        QSignalSpy errors(m_provider.get(), &AbstractTileProviderThread::mapfileOpenError);
        if (multi)
            setMap(multiMap(9, {1, 2}), TileStyleSnapshot(), {mapsforgeMap(1, TOWN), mapsforgeMap(2, missing)});
        else
            setMap(mapsforgeMap(2, missing));
        const auto record = answered(16, CENTRE_X, CENTRE_Y);
        QCOMPARE(record->error, GeoTiledMapReply::RE_UnknownError);
        QCOMPARE(record->text, MapsforgeTileProviderThread::failureText());
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), AbstractTileProviderThread::openErrorText(missing));
    }

    // A multi-map of the town and a small map draws the town; an empty one renders nothing.
    void multiMapShowsItsMembers()
    {
        setMap(multiMap(9, {2, 1}), TileStyleSnapshot(),
               {mapsforgeMap(1, TOWN), mapsforgeMap(2, testpaths::build(VORDANTHIS_TEST_MAPS "/basic.map"))});
        const QImage image = tile();
        QVERIFY(!image.isNull());
        QVERIFY(image.pixel(0, 0) != image.pixel(128, 128) || image.pixel(0, 0) != image.pixel(255, 255));

        QTest::ignoreMessage(QtWarningMsg, "Mapsforge multimap is empty. This should not happen.");
        setMap(multiMap(10, {42}), TileStyleSnapshot(), {mapsforgeMap(1, TOWN)});
        QVERIFY(!tile().isNull());
    }

    // The style's flag toggled, then reloadStyle: store and renderer are made anew and the
    // next tiles gain or lose the shading of the hills under the town.
    void hillShadingFollowsTheStyle()
    {
        QTemporaryDir elevation;
        QVERIFY(elevation.isValid());
        QVERIFY(elevationtest::makeHgt(elevation.filePath(QStringLiteral("N47E013.hgt")),
                                       {QStringLiteral("--side"), QStringLiteral("1201"), QStringLiteral("--pattern"),
                                        QStringLiteral("hills"), QStringLiteral("--base"), QStringLiteral("500")}));
        m_settings->set_elevationDataCachePath(elevation.path());
        const QString builtIn = MapsforgeTileProviderThread::builtInThemePath();
        const int zoom = 13;
        const int x = CENTRE_X >> 3, y = CENTRE_Y >> 3;

        setMap(mapsforgeMap(1, TOWN), style(1, builtIn));
        const QImage plain = tile(zoom, x, y);
        const MapsforgeTileProviderThread::SourceState before = lastState();
        QVERIFY(!before.hillshading);

        TileStyleSnapshot shaded = style(1, builtIn);
        shaded.enableHillshading = true;
        m_provider->reloadStyle(++m_version, shaded);
        const QImage withShading = tile(zoom, x, y);
        QVERIFY(lastState().hillshading);
        QVERIFY(lastState().storeGeneration > before.storeGeneration);
        QVERIFY(lastState().rendererGeneration > before.rendererGeneration);
        int differing = 0;
        for (int row = 0; row < 256; ++row) {
            for (int column = 0; column < 256; ++column)
                differing += plain.pixel(column, row) != withShading.pixel(column, row) ? 1 : 0;
        }
        QVERIFY2(differing > 256 * 256 / 4, qPrintable(QString::number(differing)));

        m_provider->reloadStyle(++m_version, style(1, builtIn));
        QCOMPARE(tile(zoom, x, y), plain);
        QVERIFY(!lastState().hillshading);
        m_settings->set_elevationDataCachePath(QString());
    }

    // Stopping while dense tiles are drawn: the tile in production ends at the renderer's next
    // stop check, nothing more is sent and every reply is finished.
    void stoppingWhileDrawing()
    {
        auto stopChecks = std::make_shared<std::atomic<int>>(0);
        m_provider->setStopObserver([stopChecks]() { ++*stopChecks; });
        setMap(mapsforgeMap(1, TOWN));
        QList<std::shared_ptr<ReplyRecord>> records;
        for (int i = 0; i < 6; ++i)
            records.append(request(14, (CENTRE_X >> 2) + i % 3, (CENTRE_Y >> 2) + i / 3));
        TRY_VERIFY(m_provider->queuedCount() < 6);
        m_provider.reset();
        for (const auto &record : qAsConst(records))
            QCOMPARE(record->finished, 1);
        QVERIFY(stopChecks->load() <= 1);
    }

    // The style's values as the engine hands them over: its choice and its theme made absolute.
    void styleSnapshotOfARecord()
    {
        MapStyleObject record(7, QStringLiteral("themes/town.xml"), 0, MapFileObject::MapType_Mapsforge,
                              QStringLiteral("Town"), QStringLiteral("b,o"));
        const TileStyleSnapshot snapshot = TileStyleSnapshot::fromStyle(&record, m_settings.get());
        QVERIFY(snapshot.valid);
        QCOMPARE(snapshot.dbRowId, 7);
        QCOMPARE(snapshot.settingsString, QStringLiteral("b,o"));
        QCOMPARE(snapshot.themeFilePath, m_settings->convertMapStylesPathToFullPath(QStringLiteral("themes/town.xml")));
        QVERIFY(!TileStyleSnapshot::fromStyle(nullptr, m_settings.get()).valid);
    }
};

QTEST_MAIN(TestMapsforgeTileProviderThread)

#include "tst_mapsforgetileproviderthread.moc"
