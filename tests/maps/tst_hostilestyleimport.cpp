#include <QLoggingCategory>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/mapsforgetileproviderthread.h"
#include "genericonlinemap/mapsforgetilesupport.h"
#include "genericonlinemap/replyrecorder.h"
#include "genericonlinemap/tilestylesnapshot.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "maps/styleimporter.h"
#include "mapsforge/hostilethemes.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "mapsforge/theme/mfthemebitmapcache.h"
#include "support/peakmemory.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"

namespace {

using hostilethemes::causeOf;
using hostilethemes::repeated;
using hostilethemes::theme;

const qint64 MB = 1024 * 1024;
// Far beyond what any row takes when it is bounded (seconds in the sanitizer build), and far
// below a drawing that never ends.
const int WATCHDOG_MS = 240000;
const int TILE_VERSION = 1;

// The images a row puts beside its theme.
enum class Images {
    None,
    // p.png: 1 x 1 pixels, and s.png: 4 x 4 pixels.
    Small,
    // many.svg: an SVG of 20 x 20 of 150 embedded RGBA images of 4096 x 4096 pixels (14 MB).
    SvgOfManyImages,
    // big.svg: an SVG of 20 x 20 whose one image, embedded, declares 16,000 x 16,000 pixels.
    SvgOfHugeImage,
};

} // namespace

Q_DECLARE_METATYPE(Images)

