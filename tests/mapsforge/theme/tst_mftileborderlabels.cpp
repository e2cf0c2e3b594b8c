#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <typeinfo>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/theme/tilerenderertestsupport.h"
#include "osmarender/osmarenderresources.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"

namespace {

using Label = QSharedPointer<MFMapElementContainer>;

// The zoom-16 block of the border map (tests/data/mapsforge/make_border_map.py) and the zoom-17
// block in its middle.
const MFTile BORDER_BLOCK_16(35748, 22724, 16, 256);
const MFTile BORDER_BLOCK_17(2 * 35748 + 2, 2 * 22724 + 2, 17, 256);
const int BLOCK = 4;

QString mapPath(const QString &name)
{
    return testpaths::build(VORDANTHIS_TEST_MAPS "/") + name + QStringLiteral(".map");
}

QList<MFTile> byColumns(const QList<MFTile> &rows)
{
    QList<MFTile> tiles;
    for (int column = 0; column < BLOCK; ++column) {
        for (int row = 0; row < BLOCK; ++row)
            tiles.append(rows[row * BLOCK + column]);
    }
    return tiles;
}

// From the tile right of and below the centre outwards: right, down, left, up, with growing
// legs.
QList<MFTile> spiral(const QList<MFTile> &rows)
{
    QList<MFTile> tiles;
    int row = BLOCK / 2 - 1;
    int column = BLOCK / 2 - 1;
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    tiles.append(rows[row * BLOCK + column]);
    for (int leg = 0; tiles.size() < rows.size(); ++leg) {
        for (int step = 0; step < leg / 2 + 1; ++step) {
            row += steps[leg % 4][0];
            column += steps[leg % 4][1];
            if (row >= 0 && row < BLOCK && column >= 0 && column < BLOCK)
                tiles.append(rows[row * BLOCK + column]);
        }
    }
    return tiles;
}

QList<MFTile> shuffled(QList<MFTile> tiles, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int index = tiles.size() - 1; index > 0; --index)
        tiles.swapItemsAt(index, random.bounded(index + 1));
    return tiles;
}

// What makes two label objects the same label of one feature: their kind, anchor and priority.
QString identity(const Label &label)
{
    const MFPoint position = label->getPosition();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(typeid(*label).name()))
        .arg(position.x, 0, 'g', 17)
        .arg(position.y, 0, 'g', 17)
        .arg(label->getPriority());
}

QString describe(const Label &label)
{
    const MFRectangle box = label->getBoundaryAbsolute();
    return identity(label)
           + QStringLiteral(" box %1,%2-%3,%4").arg(box.left).arg(box.top).arg(box.right).arg(box.bottom);
}

QString describe(const MFTile &tile)
{
    return QStringLiteral("%1/%2/%3").arg(tile.zoomLevel).arg(tile.tileX).arg(tile.tileY);
}

} // namespace

// Labels stay whole across tile borders in any order of rendering: a label that reaches into a
// rendered neighbour is drawn there too as the same object, no label of a tile's own clashes
// with another drawn label, and no label is drawn twice side by side.
class TestMFTileBorderLabels : public QObject
{
    Q_OBJECT

private:
    // Where each label was drawn first: the tile whose own label it is.
    static QHash<Label, MFTile> origins(const TileRendererSetup &setup)
    {
        QHash<Label, MFTile> result;
        for (const MFTile &tile : setup.order) {
            for (const Label &label : setup.passes.value(tile)) {
                if (!result.contains(label))
                    result.insert(label, tile);
            }
        }
        return result;
    }

