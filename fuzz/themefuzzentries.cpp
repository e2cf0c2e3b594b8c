#include "themefuzzentries.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfxmlrendertheme.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"
#include "themefuzzmap.h"

namespace {

// The tile drawn with each theme: zoom level 16 over the streets, points of interest, river,
// buildings and lake of the built-in map (themefuzzmap.h).
const MFTile DRAWN_TILE(MFMercatorProjection::longitudeToTileX(16.3660, 16),
                        MFMercatorProjection::latitudeToTileY(48.2110, 16), 16, 256);

/// The bytes as a theme source in the folder of the fuzz themes' images (themeFolder) that
/// answers its style menu with the categories of the default layer.
class BytesRenderTheme : public MFXmlRenderTheme, public MFXmlRenderThemeMenuCallback
{
public:
    BytesRenderTheme(const QByteArray &bytes, const QString &folder)
        : m_folder(folder)
    {
        m_buffer.setData(bytes);
    }

    MFXmlRenderThemeMenuCallback *getMenuCallback() const override { return const_cast<BytesRenderTheme *>(this); }
    QString getRelativePathPrefix() const override { return m_folder; }
    QIODevice *getRenderThemeAsStream() override
    {
        m_buffer.open(QIODevice::ReadOnly);
        return &m_buffer;
    }
    void setMenuCallback(MFXmlRenderThemeMenuCallback *) override {}

    QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu) override
    {
        const QSharedPointer<MFXmlRenderThemeStyleLayer> layer =
            styleMenu ? styleMenu->getLayer(styleMenu->getDefaultValue()) : nullptr;
        return layer ? layer->getCategories() : QSet<QString>();
    }

private:
    QString m_folder;
    QBuffer m_buffer;
};

/// The folder the themes read their images from, written on first use: "symbol.svg" (the
/// name the test themes use) and a 4 x 4 "symbol.png", so that symbols, symbols along ways,
/// line textures and area patterns are drawn. Empty when it cannot be written.
QString themeFolder()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        QImage png(4, 4, QImage::Format_ARGB32);
        png.fill(QColor(200, 0, 0, 160));
        const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\">"
                             "<rect x=\"0\" y=\"0\" width=\"40\" height=\"10\" fill=\"#00ff00\"/></svg>\n");
        QFile svgFile(folder.filePath(QStringLiteral("symbol.svg")));
        const bool written = folder.isValid() && png.save(folder.filePath(QStringLiteral("symbol.png")))
                             && svgFile.open(QIODevice::WriteOnly) && svgFile.write(svg) == svg.size();
        return written ? folder.path() : QString();
    }();
    return path;
}

/// The text the instructions need a Qt GUI application for; the fuzz target has none of its own.
/// It lives to the end of the process and is never destroyed: Qt's offscreen platform does not
/// free its screens when the application goes at exit.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rendertheme";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *const application = new QGuiApplication(argc, argv);
    Q_UNUSED(application)
}

struct RuleWalk {
    int rules = 0;
    int instructions = 0;
    int deepest = 0;
    int accepted = 0;
};

void walk(const QSharedPointer<MFRule> &rule, int depth, RuleWalk &result)
{
    ++result.rules;
    result.instructions += rule->getRenderInstructions().size();
    result.deepest = qMax(result.deepest, depth);
    const QVector<QVector<MFTag>> tagSets{
        {MFTag(QStringLiteral("highway"), QStringLiteral("primary")),
         MFTag(QStringLiteral("name"), QStringLiteral("A"))},
        {MFTag(QStringLiteral("building"), QStringLiteral("yes"))},
        {MFTag(QStringLiteral("amenity"), QStringLiteral("cafe"))},
        {},
    };
    for (const int zoomLevel : {8, 14, 18}) {
        for (const QVector<MFTag> &tags : tagSets) {
            result.accepted += rule->acceptsNode(tags, zoomLevel) ? 1 : 0;
            result.accepted += rule->acceptsWay(tags, zoomLevel, MFClosedType::YES) ? 1 : 0;
            result.accepted += rule->acceptsWay(tags, zoomLevel, MFClosedType::NO) ? 1 : 0;
        }
    }
    for (const QSharedPointer<MFRule> &subRule : rule->getSubRules())
        walk(subRule, depth + 1, result);
}

