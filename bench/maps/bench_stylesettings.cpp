// The style menu of a large render theme read for the style-menu settings, as the GUI thread
// does when a Mapsforge map is first loaded: MapsforgeStyleSettings::initialize (the theme
// parsed once with the settings as its menu callback, the layer entries built) against the
// same theme parsed by a bare MFRenderThemeHolder without callback, in the same run.
//
// The theme (about 2 MB, written to a temporary folder) has its style menu near the top: 12
// base layers with 6 overlays each, then rules whose categories the default layer and its
// default overlays draw, so both sides build the same rules. Prints the fastest of the rounds
// for each side and the ratio (goal: initialize within 1.1 times the bare parse); the
// QBENCHMARK functions time each side on its own.
// Usage: QT_QPA_PLATFORM=offscreen bench_stylesettings [Qt Test options]

#include <QFile>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

#include "maps/mapsforgestylesettings.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"

namespace {

constexpr int BASE_LAYERS = 12;
constexpr int OVERLAYS = 6;
constexpr int CATEGORIES = 8;
constexpr qint64 THEME_BYTES = 2 * 1024 * 1024;
constexpr int ROUNDS = 15;

QByteArray n(int value)
{
    return QByteArray::number(value);
}

QByteArray largeTheme()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                     "<stylemenu id=\"menu\" defaultlang=\"en\" defaultvalue=\"base0\">\n";
    for (int overlay = 0; overlay < OVERLAYS; ++overlay) {
        xml += "<layer id=\"overlay" + n(overlay) + "\" enabled=\"true\"><name lang=\"en\" value=\"Overlay "
               + n(overlay) + "\"/><name lang=\"de\" value=\"Ebene " + n(overlay) + "\"/><cat id=\"o" + n(overlay)
               + "\"/></layer>\n";
    }
    for (int layer = 0; layer < BASE_LAYERS; ++layer) {
        xml += "<layer id=\"base" + n(layer) + "\" visible=\"true\"><name lang=\"en\" value=\"Base " + n(layer)
               + "\"/><name lang=\"de\" value=\"Basis " + n(layer) + "\"/>";
        for (int category = 0; category < CATEGORIES; ++category)
            xml += "<cat id=\"c" + n(category) + "\"/>";
        for (int overlay = 0; overlay < OVERLAYS; ++overlay)
            xml += "<overlay id=\"overlay" + n(overlay) + "\"/>";
        xml += "</layer>\n";
    }
    xml += "</stylemenu>\n";
    for (int rule = 0; xml.size() < THEME_BYTES; ++rule) {
        const QByteArray category = rule % 4 == 3 ? "o" + n(rule % OVERLAYS) : "c" + n(rule % CATEGORIES);
        xml += "<rule cat=\"" + category + "\" e=\"any\" k=\"key" + n(rule % 50) + "\" v=\"value" + n(rule) + "|other"
               + n(rule) + "\" zoom-min=\"" + n(10 + rule % 6) + "\">\n"
               + "  <area fill=\"#a0c0e0\" stroke=\"#405060\" stroke-width=\"0.5\"/>\n"
               + "  <rule e=\"way\" k=\"name\" v=\"*\" zoom-min=\"15\">\n"
               + "    <line stroke=\"#303030\" stroke-width=\"1.5\" stroke-dasharray=\"4,2\"/>\n"
               + "    <pathText k=\"name\" font-size=\"10\" fill=\"#202020\"/>\n" + "  </rule>\n"
               + "  <rule e=\"node\" k=\"amenity\" v=\"a" + n(rule) + "\">\n"
               + "    <caption k=\"name\" dy=\"-8\" font-size=\"10\" fill=\"#000000\"/>\n" + "  </rule>\n"
               + "</rule>\n";
    }
    xml += "</rendertheme>\n";
    return xml;
}

void initializeSettings(const QString &path)
{
    MapsforgeStyleSettings settings;
    settings.initialize(path, QStringLiteral("en"));
    if (!settings.isInitialized() || settings.layers()->size() != BASE_LAYERS)
        qFatal("the theme's style menu was not read");
}

void parseBare(const QString &path)
{
    MFRenderThemeHolder holder(QSharedPointer<QMFGraphicFactory>::create(),
                               QSharedPointer<MFExternalRenderTheme>::create(new QFile(path), nullptr),
                               QSharedPointer<MFDisplayModel>::create());
    if (!holder.get())
        qFatal("the theme was not parsed");
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

class BenchStyleSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_theme;

private slots:
    void initTestCase()
    {
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        QVERIFY(m_dir.isValid());
        m_theme = m_dir.filePath(QStringLiteral("large.xml"));
        QFile file(m_theme);
        const QByteArray xml = largeTheme();
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
        file.close();
        qInfo("theme: %lld bytes", qint64(xml.size()));
    }

    // Both sides in alternating rounds, the fastest round of each, and their ratio.
    void initializeAgainstBareParse()
    {
        // One untimed run each warms the file cache and the process-wide caches of the parser.
        initializeSettings(m_theme);
        parseBare(m_theme);
        // Alternating rounds, so that a busy machine slows both sides alike.
        double initialize = 0.0;
        double bare = 0.0;
        for (int round = 0; round < ROUNDS; ++round) {
            const double one = timed([this] { initializeSettings(m_theme); });
            const double other = timed([this] { parseBare(m_theme); });
            initialize = round == 0 ? one : std::min(initialize, one);
            bare = round == 0 ? other : std::min(bare, other);
        }
        qInfo("initialize: %.1f ms, bare parse: %.1f ms, ratio %.2f (goal at most 1.10)", initialize, bare,
              initialize / bare);
    }

    void initialize()
    {
        QBENCHMARK
        {
            initializeSettings(m_theme);
        }
    }

    void bareParse()
    {
        QBENCHMARK
        {
            parseBare(m_theme);
        }
    }
};

QTEST_MAIN(BenchStyleSettings)
#include "bench_stylesettings.moc"