    // The three invariants over the tiles rendered; recordOnly are tiles counted as drawn only
    // through the tile cache.
    static void checkInvariants(const TileRendererSetup &setup, const QSet<MFTile> &recordOnly = {})
    {
        const QHash<Label, MFTile> origin = origins(setup);
        const QList<MFTile> rendered = setup.passes.keys();
        int crossing = 0;
        for (const MFTile &tile : rendered) {
            const MFDatabaseRenderer::LabelSet &labels = setup.passes[tile];
            for (const Label &label : labels) {
                for (const MFTile &neighbour : tile.getNeighbours()) {
                    if (!label->intersects(neighbour.getBoundaryAbsolute()))
                        continue;
                    if (setup.passes.contains(neighbour)) {
                        ++crossing;
                        QVERIFY2(setup.passes[neighbour].contains(label),
                                 qPrintable(QStringLiteral("%1 on %2 is missing on %3")
                                                .arg(describe(label), describe(tile), describe(neighbour))));
                    } else if (recordOnly.contains(neighbour)) {
                        QVERIFY2(origin.value(label) != tile,
                                 qPrintable(QStringLiteral("%1 of %2 reaches into %3, drawn before")
                                                .arg(describe(label), describe(tile), describe(neighbour))));
                    }
                }
                if (origin.value(label) != tile)
                    continue;
                for (const Label &other : labels) {
                    QVERIFY2(other == label || !label->clashesWith(other),
                             qPrintable(QStringLiteral("%1 of %2 clashes with %3")
                                            .arg(describe(label), describe(tile), describe(other))));
                }
            }
            QSet<MFTile> around = tile.getNeighbours();
            around.insert(tile);
            for (const MFTile &neighbour : qAsConst(around)) {
                if (!setup.passes.contains(neighbour))
                    continue;
                QHash<QString, Label> seen;
                for (const Label &label : labels + setup.passes[neighbour]) {
                    if (isAlways(label))
                        continue;
                    const QString key = identity(label);
                    const Label first = seen.value(key);
                    QVERIFY2(!first || first == label,
                             qPrintable(QStringLiteral("%1 doubled on %2 and %3")
                                            .arg(describe(label), describe(tile), describe(neighbour))));
                    seen.insert(key, label);
                }
            }
        }
        // The maps put many labels on the borders: the test must see them.
        QVERIFY2(crossing > 10, qPrintable(QStringLiteral("only %1 labels cross a border").arg(crossing)));
    }

    // The identities of the labels of each tile's last pass.
    static QHash<MFTile, QSet<QString>> identities(const TileRendererSetup &setup)
    {
        QHash<MFTile, QSet<QString>> result;
        for (auto pass = setup.passes.cbegin(); pass != setup.passes.cend(); ++pass) {
            for (const Label &label : pass.value())
                result[pass.key()].insert(identity(label));
        }
        return result;
    }

    // The identities of the labels that reach into the tile.
    static QSet<QString> reachingInto(const MFDatabaseRenderer::LabelSet &labels, const MFTile &tile)
    {
        QSet<QString> result;
        for (const Label &label : labels) {
            if (label->intersects(tile.getBoundaryAbsolute()))
                result.insert(identity(label));
        }
        return result;
    }

    // What the second set lacks of the first and has more, for a message.
    static QString difference(const QSet<QString> &expected, const QSet<QString> &actual)
    {
        return QStringLiteral("lacks %1 and has %2 more")
            .arg(QStringList((expected - actual).values()).join(QLatin1String("; ")),
                 QStringList((actual - expected).values()).join(QLatin1String("; ")));
    }

    static void checkForgotten(const QSharedPointer<MFMapDataStore> &store, const QString &theme,
                               const QList<MFTile> &block, int capacity)
    {
        const QList<MFTile> tiles = shuffled(block, 1);
        TileRendererSetup remembering(store, theme);
        TileRendererSetup forgetting(store, theme);
        forgetting.renderer->setTileRecordCapacity(capacity, MFTileDependencies::DEFAULT_FORGOTTEN_CAPACITY);
        for (const MFTile &tile : tiles) {
            QVERIFY(remembering.render(tile));
            QVERIFY(forgetting.render(tile));
        }
        const QHash<MFTile, QSet<QString>> remembered = identities(remembering);
        const QHash<MFTile, QSet<QString>> drawn = identities(forgetting);
        for (const MFTile &tile : tiles) {
            QVERIFY2(
                remembered.value(tile) == drawn.value(tile),
                qPrintable(describe(tile) + QLatin1Char(' ') + difference(remembered.value(tile), drawn.value(tile))));
        }

        int remade = 0;
        for (const MFTile &tile : tiles) {
            const MFDatabaseRenderer::LabelSet &labels = forgetting.passes[tile];
            QHash<QString, Label> own;
            for (const Label &label : labels) {
                QVERIFY2(!own.contains(identity(label)),
                         qPrintable(QStringLiteral("%1 twice on %2").arg(describe(label), describe(tile))));
                own.insert(identity(label), label);
            }
            for (const MFTile &neighbour : tile.getNeighbours()) {
                if (!forgetting.passes.contains(neighbour))
                    continue;
                QHash<QString, Label> there;
                for (const Label &label : forgetting.passes[neighbour])
                    there.insert(identity(label), label);
                for (const Label &label : labels) {
                    if (!label->intersects(neighbour.getBoundaryAbsolute()))
                        continue;
                    const Label other = there.value(identity(label));
                    QVERIFY2(other, qPrintable(QStringLiteral("%1 on %2 is missing on %3")
                                                   .arg(describe(label), describe(tile), describe(neighbour))));
                    if (other != label)
                        ++remade;
                }
            }
        }
        // Labels that reach over a border of a forgotten tile: the test must see them.
        QVERIFY2(remade > 10, qPrintable(QStringLiteral("only %1 labels made again").arg(remade)));
    }

