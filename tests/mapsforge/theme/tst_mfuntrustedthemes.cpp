// Themes from outside that would freeze the renderer, exhaust its memory or draw a blank map:
// each row is a theme the test writes; it is drawn, or refused as an import refuses it, within
// bounds of work and of peak memory that the test reads through seams (the bytes the parser
// pulls from the file, the text labels the factory makes and how many live at once, the labels
// of each label pass), never through the clock.

#include <QTest>

#include <algorithm>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"
#include "mapsforge/theme/mfrenderthemeholder.h"

namespace {

const MFTile TILE(35750, 22726, 16, 256);
const MFTile RIGHT(TILE.tileX + 1, TILE.tileY, 16, 256);
// Points of interest on the tile, each named, ten by ten.
const int POIS = 100;
const int CAPTIONS = 65536;

// A theme file as the parser reads it: the bytes it pulls are counted.
class CountingFile : public QFile
{
public:
    CountingFile(const QString &path, qint64 *bytesRead)
        : QFile(path)
        , m_bytesRead(bytesRead)
    {
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 read = QFile::readData(data, maxSize);
        if (read > 0)
            *m_bytesRead += read;
        return read;
    }

private:
    qint64 *m_bytesRead;
};

// The text labels a factory made, those alive now and the most alive at once.
struct LabelCounts {
    int made = 0;
    int live = 0;
    int peak = 0;
};

// The Qt factory, counting the text labels it makes and how long they live.
class CountingFactory : public QMFGraphicFactory
{
public:
    QSharedPointer<MFPointTextContainer>
    createPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                             const QSharedPointer<MFPaint> &paintFront, const QSharedPointer<MFPaint> &paintBack,
                             const QSharedPointer<MFSymbolContainer> &symbolContainer, MFPosition position,
                             int maxTextWidth) override
    {
        QSharedPointer<MFPointTextContainer> made = QMFGraphicFactory::createPointTextContainer(
            xy, display, priority, text, paintFront, paintBack, symbolContainer, position, maxTextWidth);
        const QSharedPointer<LabelCounts> tally = counts;
        ++tally->made;
        tally->peak = std::max(tally->peak, ++tally->live);
        // The label handed out keeps the factory's own until it is released.
        return QSharedPointer<MFPointTextContainer>(made.data(), [made, tally](MFPointTextContainer *) mutable {
            --tally->live;
            made.reset();
        });
    }

    QSharedPointer<LabelCounts> counts = QSharedPointer<LabelCounts>::create();
};

// Named points of interest spread over the tile; every read gives all of them.
class PoiStore : public MFMapDataStore
{
public:
    PoiStore()
    {
        const qint64 mapSize = MFMercatorProjection::getMapSize(TILE.zoomLevel, TILE.tileSize);
        const MFPoint origin = TILE.getOrigin();
        for (int i = 0; i < POIS; ++i) {
            const double x = origin.x + 12 + 25 * (i % 10);
            const double y = origin.y + 12 + 25 * (i / 10);
            pois.append(QSharedPointer<MFPointOfInterest>::create(
                5, QVector<MFTag>{MFTag(QStringLiteral("name"), QStringLiteral("P%1").arg(i))},
                MFLatLong(MFMercatorProjection::pixelYToLatitude(y, mapSize),
                          MFMercatorProjection::pixelXToLongitude(x, mapSize))));
        }
    }
    MFBoundingBox boundingBox() const override { return MFBoundingBox(-80, -170, 80, 170); }
    void close() override {}
    qint64 getDataTimestamp(const MFTile &) const override { return 0; }
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &) override
    {
        auto result = QSharedPointer<MFMapReadResult>::create();
        result->pois = pois;
        return result;
    }
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &tile) override { return readMapData(tile); }
    MFLatLong startPosition() const override { return MFLatLong(); }
    int startZoomLevel() const override { return 0; }
    bool supportsTile(const MFTile &) const override { return true; }

    QVector<MFRecordPointer<MFPointOfInterest>> pois;
};

QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"1\"";
    return text;
}

QByteArray theme(const QByteArray &rules, const QByteArray &doctype = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype
           + "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n" + rules + "</rendertheme>\n";
}

// Every point of interest gets all 65,536 captions, each of its own priority.
QByteArray captionsTheme()
{
    QByteArray captions;
    captions.reserve(CAPTIONS * 40);
    for (int i = 0; i < CAPTIONS; ++i)
        captions += "<caption k=\"name\" priority=\"" + QByteArray::number(i) + "\"/>";
    return theme("<rule e=\"node\" k=\"name\" v=\"*\">" + captions + "</rule>\n");
}

int countContaining(const QStringList &messages, const QString &part)
{
    return int(std::count_if(messages.cbegin(), messages.cend(),
                             [&part](const QString &message) { return message.contains(part); }));
}

} // namespace

