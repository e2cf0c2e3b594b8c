#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"
#include "mapsforge/hostilethemes.h"
#include "mapsforge/recordinggraphicfactory.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "mapsforge/theme/mfthemebitmapcache.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "support/peakmemory.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/testpaths.h"
#include "support/warningrecorder.h"

namespace {

const qint64 MB = 1024 * 1024;
// Far beyond what any row takes when it is bounded (a few seconds in the sanitizer build), and
// far below a drawing that never ends.
const unsigned long WATCHDOG_MS = 240000;

// The hostile files a row puts into its theme's folder.
enum class Files {
    None,
    // p.png: 1 x 1 pixels.
    OnePixel,
    // s.png: 4 x 4 pixels, and p.png.
    FourPixels,
    // big.svg: an SVG of 20 x 20 whose one image, embedded, declares 16,000 x 16,000 pixels.
    SvgWithHugeImage,
    // many.svg: an SVG of 20 x 20 of 150 embedded RGBA images of 4096 x 4096 pixels (14 MB).
    SvgWithManyImages,
    // fifo.png: a FIFO, which nobody writes.
    Fifo,
    // symbols/x.png and symbols/p.png, found by "jar:" names.
    JarSymbols,
    // The map is a copy of the test map with its index and blocks damaged.
    DamagedIndex,
    // The map is a copy of the test map with the records of its blocks damaged.
    DamagedRecords,
};

using hostilethemes::causeOf;
using hostilethemes::repeated;
using hostilethemes::theme;

// The test map damaged past its header: from `skip` bytes on, every step-th byte turned over.
QByteArray damagedMap(const QByteArray &map, int skip, int step)
{
    QByteArray damaged = map;
    const int magic = 20;
    const quint32 headerSize = (quint32(quint8(map.at(magic))) << 24) | (quint32(quint8(map.at(magic + 1))) << 16)
                               | (quint32(quint8(map.at(magic + 2))) << 8) | quint32(quint8(map.at(magic + 3)));
    for (int i = magic + 4 + int(headerSize) + skip; i < damaged.size(); i += step)
        damaged[i] = char(~damaged.at(i));
    return damaged;
}

// What one drawing cost.
struct Drawing {
    int tilesDrawn = 0;
    qint64 liveImageBytes = 0;
    int decodes = 0;
    QStringList decodedFiles;
};

// Every tile of a 2 x 3 block around the map's streets, at the zoom levels 12 to 17.
QList<MFTile> tilesOfTheStreets()
{
    QList<MFTile> tiles;
    for (int zoom = 12; zoom <= 17; ++zoom) {
        const MFTile streets = hostilethemes::streetsTile(zoom);
        for (int row = 0; row < 2; ++row) {
            for (int column = -1; column < 2; ++column)
                tiles.append(MFTile(streets.tileX + column, streets.tileY + row, zoom, 256));
        }
    }
    return tiles;
}

} // namespace

Q_DECLARE_METATYPE(Files)