// Hostile themes as a user brings them: each row writes its theme and images into a folder of
// its own, imports the theme file as the style import does with a file dropped on the window,
// and has a new Mapsforge provider thread draw the test map's streets with that style at
// several zoom levels, as a map view asks for them, under a bound of the process's peak memory
// and a watchdog that catches a drawing that never ends. Every tile is answered; the theme's
// bounded instructions still draw, or leave the tiles as a theme of no instructions does; and no
// cause of a warning floods the log.
class TestHostileStyleImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    ReplyRecorder m_replies;
    // The tiles drawn with a theme of no instructions.
    QList<QImage> m_blankTiles;

    static QList<MFTile> tilesOfTheStreets()
    {
        QList<MFTile> tiles;
        for (int zoom : {12, 14, 16, 17}) {
            const MFTile streets = hostilethemes::streetsTile(zoom);
            tiles << streets << MFTile(streets.tileX + 1, streets.tileY, zoom, 256);
        }
        return tiles;
    }

    // The style the import makes of the theme file, as the map view hands it to its provider;
    // an invalid one when the import made none.
    TileStyleSnapshot importedStyle(const QString &themeFile)
    {
        // The worker of the style import, as for a theme file dropped on the window.
        StyleImporter::Setup setup;
        setup.dataRoot = m_dir.path();
        setup.mapStylesPath = m_dir.filePath(QStringLiteral("styles"));
        const QList<MapStyleObject *> styles =
            StyleImporter::importStyle(themeFile, setup, nullptr, QThread::currentThread());
        TileStyleSnapshot snapshot;
        if (styles.size() == 1)
            snapshot = TileStyleSnapshot::fromStyle(styles.first(), m_settings.get());
        qDeleteAll(styles);
        return snapshot;
    }

    // The tiles drawn with the style by a new provider thread, requested at once as a map view
    // requests them: what became of each reply. A drawing that outlasts the watchdog ends the
    // test, since it holds the provider thread, which cannot be stopped then.
    QList<std::shared_ptr<ReplyRecord>> draw(const TileStyleSnapshot &style, const QList<MFTile> &tiles)
    {
        QList<std::shared_ptr<ReplyRecord>> records;
        MapRequestQueue queue;
        {
            MapsforgeTileProviderThread provider(m_settings.get());
            provider.setMap(mapsforgetiles::mapSnapshot(1, testpaths::build(VORDANTHIS_TEST_MAPS "/basic.map")), style,
                            TILE_VERSION, {}, {});
            for (const MFTile &tile : tiles) {
                auto *reply = new GenericGeoTiledMapReply(&queue, GeoTileSpec(QStringLiteral("genericonlinemap"), 0,
                                                                              tile.zoomLevel, tile.tileX, tile.tileY,
                                                                              TILE_VERSION));
                queue.addRequest(reply);
                records.append(m_replies.record(reply));
                provider.enqueueRequest(reply->request());
            }
            const auto answered = [&records] {
                return std::all_of(records.cbegin(), records.cend(),
                                   [](const std::shared_ptr<ReplyRecord> &record) { return record->finished > 0; });
            };
            if (!QTest::qWaitFor(answered, WATCHDOG_MS))
                qFatal("The tiles were not drawn within %d ms", WATCHDOG_MS);
        }
        // The replies are deleted once the events of their ends are handled.
        if (!QTest::qWaitFor([this] { return m_replies.liveCount() == 0; }, TEST_WAIT_MS))
            qWarning("%d tile replies left alive", m_replies.liveCount());
        return records;
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false"));
        // As the program hands it down at its start.
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        QVERIFY(m_dir.isValid());

        const QString blank = m_dir.filePath(QStringLiteral("blank/theme.xml"));
        QVERIFY(writeTestFile(blank, theme(QString()).toUtf8()));
        const TileStyleSnapshot style = importedStyle(blank);
        QVERIFY(style.valid);
        for (const auto &record : draw(style, tilesOfTheStreets())) {
            QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
            m_blankTiles.append(record->image);
        }
        QCOMPARE(m_replies.liveCount(), 0);
        m_replies.clear();
    }

    void hostileStyleDrawsWithinBounds_data()
    {
        QTest::addColumn<QString>("themeText");
        QTest::addColumn<Images>("images");
        // Whether the theme, bounded, still draws on the streets' tiles.
        QTest::addColumn<bool>("draws");
        // Growth of the process's peak memory (before the sanitizers' slack).
        QTest::addColumn<qint64>("peakBytes");
        // Warnings that must be among the logged ones, by their beginning.
        QTest::addColumn<QStringList>("warnings");

        const QString folder = m_dir.path() + QLatin1Char('/');
        const QString lineSymbol = QStringLiteral("<lineSymbol src=\"s.png\" repeat=\"true\" %1/>");
        QTest::newRow("line symbols from 3e38 pixels before the way")
            << theme(lineSymbol.arg(QStringLiteral("repeat-start=\"-3e38\""))) << Images::Small << true << 128 * MB
            << QStringList{"Attribute 'repeat-start' must not be < -65536"};
        QTest::newRow("line symbols from 1e9 pixels before the way")
            << theme(lineSymbol.arg(QStringLiteral("repeat-start=\"-1e9\""))) << Images::Small << true << 128 * MB
            << QStringList{"Attribute 'repeat-start' must not be < -65536"};
        // Placed beside the tile: the tiles show the symbols at every pixel of the way.
        QTest::newRow("line symbols 1e20 pixels beside the way, and at every pixel")
            << theme(lineSymbol.arg(QStringLiteral("dy=\"1e20\"")) + QLatin1Char('\n')
                     + lineSymbol.arg(QStringLiteral("repeat-gap=\"1\" repeat-start=\"0\"")))
            << Images::Small << true << 128 * MB << QStringList{"Attribute 'dy' must not be > 4096"};
        QTest::newRow("path texts from 3e38 pixels before the way")
            << theme(QStringLiteral("<pathText k=\"name\" repeat=\"true\" repeat-start=\"-3e38\" "
                                    "font-size=\"12\" fill=\"#000000\"/>"))
            << Images::None << true << 128 * MB << QStringList{"Attribute 'repeat-start' must not be < -65536"};
        QTest::newRow("4,096 lines on every way")
            << theme(repeated(QStringLiteral("<line stroke=\"#ff0000\" stroke-width=\"0.5\"/>"), 4096)) << Images::None
            << true << 128 * MB << QStringList{"an element gets more than 64 shapes, the further ones are left out"};
        // The import adds a hill-shading element, one instruction more than the theme may hold:
        // that one is left out.
        QTest::newRow("65,536 areas on every way")
            << theme(repeated(QStringLiteral("<area fill=\"#10ff0000\"/>"), 65536)) << Images::None << true << 320 * MB
            << QStringList{"more than 65536 render instructions, the further ones are left out",
                           "an element gets more than 64 shapes, the further ones are left out"};
        // Misplaced and unknown elements are warned of once per name, not once per element.
        QTest::newRow("65,536 unknown and misplaced elements")
            << theme(repeated(QStringLiteral("<unknown/>\n<rendertheme/>\n<line stroke=\"#ff0000\"/>"), 21845))
            << Images::None << true << 128 * MB
            << QStringList{"unknown element: unknown", "unexpected element: rendertheme"};
        QTest::newRow("50 lines textured at a width of 4096")
            << theme(repeated(QStringLiteral("<line src=\"p.png\" stroke=\"#ff0000\" stroke-width=\"4096\"/>"), 50))
            << Images::Small << true << MFThemeBitmapCache::MAX_DECODED_BYTES + 192 * MB
            << QStringList{"Attribute 'stroke-width' must not be > 1024"};
        // The symbol is left out, and nothing else is drawn.
        QTest::newRow("SVG symbol holding 150 images of 4096 x 4096")
            << theme(QStringLiteral("<symbol src=\"many.svg\"/>\n<area src=\"many.svg\"/>")) << Images::SvgOfManyImages
            << false << 256 * MB
            << QStringList{"Svg holds images of more than 16777216 pixels in all, not drawn: " + folder
                           + "SVG symbol holding 150 images of 4096 x 4096/many.svg"};
        // Earlier hostile themes: Qt's dasher never ended on a dash of NaN pixels, and Qt's SVG
        // reader decoded an embedded image at the size its header declares.
        QTest::newRow("dashes that are not numbers")
            << theme(QStringLiteral("<line stroke=\"#ff0000\" stroke-width=\"2\" stroke-dasharray=\"nan,nan\"/>"))
            << Images::None << true << 128 * MB
            << QStringList{"Attribute 'stroke-dasharray' must be finite positive lengths, drawn solid: nan,nan"};
        QTest::newRow("SVG symbol holding a 16,000 x 16,000 image")
            << theme(QStringLiteral("<symbol src=\"big.svg\"/>\n<area src=\"big.svg\"/>")) << Images::SvgOfHugeImage
            << false << 128 * MB
            << QStringList{"Svg holds an image of unknown or too large size, not drawn: " + folder
                           + "SVG symbol holding a 16,000 x 16,000 image/big.svg: 16000 x 16000"};
    }
    void hostileStyleDrawsWithinBounds()
    {
        QFETCH(QString, themeText);
        QFETCH(Images, images);
        QFETCH(bool, draws);
        QFETCH(qint64, peakBytes);
        QFETCH(QStringList, warnings);

        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        const QString themeFile = folder + QStringLiteral("/theme.xml");
        QVERIFY(writeTestFile(themeFile, themeText.toUtf8()));
        switch (images) {
        case Images::None:
            break;
        case Images::Small:
            QVERIFY(writeTestFile(folder + QStringLiteral("/p.png"), solidPng(Qt::red, 1)));
            QVERIFY(writeTestFile(folder + QStringLiteral("/s.png"), solidPng(Qt::red, 4)));
            break;
        case Images::SvgOfManyImages:
            QVERIFY(writeTestFile(folder + QStringLiteral("/many.svg"),
                                  hostilethemes::svgOfEmbeddedImages(solidPng(Qt::transparent, 4096), 150)));
            break;
        case Images::SvgOfHugeImage:
            QVERIFY(writeTestFile(folder + QStringLiteral("/big.svg"),
                                  hostilethemes::svgOfEmbeddedImages(blankGreyPng(16000), 1)));
            break;
        }

        const QList<MFTile> tiles = tilesOfTheStreets();
        QList<std::shared_ptr<ReplyRecord>> records;
        QStringList logged;
        const PeakMemory memory;
        {
            WarningRecorder recorder;
            const TileStyleSnapshot style = importedStyle(themeFile);
            QVERIFY(style.valid);
            QCOMPARE(style.themeFilePath, themeFile);
            records = draw(style, tiles);
            logged = recorder.warnings();
        }
        const qint64 peakKb = memory.growthKb();
        QCOMPARE(m_replies.liveCount(), 0);
        QVERIFY(!m_replies.anyFinishedTwice());
        m_replies.clear();

        int drawn = 0;
        for (int i = 0; i < tiles.size(); ++i) {
            const ReplyRecord &record = *records.at(i);
            const QString name = QStringLiteral("tile %1/%2/%3")
                                     .arg(tiles.at(i).zoomLevel)
                                     .arg(tiles.at(i).tileX)
                                     .arg(tiles.at(i).tileY);
            QVERIFY2(record.error == GeoTiledMapReply::RE_NoError,
                     qPrintable(name + QStringLiteral(": ") + record.text));
            QVERIFY2(record.image.size() == QSize(256, 256), qPrintable(name));
            if (record.image != m_blankTiles.at(i))
                ++drawn;
        }
        if (draws)
            QVERIFY2(drawn > 0, "every tile is blank");
        else
            QCOMPARE(drawn, 0);
        if (memory.isMeasuring()) {
            const qint64 boundKb = peakBytes / 1024 + PeakMemory::allocatorSlackKb();
            QVERIFY2(peakKb < boundKb,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(peakKb).arg(boundKb)));
        }
        // The provider reads a new style's theme twice, for its style menu and to draw with it;
        // the reading that draws warns once of each cause, the other one is quiet. A cause
        // warned at each tile or element comes more often.
        const int themeReadings = 1;
        for (const QString &warning : qAsConst(warnings)) {
            const int count = logged.filter(warning).size();
            QVERIFY2(
                count >= 1 && count <= themeReadings,
                qPrintable(
                    QStringLiteral("\"%1\" logged %2 times in:\n%3").arg(warning).arg(count).arg(logged.join('\n'))));
        }
        QMap<QString, int> causes;
        for (const QString &warning : qAsConst(logged))
            ++causes[causeOf(warning)];
        for (auto cause = causes.cbegin(); cause != causes.cend(); ++cause)
            QVERIFY2(cause.value() <= themeReadings,
                     qPrintable(QStringLiteral("%1 times: %2").arg(cause.value()).arg(cause.key())));
    }
};

QTEST_MAIN(TestHostileStyleImport)
#include "tst_hostilestyleimport.moc"