class TestMFUntrustedThemes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void boundedOrRefused_data()
    {
        QTest::addColumn<QByteArray>("document");
        // Empty when an import takes the theme; else why it is refused.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("unknownAttributeWarnings");

        const QByteArray line = "<rule e=\"way\" k=\"highway\" v=\"*\"><line stroke=\"#ff0000\"" + attributes(60)
                                + "/><line stroke=\"#00ff00\"" + attributes(60) + "/></rule>\n";
        QTest::newRow("65,536 captions for every point") << captionsTheme() << QString() << 0;
        QTest::newRow("80,000 attributes on a line")
            << theme("<rule e=\"way\" k=\"highway\" v=\"*\"><line" + attributes(80000) + "/></rule>\n")
            << "a tag has more than 64 attributes" << 0;
        QTest::newRow("external entity") << theme(
            "<rule e=\"way\" k=\"highway\" v=\"*\"><line stroke=\"&e;\"/></rule>\n",
            "<!DOCTYPE rendertheme [<!ENTITY e SYSTEM \"/etc/hostname\">]>\n")
                                         << "Reference to external entity 'e' in attribute value." << 0;
        QTest::newRow("60 unknown attributes on each of two lines") << theme(line) << QString() << 1;
    }

    void boundedOrRefused()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, refusal);
        QFETCH(int, unknownAttributeWarnings);

        const QString path = m_dir.filePath(QStringLiteral("theme.xml"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(document), qint64(document.size()));
        }

        // What an import decides.
        QString error;
        QCOMPARE(MFRenderThemeHandler::readsToEnd(path, &error), refusal.isEmpty());
        QCOMPARE(error, refusal);

        // The parse: a refused theme is read no further than a little past where it stops.
        MapsforgeWarnings recorder;
        qint64 bytesRead = 0;
        const auto factory = QSharedPointer<CountingFactory>::create();
        const auto displayModel = QSharedPointer<MFDisplayModel>::create();
        const auto holder = QSharedPointer<MFRenderThemeHolder>::create(
            factory, QSharedPointer<MFExternalRenderTheme>::create(new CountingFile(path, &bytesRead), nullptr),
            displayModel);
        const QSharedPointer<MFRenderTheme> renderTheme = holder->get();
        QVERIFY(renderTheme);
        const QStringList parseWarnings = recorder.take();
        if (refusal.isEmpty())
            QCOMPARE(bytesRead, qint64(document.size()));
        else
            QVERIFY2(bytesRead < 128 * 1024, qPrintable(QString::number(bytesRead)));
        QCOMPARE(countContaining(parseWarnings, QStringLiteral("unknown attribute")), unknownAttributeWarnings);
        // The parse names the theme where it stops.
        QCOMPARE(countContaining(parseWarnings, refusal.isEmpty() ? QStringLiteral("the rest is left out") : refusal),
                 refusal.isEmpty() ? 0 : 1);
        QCOMPARE(countContaining(parseWarnings, path), refusal.isEmpty() ? 0 : 1);

        // Two tiles side by side, drawn as the provider draws them.
        const auto store = QSharedPointer<PoiStore>::create();
        const auto renderer = QSharedPointer<MFDatabaseRenderer>::create(
            store, factory, QSharedPointer<MFCustomInMemoryTileCache>::create(), true, true, nullptr);
        QList<MFDatabaseRenderer::LabelSet> passes;
        renderer->setLabelPassObserver(
            [&passes](const MFTile &, const MFDatabaseRenderer::LabelSet &labels) { passes.append(labels); });
        for (const MFTile &tile : {TILE, RIGHT}) {
            const auto job =
                QSharedPointer<MFRendererJob>::create(tile, store, holder, displayModel, 1.0f, true, false);
            QVERIFY(renderer->executeJob(job));
        }
        QCOMPARE(passes.size(), 2);
        const LabelCounts &counts = *factory->counts;
        // Each point is written with the texts of the highest priorities only, each tile keeps
        // its bound of labels, and no more than that lives at once.
        QVERIFY2(counts.made <= 2 * POIS * MFRenderTheme::MAX_TEXT_INSTRUCTIONS,
                 qPrintable(QString::number(counts.made)));
        QVERIFY2(counts.peak <= 3 * MFRenderTheme::MAX_LABELS_PER_TILE + MFRenderTheme::MAX_TEXT_INSTRUCTIONS,
                 qPrintable(QString::number(counts.peak)));
        for (const MFDatabaseRenderer::LabelSet &labels : qAsConst(passes)) {
            QVERIFY(labels.size() <= MFRenderTheme::MAX_LABELS_PER_TILE);
            for (const auto &label : labels)
                QVERIFY(label->getPriority() >= CAPTIONS - MFRenderTheme::MAX_TEXT_INSTRUCTIONS);
        }
        // One warning per bound and theme, whatever the tiles.
        const QStringList drawWarnings = recorder.take();
        const bool captions = counts.made > 0;
        QCOMPARE(countContaining(drawWarnings, QStringLiteral("texts, those of the lowest priorities")),
                 captions ? 1 : 0);
        QCOMPARE(countContaining(drawWarnings, QStringLiteral("labels, those of the lowest priorities")),
                 captions ? 1 : 0);
        if (captions) {
            QCOMPARE(counts.made, 2 * POIS * MFRenderTheme::MAX_TEXT_INSTRUCTIONS);
            QVERIFY(!passes.first().isEmpty());
        }
        renderer->resetTileDependencies();
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestMFUntrustedThemes)
#include "tst_mfuntrustedthemes.moc"