/// The built-in map as a file, which is what the reader reads; written on first use.
QSharedPointer<MFMapFile> openBuiltInMap()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("theme-fuzz.map"));
        QFile out(file);
        const QByteArray map = themeFuzzMap();
        if (!out.open(QIODevice::WriteOnly) || out.write(map) != map.size())
            return QString();
        return file;
    }();
    if (path.isEmpty())
        return nullptr;
    const auto map = QSharedPointer<MFMapFile>::create(new QFile(path), QString());
    return map->open() ? map : nullptr;
}

/// Draws DRAWN_TILE of the built-in map with the holder's theme; false, with the reason, when
/// the tile is not an image of the tile's size.
bool drawTile(const QSharedPointer<QMFGraphicFactory> &graphicFactory,
              const QSharedPointer<MFDisplayModel> &displayModel, const QSharedPointer<MFRenderThemeHolder> &holder,
              QString *failure)
{
    const QSharedPointer<MFMapFile> map = openBuiltInMap();
    if (!map) {
        *failure = QStringLiteral("the built-in map cannot be opened");
        return false;
    }
    const auto renderer =
        QSharedPointer<MFDatabaseRenderer>::create(map, graphicFactory, nullptr, true, false, nullptr);
    const auto job = QSharedPointer<MFRendererJob>::create(DRAWN_TILE, map, holder, displayModel, 1.0f, false, false);
    const QSharedPointer<MFTileBitmap> bitmap = renderer->executeJob(job);
    if (!bitmap || bitmap->getWidth() != DRAWN_TILE.tileSize || bitmap->getHeight() != DRAWN_TILE.tileSize) {
        *failure = bitmap ? QStringLiteral("a tile of %1 x %2").arg(bitmap->getWidth()).arg(bitmap->getHeight())
                          : QStringLiteral("no tile");
        return false;
    }
    return true;
}

} // namespace

bool fuzzRenderTheme(const uint8_t *data, size_t size, QString *failure)
{
    ensureApplication();
    const QString folder = themeFolder();
    if (folder.isEmpty()) {
        *failure = QStringLiteral("the images of the themes cannot be written");
        return false;
    }
    const auto source = QSharedPointer<BytesRenderTheme>::create(
        QByteArray(reinterpret_cast<const char *>(data), int(qMin<size_t>(size, MAX_THEME_BYTES))), folder);
    static const auto graphicFactory = QSharedPointer<QMFGraphicFactory>::create();
    const auto displayModel = QSharedPointer<MFDisplayModel>::create();
    const auto holder = QSharedPointer<MFRenderThemeHolder>::create(graphicFactory, source, displayModel);
    const QSharedPointer<MFRenderTheme> renderTheme = holder->get();
    if (!renderTheme)
        return true;

    RuleWalk result;
    // Top-level rules stand at depth 2, below "rendertheme".
    for (const QSharedPointer<MFRule> &rule : renderTheme->getRules())
        walk(rule, 2, result);
    result.instructions += renderTheme->getHillShadings().size();
    if (result.deepest > MFRenderThemeHandler::MAX_DEPTH) {
        *failure = QStringLiteral("rules nested %1 deep").arg(result.deepest);
        return false;
    }
    if (result.rules > MFRenderThemeHandler::MAX_RULES
        || result.instructions > MFRenderThemeHandler::MAX_INSTRUCTIONS) {
        *failure = QStringLiteral("%1 rules, %2 instructions").arg(result.rules).arg(result.instructions);
        return false;
    }
    if (renderTheme->getLevels() < 0 || renderTheme->getLevels() > MFRenderThemeHandler::MAX_INSTRUCTIONS) {
        *failure = QStringLiteral("%1 levels").arg(renderTheme->getLevels());
        return false;
    }
    return drawTile(graphicFactory, displayModel, holder, failure);
}