    static void checkRedrawn(const QSharedPointer<MFMapDataStore> &store, const QString &theme,
                             const QList<MFTile> &block, int capacity)
    {
        TileRendererSetup setup(store, theme);
        setup.renderer->setTileRecordCapacity(capacity, MFTileDependencies::DEFAULT_FORGOTTEN_CAPACITY);
        for (const MFTile &tile : shuffled(block, 1))
            QVERIFY(setup.render(tile));
        const QHash<MFTile, MFDatabaseRenderer::LabelSet> first = setup.passes;

        int crossing = 0;
        for (const MFTile &tile : shuffled(block, 2)) {
            QVERIFY(setup.render(tile));
            for (const MFTile &neighbour : tile.getNeighbours()) {
                if (!block.contains(neighbour))
                    continue;
                const QSet<QString> before = reachingInto(first[tile], neighbour);
                const QSet<QString> after = reachingInto(setup.passes[tile], neighbour);
                crossing += before.size();
                QVERIFY2(before == after,
                         qPrintable(QStringLiteral("%1 drawn again towards %2 %3")
                                        .arg(describe(tile), describe(neighbour), difference(before, after))));
            }
        }
        QVERIFY2(crossing > 10, qPrintable(QStringLiteral("only %1 labels cross a border").arg(crossing)));
    }

    static QString themePath(const QString &theme)
    {
        return theme.startsWith(QLatin1String(":/"))
                   ? theme
                   : testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/") + theme;
    }

    static QSharedPointer<MFMapDataStore> openMap(const QString &name)
    {
        auto map = QSharedPointer<MFMapFile>::create(new QFile(mapPath(name)), QString());
        return map->open() ? map : nullptr;
    }

    // The zoom-16 or zoom-17 block of the map: the border map's own, or one around the dense
    // town's centre.
    static MFTile topLeft(const QString &map, const QSharedPointer<MFMapDataStore> &store, int zoom)
    {
        if (map == QLatin1String("border"))
            return zoom == 16 ? BORDER_BLOCK_16 : BORDER_BLOCK_17;
        const MFLatLong centre = store->boundingBox().getCenterPoint();
        return MFTile(MFMercatorProjection::longitudeToTileX(centre.longitude, zoom) - BLOCK / 2,
                      MFMercatorProjection::latitudeToTileY(centre.latitude, zoom) - BLOCK / 2, zoom, 256);
    }

private slots:
    void initTestCase() { initOsmarenderResources(); }