// Themes and maps from outside against the tile renderer, drawn as the Mapsforge provider draws
// them: each row writes its theme (and its images) into a folder of its own and draws 36 tiles
// of the test map on a thread of its own, under a watchdog. What the drawing cost is read
// through the graphic factory (the images it decoded, the bytes of those still held when the
// last tile is drawn) and the process's peak memory; every cause of a warning is logged once.
class TestMFThemeLimits : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString mapPath(const char *name) const { return testpaths::build(VORDANTHIS_TEST_MAPS "/") + QLatin1String(name); }

    // Draws the tiles on a thread of its own with its own factory, display model, theme holder,
    // map file and renderer, as a provider thread does. A drawing that outlasts the watchdog
    // is given unblock() and ends the test.
    Drawing draw(const QString &themeFile, const QString &mapFile, const QList<MFTile> &tiles,
                 const std::function<void()> &unblock)
    {
        Drawing drawing;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            const auto factory = QSharedPointer<RecordingGraphicFactory>::create();
            const auto displayModel = QSharedPointer<MFDisplayModel>::create();
            const auto holder = QSharedPointer<MFRenderThemeHolder>::create(
                factory, QSharedPointer<MFExternalRenderTheme>::create(new QFile(themeFile), nullptr), displayModel);
            const auto map = QSharedPointer<MFMapFile>::create(new QFile(mapFile), QString());
            if (!map->open())
                return;
            const auto renderer = QSharedPointer<MFDatabaseRenderer>::create(
                map, factory, QSharedPointer<MFCustomInMemoryTileCache>::create(), true, true, nullptr);
            for (const MFTile &tile : tiles) {
                const auto job =
                    QSharedPointer<MFRendererJob>::create(tile, map, holder, displayModel, 1.0f, false, false);
                if (renderer->executeJob(job))
                    ++drawing.tilesDrawn;
            }
            drawing.liveImageBytes = factory->liveImageBytes();
            drawing.decodes = factory->calls.size();
            for (const RecordingGraphicFactory::Call &call : qAsConst(factory->calls))
                drawing.decodedFiles.append(call.fileName);
            map->close();
        }));
        thread->start();
        if (!thread->wait(WATCHDOG_MS)) {
            unblock();
            if (!thread->wait(10000))
                qFatal("The tiles were not drawn within %lu ms", WATCHDOG_MS);
            qWarning("The tiles were drawn only after the watchdog unblocked them");
            drawing.tilesDrawn = -1;
        }
        return drawing;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void hostileSourcesDrawWithinBounds_data()
    {
        QTest::addColumn<QString>("themeText");
        QTest::addColumn<Files>("files");
        // Bytes of theme images held once every tile is drawn, and images decoded.
        QTest::addColumn<qint64>("imageBytes");
        QTest::addColumn<int>("decodes");
        // Growth of the process's peak memory (before the sanitizers' slack).
        QTest::addColumn<qint64>("peakBytes");
        // Warnings that must be among the logged ones, each once, by their beginning.
        QTest::addColumn<QStringList>("warnings");
        // Files of the theme's folder that must be among those decoded.
        QTest::addColumn<QStringList>("decodedFiles");

        // Qt's dasher never ends on a dash of NaN pixels.
        QTest::newRow("dashes that are not numbers")
            << theme(QStringLiteral("<line stroke=\"#ff0000\" stroke-width=\"2\" stroke-dasharray=\"nan,nan\"/>\n"
                                    "<line stroke=\"#00ff00\" stroke-width=\"1\" stroke-dasharray=\"4,inf\"/>"))
            << Files::None << qint64(0) << 0 << 64 * MB
            << QStringList{"Attribute 'stroke-dasharray' must be finite positive lengths, drawn solid: nan,nan",
                           "Attribute 'stroke-dasharray' must be finite positive lengths, drawn solid: 4,inf"}
            << QStringList();
        // Each of these once flooded the log with Qt's warnings at every tile.
        QTest::newRow("sizes that are not numbers")
            << theme(QStringLiteral("<area fill=\"#8000ff00\" stroke=\"#ff0000\" stroke-width=\"nan\"/>\n"
                                    "<line stroke=\"#ff0000\" stroke-width=\"NaN\" dy=\"nan\"/>\n"
                                    "<circle r=\"nan\" fill=\"#ff0000\" stroke=\"#000000\" stroke-width=\"inf\"/>\n"
                                    "<caption k=\"name\" font-size=\"nan\" dy=\"-inf\" fill=\"#000000\"/>\n"
                                    "<pathText k=\"name\" font-size=\"1e39\" repeat-gap=\"nan\" fill=\"#000000\"/>"),
                     QStringLiteral(" base-stroke-width=\"nan\" base-text-size=\"inf\""))
            << Files::None << qint64(0) << 0 << 64 * MB
            << QStringList{"Attribute 'base-stroke-width' must be a finite number: nan",
                           "Attribute 'base-text-size' must be a finite number: inf",
                           "Attribute 'stroke-width' must be a finite number: nan",
                           "Attribute 'stroke-width' must be a finite number: NaN",
                           "Attribute 'dy' must be a finite number: nan",
                           "Attribute 'r' must be a finite number: nan",
                           "Attribute 'stroke-width' must be a finite number: inf",
                           "Attribute 'font-size' must be a finite number: nan",
                           "Attribute 'dy' must be a finite number: -inf",
                           "Attribute 'font-size' must be a finite number: 1e39",
                           "Attribute 'repeat-gap' must be a finite number: nan"}
            << QStringList();
        // One pixel, asked for at 4096 x 4096 by 50 areas: one image of 64 MB, shared.
        QTest::newRow("50 areas scaling one pixel to 4096 x 4096")
            << theme(repeated(QStringLiteral("<area src=\"p.png\" symbol-width=\"4096\" symbol-height=\"4096\"/>"), 50))
            << Files::OnePixel << 64 * MB << 1 << 256 * MB << QStringList() << QStringList();
        // 8 sizes of 64 MB: the theme's images stop at 256 MB.
        QTest::newRow("8 areas of 64 MB each")
            << theme(repeated(QStringLiteral("<area src=\"p.png\" symbol-width=\"4096\" symbol-height=\"408%1\"/>"), 8))
            << Files::OnePixel << MFThemeBitmapCache::MAX_DECODED_BYTES << 5
            << MFThemeBitmapCache::MAX_DECODED_BYTES + 192 * MB
            << QStringList{"render theme " + m_dir.path()
                           + "/8 areas of 64 MB each/theme.xml: its images take more "
                             "than 268435456 bytes, the further ones are left out, the first one is: p.png"}
            << QStringList();
        // Line textures are scaled to the pen at each way they draw, and were decoded for each
        // line. The image of 64 MB is held once, with its textures scaled to each width at each
        // zoom level (17 MB), which the theme's images count too.
        QTest::newRow("50 lines textured with one pixel at 4096 x 4096")
            << theme(repeated(QStringLiteral("<line src=\"p.png\" symbol-width=\"4096\" symbol-height=\"4096\" "
                                             "stroke-width=\"%1\"/>"),
                              50))
            << Files::OnePixel << 96 * MB << 1 << 256 * MB << QStringList() << QStringList();
        // Qt's SVG reader decodes an embedded image at the size its header declares: 256 MB of
        // grey, then ARGB.
        QTest::newRow("SVG symbol holding a 16,000 x 16,000 image")
            << theme(QStringLiteral("<symbol src=\"big.svg\"/>\n<area src=\"big.svg\"/>")) << Files::SvgWithHugeImage
            << qint64(4 * 20 * 20 * 2) << 2 << 64 * MB
            << QStringList{"Svg holds an image of unknown or too large size, not drawn: " + m_dir.path()
                           + "/SVG symbol holding a 16,000 x 16,000 image/big.svg: 16000 x 16000"}
            << QStringList();
        // A line symbol's walk started before the way, or beside it, and went on for ever.
        const QString lineSymbol = QStringLiteral("<lineSymbol src=\"s.png\" repeat=\"true\" %1/>");
        QTest::newRow("line symbols from 3e38 pixels before the way")
            << theme(lineSymbol.arg(QStringLiteral("repeat-start=\"-3e38\""))) << Files::FourPixels << qint64(4 * 16)
            << 1 << 64 * MB << QStringList{"Attribute 'repeat-start' must not be < -65536"} << QStringList();
        QTest::newRow("line symbols from 1e9 pixels before the way")
            << theme(lineSymbol.arg(QStringLiteral("repeat-start=\"-1e9\""))) << Files::FourPixels << qint64(4 * 16)
            << 1 << 64 * MB << QStringList{"Attribute 'repeat-start' must not be < -65536"} << QStringList();
        QTest::newRow("line symbols 1e20 pixels beside the way, and at every pixel")
            << theme(lineSymbol.arg(QStringLiteral("dy=\"1e20\"")) + QLatin1Char('\n')
                     + lineSymbol.arg(QStringLiteral("repeat-gap=\"1\" repeat-start=\"0\"")))
            << Files::FourPixels << qint64(4 * 16) << 1 << 64 * MB << QStringList{"Attribute 'dy' must not be > 4096"}
            << QStringList();
        // Within its bound per way, each symbol at every pixel: the tile's job stops at its
        // budget of labels.
        QTest::newRow("1,024 line symbols at every pixel")
            << theme(repeated(lineSymbol.arg(QStringLiteral("repeat-gap=\"1\" repeat-start=\"0\" priority=\"%1\"")),
                              1024))
            << Files::FourPixels << qint64(4 * 16) << 1 << 128 * MB
            << QStringList{"a tile asks for more than 65536 labels, the further ones are left out"} << QStringList();
        // The ends of a text along a way lay at the ends of the int range.
        QTest::newRow("path texts from 3e38 pixels before the way")
            << theme(QStringLiteral("<pathText k=\"name\" repeat=\"true\" repeat-start=\"-3e38\" "
                                    "font-size=\"12\" fill=\"#000000\"/>"))
            << Files::None << qint64(0) << 0 << 64 * MB << QStringList{"Attribute 'repeat-start' must not be < -65536"}
            << QStringList();
        // Each element was drawn with every shape of its rule.
        QTest::newRow("4,096 lines on every way")
            << theme(repeated(QStringLiteral("<line stroke=\"#ff0000\" stroke-width=\"0.5\"/>"), 4096)) << Files::None
            << qint64(0) << 0 << 64 * MB
            << QStringList{"an element gets more than 64 shapes, the further ones are left out"} << QStringList();
        QTest::newRow("65,536 areas on every way")
            << theme(repeated(QStringLiteral("<area fill=\"#10ff0000\"/>"), 65536)) << Files::None << qint64(0) << 0
            << 256 * MB << QStringList{"an element gets more than 64 shapes, the further ones are left out"}
            << QStringList();
        // Each line scaled its texture to its width at each zoom level, outside the images'
        // budget.
        QTest::newRow("50 lines textured at a width of 4096")
            << theme(repeated(QStringLiteral("<line src=\"p.png\" stroke=\"#ff0000\" stroke-width=\"4096\"/>"), 50))
            << Files::OnePixel << MFThemeBitmapCache::MAX_DECODED_BYTES << 1
            << MFThemeBitmapCache::MAX_DECODED_BYTES + 192 * MB
            << QStringList{"Attribute 'stroke-width' must not be > 1024"} << QStringList();
        // Each embedded image was within the limit, all of them together 10 GB.
        QTest::newRow("SVG symbol holding 150 images of 4096 x 4096")
            << theme(QStringLiteral("<symbol src=\"many.svg\"/>\n<area src=\"many.svg\"/>")) << Files::SvgWithManyImages
            << qint64(0) << 2 << 192 * MB
            << QStringList{"Svg holds images of more than 16777216 pixels in all, not drawn: " + m_dir.path()
                           + "/SVG symbol holding 150 images of 4096 x 4096/many.svg"}
            << QStringList();
        // The table of accepted ranges: every attribute listed outside its range, clamped or
        // its instruction left out, each warned about once.
        QTest::newRow("every number outside its range")
            << theme(QStringLiteral(
                         "<line stroke=\"#ff0000\" stroke-width=\"5000\" dy=\"-5000\" stroke-dasharray=\"5000,2\"/>\n"
                         "<circle r=\"2000\" fill=\"#ff0000\"/>\n"
                         "<caption k=\"name\" font-size=\"2000\" fill=\"#000000\"/>\n"
                         "<pathText k=\"name\" repeat=\"true\" repeat-gap=\"1e6\" repeat-start=\"-1e6\"/>\n"
                         "<symbol src=\"p.png\" symbol-width=\"5000\"/>\n"
                         "<area src=\"p.png\" fill=\"#ff0000\" symbol-percent=\"5000\"/>\n"
                         "<lineSymbol src=\"p.png\" symbol-height=\"-5000\"/>\n"
                         "<hillshading magnitude=\"300\"/>"),
                     QStringLiteral(" base-stroke-width=\"100\" base-text-size=\"-100\""))
            << Files::OnePixel << qint64(0) << 0 << 64 * MB
            << QStringList{"Attribute 'base-stroke-width' must not be > 64",
                           "Attribute 'base-text-size' must not be < -64",
                           "Attribute 'stroke-width' must not be > 1024",
                           "Attribute 'dy' must not be < -4096",
                           "Attribute 'stroke-dasharray' must not be > 4096",
                           "Attribute 'r' must not be > 1024",
                           "Attribute 'font-size' must not be > 1024",
                           "Attribute 'repeat-gap' must not be > 65536",
                           "Attribute 'repeat-start' must not be < -65536",
                           "Attribute 'symbol-width' must lie within -4096 and 4096, the instruction is left out: 5000",
                           "Attribute 'symbol-percent' must lie within -1000 and 1000, the instruction is left out: "
                           "5000",
                           "Attribute 'symbol-height' must lie within -4096 and 4096, the instruction is left out: "
                           "-5000",
                           "Attribute 'magnitude' must not be > 255"}
            << QStringList();
        // Opening a FIFO for reading waits for a writer.
        QTest::newRow("FIFO as symbol and pattern")
            << theme(QStringLiteral("<symbol src=\"fifo.png\"/>\n<area src=\"fifo.png\"/>\n"
                                    "<line stroke=\"#ff0000\" stroke-width=\"2\" src=\"jar:fifo.png\"/>"))
            << Files::Fifo << qint64(0) << 0 << 64 * MB
            << QStringList{"cannot open file: " + m_dir.path() + "/FIFO as symbol and pattern/fifo.png",
                           "resource not found or opening error: " + m_dir.path()
                               + "/FIFO as symbol and pattern/fifo.png"}
            << QStringList();
        // Published themes name their images "jar:symbols/...".
        QTest::newRow("jar: symbols") << theme(
            QStringLiteral("<symbol src=\"jar:symbols/x.png\"/>\n<area src=\"jar:symbols/p.png\"/>"))
                                      << Files::JarSymbols << qint64(4 * (16 * 16 + 8 * 8)) << 2 << 64 * MB
                                      << QStringList() << QStringList{"symbols/x.png", "symbols/p.png"};
        // A damaged map warned at every tile for every fault it read.
        const QString plain = theme(QStringLiteral("<area fill=\"#8000ff00\"/>\n"
                                                   "<line stroke=\"#ff0000\" stroke-width=\"2\"/>\n"
                                                   "<caption k=\"name\" font-size=\"12\" fill=\"#000000\"/>"));
        QTest::newRow("map with a damaged index")
            << plain << Files::DamagedIndex << qint64(0) << 0 << 64 * MB
            << QStringList{"invalid current block pointer: ", "invalid tag ID: "} << QStringList();
        QTest::newRow("map with damaged records")
            << plain << Files::DamagedRecords << qint64(0) << 0 << 64 * MB
            << QStringList{"invalid string length: ", "invalid number of way nodes: "} << QStringList();
    }
    void hostileSourcesDrawWithinBounds()
    {
        QFETCH(QString, themeText);
        QFETCH(Files, files);
        QFETCH(qint64, imageBytes);
        QFETCH(int, decodes);
        QFETCH(qint64, peakBytes);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, decodedFiles);

        const QString folder = m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
        const QString themeFile = folder + QStringLiteral("/theme.xml");
        QVERIFY(writeTestFile(themeFile, themeText.toUtf8()));
        QString mapFile = mapPath("basic.map");
        std::function<void()> unblock = [] {};
        switch (files) {
        case Files::None:
            break;
        case Files::OnePixel:
            QVERIFY(writeTestFile(folder + QStringLiteral("/p.png"), solidPng(Qt::red, 1)));
            break;
        case Files::FourPixels:
            QVERIFY(writeTestFile(folder + QStringLiteral("/s.png"), solidPng(Qt::red, 4)));
            QVERIFY(writeTestFile(folder + QStringLiteral("/p.png"), solidPng(Qt::red, 1)));
            break;
        case Files::SvgWithManyImages:
            QVERIFY(writeTestFile(folder + QStringLiteral("/many.svg"),
                                  hostilethemes::svgOfEmbeddedImages(solidPng(Qt::transparent, 4096), 150)));
            break;
        case Files::SvgWithHugeImage:
            QVERIFY(writeTestFile(folder + QStringLiteral("/big.svg"),
                                  hostilethemes::svgOfEmbeddedImages(blankGreyPng(16000), 1)));
            break;
        case Files::Fifo: {
            const QByteArray fifo = QFile::encodeName(folder + QStringLiteral("/fifo.png"));
            QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
            // A writer that comes and goes lets a reader waiting in open() on.
            unblock = [fifo] {
                const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            };
            break;
        }
        case Files::JarSymbols:
            QVERIFY(writeTestFile(folder + QStringLiteral("/symbols/x.png"), solidPng(Qt::red, 16)));
            QVERIFY(writeTestFile(folder + QStringLiteral("/symbols/p.png"), solidPng(Qt::blue, 8)));
            break;
        case Files::DamagedIndex:
        case Files::DamagedRecords:
            mapFile = folder + QStringLiteral("/damaged.map");
            QVERIFY(writeTestFile(mapFile, files == Files::DamagedIndex
                                               ? damagedMap(readTestFile(mapPath("basic.map")), 0, 29)
                                               : damagedMap(readTestFile(mapPath("basic.map")), 200, 13)));
            break;
        }

        // What an import decides: every row is a theme an import takes.
        QString refusal;
        QVERIFY2(MFRenderThemeHandler::readsToEnd(themeFile, &refusal), qPrintable(refusal));

        const QList<MFTile> tiles = tilesOfTheStreets();
        Drawing drawing;
        QStringList logged;
        const PeakMemory memory;
        {
            WarningRecorder recorder;
            drawing = draw(themeFile, mapFile, tiles, unblock);
            logged = recorder.warnings();
        }
        const qint64 peakKb = memory.growthKb();

        QCOMPARE(drawing.tilesDrawn, tiles.size());
        QVERIFY2(drawing.liveImageBytes <= imageBytes,
                 qPrintable(QStringLiteral("theme images of %1 bytes").arg(drawing.liveImageBytes)));
        QVERIFY2(drawing.decodes <= decodes, qPrintable(drawing.decodedFiles.join(QLatin1Char(' '))));
        if (memory.isMeasuring()) {
            const qint64 boundKb = peakBytes / 1024 + PeakMemory::allocatorSlackKb();
            QVERIFY2(peakKb < boundKb,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(peakKb).arg(boundKb)));
        }
        for (const QString &file : qAsConst(decodedFiles))
            QVERIFY2(drawing.decodedFiles.contains(folder + QLatin1Char('/') + file),
                     qPrintable(drawing.decodedFiles.join(QLatin1Char(' '))));
        for (const QString &warning : qAsConst(warnings)) {
            QVERIFY2(logged.filter(warning).size() == 1,
                     qPrintable(QStringLiteral("\"%1\" not logged once in:\n%2").arg(warning, logged.join('\n'))));
        }
        // No cause of a warning is logged twice.
        QStringList causes;
        for (const QString &warning : qAsConst(logged))
            causes.append(causeOf(warning));
        causes.removeDuplicates();
        QVERIFY2(causes.size() == logged.size(), qPrintable(QStringLiteral("%1 warnings of %2 causes:\n%3")
                                                                .arg(logged.size())
                                                                .arg(causes.size())
                                                                .arg(logged.mid(0, 40).join('\n'))));
    }

    // The style menu is read on the GUI thread: no symbol image is decoded there.
    void styleMenuDecodesNoImage()
    {
        const QString folder = m_dir.path() + QStringLiteral("/menu");
        QVERIFY(writeTestFile(folder + QStringLiteral("/p.png"), solidPng(Qt::red, 1)));
        const QString symbols =
            repeated(QStringLiteral("<symbol id=\"s%1\" src=\"p.png\" symbol-width=\"4096\" symbol-height=\"408%1\"/>\n"
                                    "<caption k=\"name\" symbol-id=\"s%1\"/>"),
                     8);
        const QString menu = QStringLiteral("<stylemenu id=\"menu\" defaultvalue=\"base\" defaultlang=\"en\">"
                                            "<layer id=\"base\" visible=\"true\"><cat id=\"all\"/></layer>"
                                            "</stylemenu>\n");
        QString text = theme(symbols);
        text.insert(text.indexOf(QLatin1String("<rule")), menu);
        QVERIFY(writeTestFile(folder + QStringLiteral("/theme.xml"), text.toUtf8()));

        class MenuRecorder : public MFXmlRenderThemeMenuCallback
        {
        public:
            QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &menu) override
            {
                menus += menu ? 1 : 0;
                return {};
            }
            int menus = 0;
        } callback;
        const PeakMemory memory;
        MFStyleMenuThemeReader::read(folder + QStringLiteral("/theme.xml"), &callback);
        QCOMPARE(callback.menus, 1);
        if (memory.isMeasuring()) {
            const qint64 boundKb = 64 * 1024 + PeakMemory::allocatorSlackKb();
            QVERIFY2(memory.growthKb() < boundKb,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(memory.growthKb()).arg(boundKb)));
        }
    }
};

QTEST_MAIN(TestMFThemeLimits)
#include "tst_mfthemelimits.moc"