    void orders_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("order");
        const QStringList orders = {QStringLiteral("rows"),     QStringLiteral("columns"),
                                    QStringLiteral("spiral"),   QStringLiteral("random 1"),
                                    QStringLiteral("random 2"), QStringLiteral("after reset")};
        // Test themes by file name; the built-in theme by its resource path.
        const QList<QPair<QString, QString>> maps = {
            {QStringLiteral("border"), QStringLiteral("border-labels.xml")},
            {QStringLiteral("dense-town"), QStringLiteral("dense-town.xml")},
            {QStringLiteral("dense-town"), QStringLiteral(":/osmarender/osmarender.xml")}};
        for (const auto &map : maps) {
            for (int zoom : {16, 17}) {
                for (const QString &order : orders) {
                    QTest::addRow("%s %s z%d %s", qPrintable(map.first), qPrintable(QFileInfo(map.second).baseName()),
                                  zoom, qPrintable(order))
                        << map.first << map.second << zoom << order;
                }
            }
        }
    }

    void orders()
    {
        QFETCH(QString, map);
        QFETCH(QString, theme);
        QFETCH(int, zoom);
        QFETCH(QString, order);
        if (map == QLatin1String("dense-town"))
            REQUIRE_INSTALLED(QFile::exists(mapPath(map)),
                              QStringLiteral("dense-town.map of the map writer (osmosis)"));
        const QSharedPointer<MFMapDataStore> store = openMap(map);
        QVERIFY(store);
        TileRendererSetup setup(store, themePath(theme));
        const QList<MFTile> rows = tileBlock(topLeft(map, store, zoom), BLOCK);

        QList<MFTile> tiles = rows;
        if (order == QLatin1String("columns"))
            tiles = byColumns(rows);
        else if (order == QLatin1String("spiral"))
            tiles = spiral(rows);
        else if (order.startsWith(QLatin1String("random")))
            tiles = shuffled(rows, order.endsWith(QLatin1Char('1')) ? 1 : 2);
        QCOMPARE(QSet<MFTile>(tiles.cbegin(), tiles.cend()).size(), rows.size());

        QSet<MFTile> recordOnly;
        if (order == QLatin1String("after reset")) {
            for (const MFTile &tile : rows)
                setup.render(tile);
            setup.renderer->resetTileDependencies();
            setup.tileCache->purge();
            setup.passes.clear();
            setup.order.clear();
            tiles.clear();
            for (const MFTile &tile : rows) {
                if (tile.tileY < rows.first().tileY + BLOCK / 2) {
                    setup.tileCache->insertTile(tile);
                    recordOnly.insert(tile);
                } else {
                    tiles.append(tile);
                }
            }
        }
        for (const MFTile &tile : qAsConst(tiles))
            QVERIFY(setup.render(tile));
        QCOMPARE(setup.order, tiles);
        checkInvariants(setup, recordOnly);
    }

    // Beyond the record and the caches: rows "forgotten" draw the block with a record that
    // keeps the labels of the last tile only, so that every neighbour drawn before is forgotten
    // and its labels reaching into the new tile are made again; they must be the very labels it
    // drew (same kind, anchor and priority), each once, whole on both sides, as if nothing had
    // been forgotten. Rows "redrawn" draw every tile of the block again, as after it left the
    // caches, while its neighbours stay drawn: along each border it must draw the labels of its
    // first drawing, those its neighbours handed it and its own that they took over, with the
    // record whole or forgetting.
    void forgottenAndRedrawnTiles_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("redrawn");
        QTest::addColumn<int>("capacity");
        const int forgetting = 1;
        QTest::addRow("forgotten border z16")
            << QStringLiteral("border") << QStringLiteral("border-labels.xml") << 16 << false << forgetting;
        QTest::addRow("forgotten dense-town z17")
            << QStringLiteral("dense-town") << QStringLiteral("dense-town.xml") << 17 << false << forgetting;
        QTest::addRow("forgotten dense-town osmarender z16")
            << QStringLiteral("dense-town") << QStringLiteral(":/osmarender/osmarender.xml") << 16 << false
            << forgetting;
        for (const int capacity : {MFTileDependencies::DEFAULT_CAPACITY, forgetting}) {
            const char *record = capacity == forgetting ? "forgetting" : "whole";
            QTest::addRow("redrawn border z16 %s", record)
                << QStringLiteral("border") << QStringLiteral("border-labels.xml") << 16 << true << capacity;
            QTest::addRow("redrawn dense-town z17 %s", record)
                << QStringLiteral("dense-town") << QStringLiteral("dense-town.xml") << 17 << true << capacity;
        }
    }

    void forgottenAndRedrawnTiles()
    {
        QFETCH(QString, map);
        QFETCH(QString, theme);
        QFETCH(int, zoom);
        QFETCH(bool, redrawn);
        QFETCH(int, capacity);
        if (map == QLatin1String("dense-town"))
            REQUIRE_INSTALLED(QFile::exists(mapPath(map)),
                              QStringLiteral("dense-town.map of the map writer (osmosis)"));
        const QSharedPointer<MFMapDataStore> store = openMap(map);
        QVERIFY(store);
        const QList<MFTile> block = tileBlock(topLeft(map, store, zoom), BLOCK);
        if (redrawn)
            checkRedrawn(store, themePath(theme), block, capacity);
        else
            checkForgotten(store, themePath(theme), block, capacity);
    }
};

QTEST_MAIN(TestMFTileBorderLabels)
#include "tst_mftileborderlabels.moc"
