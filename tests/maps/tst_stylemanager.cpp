// The style manager on a temporary database: theme files and theme archives imported (the
// hill-shading element, archives inside and outside the data root, hostile entries, bombs,
// archives beyond the bounds, large themes, failed writes), the layer of the last style, the
// style of each layer chosen, handed out and unloaded, the map manager handing styles to its
// engines, deletion with its folder guard and a record the database keeps, the download of a
// theme archive, and an import killed half-way that the next start clears away.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "fakelayerengine.h"
#include "genericonlinemap/utils.h"
#include "managerdialoglog.h"
#include "mapmanagertesthelpers.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapsforgestylesettingslayerentry.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/styleimporter.h"
#include "maps/stylelayerselectionobject.h"
#include "maps/stylemanager.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "settings/globalsettings.h"
#include "stylemenuthemes.h"
#include "support/fakehttpserver.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"
#include "support/testwait.h"
#include "support/testzip.h"
#include "support/warningrecorder.h"
#include "ui/translator.h"

namespace {

const QByteArray THEME = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                         "  <rule e=\"way\" k=\"highway\" v=\"*\"><line stroke=\"#ff0000\"/></rule>\n"
                         "</rendertheme>\n";
const QByteArray HILLSHADING = "<hillshading />";
// A theme in ISO-8859-1: "Caf\xe9" is one byte there, and no UTF-8.
const QByteArray LATIN1_THEME = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                                "  <!-- Caf\xe9 -->\n"
                                "  <rule e=\"way\" k=\"highway\" v=\"*\"><line stroke=\"#ff0000\"/></rule>\n"
                                "</rendertheme>\n";

// The child process of killedImport: the archive it imports, the styles folder and the file it
// writes once the import is under way.
const char *const CHILD_ARCHIVE = "VD_TEST_STYLE_IMPORT_ARCHIVE";
const char *const CHILD_STYLES = "VD_TEST_STYLE_IMPORT_STYLES";
const char *const CHILD_MARK = "VD_TEST_STYLE_IMPORT_MARK";

// Imports the child's archive and, while it writes the first theme, marks that it is under
// way and waits to be killed.
int importUntilKilled()
{
    const QString mark = qEnvironmentVariable(CHILD_MARK);
    StyleImporter::setThemeWrite([mark](QIODevice &, const QByteArray &) -> qint64 {
        writeTestFile(mark, "under way");
        for (;;)
            QThread::sleep(1);
    });
    StyleImporter::Setup setup;
    setup.mapStylesPath = qEnvironmentVariable(CHILD_STYLES);
    StyleImporter::importStyle(qEnvironmentVariable(CHILD_ARCHIVE), setup, nullptr, QThread::currentThread());
    return 1;
}

QByteArray withHillshading(const QByteArray &theme)
{
    QByteArray result = theme;
    result.insert(result.indexOf("</rendertheme>"), HILLSHADING);
    return result;
}

// The content of a fixture key: a theme, a theme that mentions hill shading in a comment, one
// without its closing element, one above 16 MiB, one whose reading stops at an external entity
// or at a line of 80,000 attributes, plain text, zeros, an image.
QByteArray fixtureBytes(const QString &key)
{
    if (key == QLatin1String("theme"))
        return THEME;
    if (key == QLatin1String("entity")) {
        QByteArray theme = THEME;
        theme.insert(theme.indexOf("<rendertheme"), "<!DOCTYPE rendertheme [<!ENTITY e SYSTEM \"/etc/hostname\">]>\n");
        return theme.replace("#ff0000", "&e;");
    }
    if (key == QLatin1String("attributes")) {
        QByteArray attributes;
        for (int i = 0; i < 80000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"1\"";
        QByteArray theme = THEME;
        return theme.insert(theme.indexOf("/>"), attributes);
    }
    if (key == QLatin1String("comment")) {
        QByteArray theme = THEME;
        return theme.insert(theme.indexOf("<rule"), "<!-- no <hillshading here -->\n");
    }
    if (key == QLatin1String("open"))
        return THEME.left(THEME.indexOf("</rendertheme>"));
    if (key == QLatin1String("large")) {
        QByteArray theme = THEME;
        return theme.insert(theme.indexOf("<rule"), "<!--" + QByteArray(17 * 1024 * 1024, 'x') + "-->\n");
    }
    if (key == QLatin1String("zeros"))
        return QByteArray(16 * 1024 * 1024, '\0');
    if (key == QLatin1String("png"))
        return "\x89PNG\r\n\x1a\n";
    if (key == QLatin1String("latin1"))
        return LATIN1_THEME;
    return "plain text, no theme";
}

// The theme files whose style menu was read, in order (GUI thread only here).
QStringList themeReads;

QStringList styleNames(const QList<MapStyleObject *> &styles)
{
    QStringList names;
    for (const MapStyleObject *style : styles)
        names << style->name();
    return names;
}

// What the style manager told, in order: "progress", "message:TEXT", "toast:TEXT",
// "style:LAYER:NAME", "imported:NAME[:last]", "finished:FILE:N" and "progressFinished".
class StyleLog : public ManagerDialogLog
{
public:
    explicit StyleLog(StyleManager *manager)
        : ManagerDialogLog(manager)
    {
        connect(manager, &StyleManager::updateMapStyle, this, [this](MapStyleObject *style, MapManager::Layer layer) {
            entries << QStringLiteral("style:%1:%2").arg(int(layer)).arg(style->name());
            givenStyles << style;
        });
        connect(manager, &StyleManager::styleImported, this, [this](MapStyleObject *style, bool last) {
            entries << QStringLiteral("imported:") + style->name() + (last ? ":last" : "");
        });
        connect(manager, &StyleManager::styleImportFinished, this,
                [this](const QString &file, const QList<MapStyleObject *> &styles) {
                    entries << QStringLiteral("finished:%1:%2").arg(QFileInfo(file).fileName()).arg(styles.size());
                    finishedStyles = styles;
                    ++finished;
                });
    }

    QList<MapStyleObject *> finishedStyles;
    QList<QPointer<MapStyleObject>> givenStyles;
    int finished = 0;
};

} // namespace

class TestStyleManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importFile_data();
    void importFile();
    void loadInLayer_data();
    void loadInLayer();
    void severalImportsAtOnce();
    void destroyedDuringImport();

    void construction();
    void getStyleForLayer_data();
    void getStyleForLayer();
    void setStyleForLayer_data();
    void setStyleForLayer();
    void unloadStyle_data();
    void unloadStyle();

    void styleLayerDialog_data();
    void styleLayerDialog();
    void styleLayerDialogOfDeletedStyle();
    void styleLayerDialogWithoutStyle();

    void mapManagerHandsStyles();
    void styleHooksReachTheirLayer();

    void deleteStyle_data();
    void deleteStyle();
    void killedImport();

    void downloadStyle_data();
    void downloadStyle();

private:
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    std::unique_ptr<StyleManager> makeManager() { return std::make_unique<StyleManager>(m_database.get()); }
    QString stylesPath() const { return settings()->mapStylesPath(); }
    /// The file of an import row, in the data root or outside it; empty when not made.
    QString makeImportFile(const QString &name, bool inside, const QString &fixture, const QStringList &entries,
                           const QString &trick);
    /// Stores a style of that name on the theme file path; its row id.
    qlonglong storeStyle(const QString &name, const QString &path);
    int storedCount() const;
    /// The files below the styles folder, each without the archive's own folder in front.
    QStringList unpackedFiles() const;

    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<QTemporaryDir> m_inside;
    std::unique_ptr<DatabaseManager> m_database;
    QString m_sentinel;
};

void TestStyleManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapStyleObject *>();
    qRegisterMetaType<QList<MapStyleObject *>>();
    qRegisterMetaType<MapManager::Layer>("MapManager::Layer");
    qRegisterMetaType<StyleLayerSelectionObject *>();
    MapsforgeStyleSettings::themeReader() = [](const QString &path, MFXmlRenderThemeMenuCallback *callback) {
        themeReads << path;
        MFStyleMenuThemeReader::read(path, callback);
    };
}

void TestStyleManager::init()
{
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    QVERIFY(QDir().mkpath(settings()->appRootPath()));
    m_inside = std::make_unique<QTemporaryDir>(settings()->appRootPath() + QStringLiteral("/import-XXXXXX"));
    QVERIFY(m_inside->isValid());
    QVERIFY(settings()->isInDataRoot(m_inside->filePath("x"), true));
    QVERIFY(!settings()->isInDataRoot(m_outside->filePath("x"), true));
    QVERIFY(settings()->isInDataRoot(stylesPath() + QStringLiteral("/x"), true));
    QVERIFY(QDir(stylesPath()).removeRecursively());
    QVERIFY(QDir().mkpath(stylesPath()));
    // Beside the styles folder, where an entry "../../sentinel.xml" of an archive would land.
    m_sentinel = QFileInfo(stylesPath()).path() + QStringLiteral("/sentinel.xml");
    QVERIFY(writeTestFile(m_sentinel, "sentinel"));
    m_database = openMapTestDatabase(*m_outside);
    QVERIFY(m_database);
    settings()->update_lastStyleId(-1);
    settings()->update_lastOverlayStyleId(-1);
    settings()->set_desktopWindowMode(true);
}

void TestStyleManager::cleanup()
{
    StyleImporter::setThemeWrite({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_inside.reset();
    m_outside.reset();
}

QString TestStyleManager::makeImportFile(const QString &name, bool inside, const QString &fixture,
                                         const QStringList &entries, const QString &trick)
{
    const QString path = (inside ? m_inside->path() : m_outside->path()) + QLatin1Char('/') + name;
    if (!fixture.isEmpty())
        return writeTestFile(path, fixtureBytes(fixture)) ? path : QString();

    TestZipEntries zipEntries = testZipEntries(entries, fixtureBytes);
    if (trick == QLatin1String("forged")) {
        for (int i = 0; i < 1024; ++i)
            zipEntries.append({QStringLiteral("part%1.png").arg(i), "p"});
    }
    if (trick == QLatin1String("many-files")) {
        for (int i = 0; i < StyleImporter::MAX_ARCHIVE_FILES; ++i)
            zipEntries.append({QStringLiteral("icons/%1.png").arg(i), "p"});
    }
    if (trick == QLatin1String("many-zeros")) {
        const QByteArray zeros(64 * 1024, '\0');
        for (int i = 0; i < 3000; ++i)
            zipEntries.append({QStringLiteral("icons/%1.png").arg(i), zeros, true});
    }
    if (trick == QLatin1String("many-themes")) {
        for (int i = 0; i < StyleImporter::MAX_ARCHIVE_THEMES; ++i)
            zipEntries.append({QStringLiteral("themes/t%1.xml").arg(i), THEME});
    }
    if (!makeZip(path, zipEntries))
        return QString();
    if (trick == QLatin1String("forged") && !forgeDeclaredSize(path, {}, 0xfffffffeu))
        return QString();
    return path;
}

qlonglong TestStyleManager::storeStyle(const QString &name, const QString &path)
{
    MapStyleObject style(-1, path, 1000, MapFileObject::MapType_Mapsforge, name, QString());
    if (!m_database->saveStyle(&style))
        return -1;
    return style.dbRowId();
}

int TestStyleManager::storedCount() const
{
    const QList<MapStyleObject *> styles = m_database->loadStyles();
    qDeleteAll(styles);
    return styles.size();
}

QStringList TestStyleManager::unpackedFiles() const
{
    QStringList files;
    for (const QString &file : filesBelow(stylesPath()))
        files << file.section(QLatin1Char('/'), 1);
    files.sort();
    return files;
}

void TestStyleManager::importFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("trick");
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("hillshadingAdded");
    QTest::addColumn<QStringList>("unpacked");

    const QStringList none;
    QTest::newRow("theme inside the data root: hill shading added")
        << "inside.xml" << true << "theme" << none << "" << QStringList{"inside"} << true << true << none;
    QTest::newRow("theme outside the data root, upper-case suffix: hill shading added in place")
        << "outside.XML" << false << "theme" << none << "" << QStringList{"outside"} << true << true << none;
    QTest::newRow("ISO-8859-1 theme: the element inserted, every other byte kept")
        << "latin1.xml" << false << "latin1" << none << "" << QStringList{"latin1"} << true << true << none;
    QTest::newRow("hill shading mentioned in a comment: unchanged")
        << "comment.xml" << false << "comment" << none << "" << QStringList{"comment"} << true << false << none;
    QTest::newRow("no closing element: unchanged, imported")
        << "open.xml" << false << "open" << none << "" << QStringList{"open"} << true << false << none;
    QTest::newRow("rewrite fails half-way: unchanged, imported")
        << "failing.xml" << false << "theme" << none << "write-fails" << QStringList{"failing"} << true << false
        << none;
    QTest::newRow("theme above 16 MiB: skipped")
        << "large.xml" << false << "large" << none << "" << none << true << false << none;
    QTest::newRow("theme with an external entity: refused, named in the message")
        << "entity.xml" << false << "entity" << none << "" << none << true << false << none;
    QTest::newRow("theme with 80,000 attributes on a line: refused, named in the message")
        << "attributes.xml" << false << "attributes" << none << "" << none << true << false << none;
    QTest::newRow("file that is no theme: named in the message")
        << "notes.txt" << true << "text" << none << "" << none << true << false << none;
    QTest::newRow("damaged archive inside the data root: removed")
        << "damaged.zip" << true << "text" << none << "" << none << false << false << none;

    const QStringList three{"alpine.xml=theme", "city/city.xml=theme", "city/icons/a.png=png", "sea/deep/sea.xml=theme",
                            "sea/deep/b.svg=png"};
    const QStringList threeUnpacked{"alpine.xml", "city/city.xml", "city/icons/a.png", "sea/deep/b.svg",
                                    "sea/deep/sea.xml"};
    QTest::newRow("archive of three themes inside the data root: removed")
        << "three.zip" << true << "" << three << "" << QStringList{"alpine", "city", "sea"} << false << true
        << threeUnpacked;
    QTest::newRow("archive of three themes outside the data root, upper-case suffix: kept")
        << "three.ZIP" << false << "" << three << "" << QStringList{"alpine", "city", "sea"} << true << true
        << threeUnpacked;
    QTest::newRow("archive with Mac OS folders and hidden files: no extra styles")
        << "mac.zip" << true << ""
        << QStringList{"theme.xml=theme", "__MACOSX/._theme.xml=theme", "__MACOSX/x/y.xml=theme", ".hidden.xml=theme"}
        << "" << QStringList{"theme"} << false << true << QStringList{"theme.xml"};
    QTest::newRow("archive with entries leading outside and a link: only its own theme")
        << "hostile.zip" << true << ""
        << QStringList{"good.xml=theme", "../x.xml=theme", "/abs/x.xml=theme", "link.xml=link:../../sentinel.xml"} << ""
        << QStringList{"good"} << false << true << QStringList{"good.xml"};
    // Its folder goes, as a refused archive's does.
    QTest::newRow("archive without a theme: no style, nothing kept")
        << "icons.zip" << true << "" << QStringList{"a.png=png"} << "" << none << false << false << none;
    // Each entry is small enough to be spared the ratio of its own; together they are not.
    QTest::newRow("archive of 3,000 small zero-filled entries: nothing kept")
        << "zeros.zip" << true << "" << QStringList{"a.xml=theme"} << "many-zeros" << none << false << false << none;
    // Line breaks, a tab and a right-to-left override in a theme's file name stay out of its name.
    QTest::newRow("archive with control characters in a theme's name: a plain name")
        << "names.zip" << true << "" << QStringList{QStringLiteral("Al\r\npi\tne\u202Emap.xml=theme")} << ""
        << QStringList{"Alpinemap"} << false << true << QStringList{QStringLiteral("Al\r\npi\tne\u202Emap.xml")};
    QTest::newRow("zip bomb: nothing kept") << "bomb.zip" << true << "" << QStringList{"a.xml=theme", "bomb.xml=zeros"}
                                            << "" << none << false << false << none;
    // The disk takes no theme whole: the unpacking stops at the first, says so once, and the
    // archive waits for another try.
    QTest::newRow("archive on a full disk: refused, told once, kept")
        << "full.zip" << true << "" << QStringList{"a.xml=theme", "b.xml=theme", "icons/a.png=png"} << "full-disk"
        << none << true << false << none;
    QTest::newRow("archive declaring more bytes than are free: refused, kept")
        << "forged.zip" << true << "" << QStringList{"a.xml=theme"} << "forged" << none << true << false << none;
    QTest::newRow("archive of 10,001 files: refused as a whole, kept outside the data root")
        << "many.zip" << false << "" << QStringList{"a.xml=theme"} << "many-files" << none << true << false << none;
    QTest::newRow("archive of 101 themes: refused as a whole")
        << "themes.zip" << true << "" << QStringList{"a.xml=theme"} << "many-themes" << none << false << false << none;
}

void TestStyleManager::importFile()
{
    QFETCH(QString, file);
    QFETCH(bool, inside);
    QFETCH(QString, fixture);
    QFETCH(QStringList, entries);
    QFETCH(QString, trick);
    QFETCH(QStringList, styles);
    QFETCH(bool, kept);
    QFETCH(bool, hillshadingAdded);
    QFETCH(QStringList, unpacked);

    const QString path = makeImportFile(file, inside, fixture, entries, trick);
    QVERIFY(!path.isEmpty());
    const QByteArray before = fixture.isEmpty() ? QByteArray() : readTestFile(path);
    if (trick == QLatin1String("write-fails")) {
        // The disk fills up half-way through the new text.
        StyleImporter::setThemeWrite([](QIODevice &save, const QByteArray &data) {
            save.write(data.left(data.size() / 2));
            return qint64(-1);
        });
    }

    auto manager = makeManager();
    const int stored = storedCount();
    StyleLog log(manager.get());
    WarningRecorder warnings;
    std::unique_ptr<FileSizeLimit> fullDisk;
    if (trick == QLatin1String("full-disk"))
        fullDisk = std::make_unique<FileSizeLimit>(100);
    QVERIFY(!fullDisk || fullDisk->isActive());
    manager->importStyleAsync(path, MapManager::L_NoLayer);
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 20000);
    QCoreApplication::processEvents();
    fullDisk.reset();
    if (trick == QLatin1String("full-disk")) {
        // The first theme named with the cause (by the extractor, and as the archive's refusal),
        // and nothing of the files after it.
        const QStringList said = warnings.warnings();
        QVERIFY2(said.filter(QStringLiteral("a.xml: cannot be written: ")).size() == 2, qPrintable(said.join('\n')));
        QVERIFY2(said.filter(QStringLiteral("b.xml")).isEmpty(), qPrintable(said.join('\n')));
    }

    // What the user saw, in order: one message naming the file when nothing came of it.
    QStringList expected{"progress"};
    if (styles.isEmpty())
        expected << QStringLiteral("message:") + Translator::instance()->strErrorLoadingStyleFile().arg(file);
    else
        expected << QStringLiteral("toast:") + Translator::instance()->strFinishedImporting();
    for (int i = 0; i < styles.size(); ++i)
        expected << QStringLiteral("imported:") + styles.at(i) + (i == styles.size() - 1 ? ":last" : "");
    expected << QStringLiteral("finished:%1:%2").arg(file).arg(styles.size()) << "progressFinished";
    QCOMPARE(log.entries, expected);
    QVERIFY(!log.cancelable);

    // The list: the new styles after the others, stored, each naming its theme file.
    QCOMPARE(styleNames(log.finishedStyles), styles);
    QCOMPARE(manager->mapStyleListSource()->count(), styles.size());
    QCOMPARE(storedCount(), stored + styles.size());
    for (int i = 0; i < log.finishedStyles.size(); ++i) {
        MapStyleObject *style = log.finishedStyles.at(i);
        QCOMPARE(manager->mapStyleListSource()->at(i), style);
        QCOMPARE(style->thread(), manager->thread());
        QVERIFY(style->dbRowId() > 0);
        QCOMPARE(style->mapType(), MapFileObject::MapType_Mapsforge);
        QCOMPARE(style->loadedAsStyle(), -1);
        QVERIFY(style->timeModified() > 0);
        QVERIFY(style->flags().isNull());
        const QByteArray theme = readTestFile(style->filename());
        if (fixture.isEmpty()) {
            QVERIFY(isPathInsideFolder(style->filename(), stylesPath()));
            QCOMPARE(theme.count(HILLSHADING), 1);
        } else {
            QCOMPARE(style->filename(), path);
        }
    }
    if (!fixture.isEmpty() && kept)
        QCOMPARE(readTestFile(path), hillshadingAdded ? withHillshading(before) : before);

    // The archive's own folder below the styles folder holds what it unpacked; a refused
    // archive leaves none. Nothing lands outside it.
    QCOMPARE(QFileInfo::exists(path), kept);
    QCOMPARE(unpackedFiles(), unpacked);
    if (!fixture.isEmpty() || unpacked.isEmpty())
        QCOMPARE(QDir(stylesPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(readTestFile(m_sentinel), QByteArray("sentinel"));
    QVERIFY(!QFileInfo::exists(stylesPath() + QStringLiteral("/x.xml")));
}

void TestStyleManager::loadInLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<qlonglong>("expectedMain");
    QTest::addColumn<qlonglong>("expectedOverlay");

    QTest::newRow("no layer: the styles are only listed") << int(MapManager::L_NoLayer) << -1LL << -1LL;
    QTest::newRow("main layer: the last style is the main style") << int(MapManager::L_Main) << 1LL << -1LL;
    QTest::newRow("overlay layer: the last style is the overlay style") << int(MapManager::L_Overlay) << -1LL << 1LL;
}

void TestStyleManager::loadInLayer()
{
    QFETCH(int, layer);
    QFETCH(qlonglong, expectedMain);
    QFETCH(qlonglong, expectedOverlay);

    const QString path =
        makeImportFile(QStringLiteral("two.zip"), false, QString(), {"first.xml=theme", "second.xml=theme"}, QString());
    QVERIFY(!path.isEmpty());
    auto manager = makeManager();
    StyleLog log(manager.get());
    manager->importStyleAsync(path, MapManager::Layer(layer));
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 20000);
    QCoreApplication::processEvents();
    QCOMPARE(log.finished, 1);

    QCOMPARE(log.finishedStyles.size(), 2);
    MapStyleObject *first = log.finishedStyles.at(0);
    MapStyleObject *second = log.finishedStyles.at(1);
    // The row ids of the new styles stand for 1 in the expectations.
    auto idOf = [second](qlonglong expected) { return expected == 1 ? second->dbRowId() : expected; };
    QCOMPARE(settings()->lastStyleId(), idOf(expectedMain));
    QCOMPARE(settings()->lastOverlayStyleId(), idOf(expectedOverlay));
    QCOMPARE(first->loadedAsStyle(), -1);
    QCOMPARE(second->loadedAsStyle(), layer);

    QStringList expected{"progress", "toast:" + Translator::instance()->strFinishedImporting()};
    if (layer != MapManager::L_NoLayer)
        expected << QStringLiteral("style:%1:second").arg(layer);
    expected << "imported:first"
             << "imported:second:last"
             << "finished:two.zip:2"
             << "progressFinished";
    QCOMPARE(log.entries, expected);
}

void TestStyleManager::severalImportsAtOnce()
{
    const QString first = makeImportFile(QStringLiteral("a.zip"), false, QString(), {"same.xml=theme"}, QString());
    const QString second = makeImportFile(QStringLiteral("b.zip"), false, QString(), {"same.xml=theme"}, QString());
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    auto manager = makeManager();
    StyleLog log(manager.get());
    manager->importStyleAsync(first, MapManager::L_NoLayer);
    manager->importStyleAsync(second, MapManager::L_NoLayer);
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 2, 20000);

    QCOMPARE(manager->mapStyleListSource()->count(), 2);
    const QString folderA = QFileInfo(manager->mapStyleListSource()->at(0)->filename()).path();
    const QString folderB = QFileInfo(manager->mapStyleListSource()->at(1)->filename()).path();
    QVERIFY(folderA != folderB);
    QCOMPARE(QFileInfo(folderA).path(), QFileInfo(folderB).path());
    QCOMPARE(log.entries.count(QStringLiteral("progress")), 2);
    QCOMPARE(log.entries.count(QStringLiteral("progressFinished")), 2);
}

void TestStyleManager::destroyedDuringImport()
{
    const QString path = makeImportFile(QStringLiteral("late.xml"), false, QStringLiteral("theme"), {}, QString());
    QVERIFY(!path.isEmpty());
    auto manager = makeManager();
    StyleLog log(manager.get());
    manager->importStyleAsync(path, MapManager::L_Main);
    manager.reset();
    QCoreApplication::processEvents();
    // The import ran to its end before the manager went; its style waits in the database.
    QCOMPARE(log.finished, 0);
    QCOMPARE(storedCount(), 1);
    QCOMPARE(settings()->lastStyleId(), -1LL);
}

void TestStyleManager::construction()
{
    const qlonglong a = storeStyle(QStringLiteral("a"), m_outside->filePath("a.xml"));
    const qlonglong b = storeStyle(QStringLiteral("b"), m_outside->filePath("b.xml"));
    const qlonglong c = storeStyle(QStringLiteral("c"), m_outside->filePath("c.xml"));
    settings()->update_lastStyleId(b);
    settings()->update_lastOverlayStyleId(c);

    auto manager = makeManager();
    MapStyleObjectList *list = manager->mapStyleListSource();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->parent(), manager.get());
    QCOMPARE(list->at(0)->dbRowId(), a);
    QCOMPARE(list->at(0)->loadedAsStyle(), -1);
    QCOMPARE(list->at(1)->loadedAsStyle(), int(MapManager::L_Main));
    QCOMPARE(list->at(2)->loadedAsStyle(), int(MapManager::L_Overlay));
    QCOMPARE(list->at(1)->parent(), list);
}

void TestStyleManager::getStyleForLayer_data()
{
    QTest::addColumn<QString>("rememberedMain");
    QTest::addColumn<QString>("rememberedOverlay");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("main layer, remembered style") << "b"
                                                  << "" << int(MapManager::L_Main) << "b";
    QTest::newRow("overlay layer, remembered style") << "a"
                                                     << "c" << int(MapManager::L_Overlay) << "c";
    QTest::newRow("main layer, nothing remembered: default") << ""
                                                             << "c" << int(MapManager::L_Main) << "default";
    QTest::newRow("overlay layer, nothing remembered: default") << "a"
                                                                << "" << int(MapManager::L_Overlay) << "default";
    QTest::newRow("remembered style deleted: default, id kept") << "deleted"
                                                                << "" << int(MapManager::L_Main) << "default";
    QTest::newRow("no layer: default") << "a"
                                       << "b" << int(MapManager::L_NoLayer) << "default";
}

void TestStyleManager::getStyleForLayer()
{
    QFETCH(QString, rememberedMain);
    QFETCH(QString, rememberedOverlay);
    QFETCH(int, layer);
    QFETCH(QString, expected);

    QHash<QString, qlonglong> ids{{QString(), -1}, {QStringLiteral("deleted"), 999}};
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        ids.insert(name, storeStyle(name, m_outside->filePath(name + QStringLiteral(".xml"))));
    settings()->update_lastStyleId(ids.value(rememberedMain));
    settings()->update_lastOverlayStyleId(ids.value(rememberedOverlay));

    auto manager = makeManager();
    MapStyleObject *style = manager->getStyleForLayer(MapManager::Layer(layer));
    QVERIFY(style);
    QCOMPARE(manager->getStyleForLayer(MapManager::Layer(layer)), style);
    if (expected == QLatin1String("default")) {
        QCOMPARE(style->name(), Translator::instance()->strDefaultMapsforgeStyle());
        QCOMPARE(style->dbRowId(), -1LL);
        QCOMPARE(style->parent(), manager.get());
        QVERIFY(!manager->mapStyleListSource()->contains(style));
    } else {
        QCOMPARE(style->name(), expected);
    }
    QCOMPARE(settings()->lastStyleId(), ids.value(rememberedMain));
    QCOMPARE(settings()->lastOverlayStyleId(), ids.value(rememberedOverlay));
}

void TestStyleManager::setStyleForLayer_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("desktopWindowMode");
    QTest::addColumn<QString>("expectedMain");
    QTest::addColumn<QString>("expectedOverlay");
    QTest::addColumn<QString>("unmarked");

    // Before each row "a" is the main style and "b" the overlay style.
    QTest::newRow("another main style") << "c" << int(MapManager::L_Main) << true << "c"
                                        << "b"
                                        << "a";
    QTest::newRow("another overlay style") << "c" << int(MapManager::L_Overlay) << true << "a"
                                           << "c"
                                           << "b";
    QTest::newRow("the overlay style as main style") << "b" << int(MapManager::L_Main) << true << "b"
                                                     << "b"
                                                     << "a";
    QTest::newRow("single window: the page closes") << "c" << int(MapManager::L_Main) << false << "c"
                                                    << "b"
                                                    << "a";
}

void TestStyleManager::setStyleForLayer()
{
    QFETCH(QString, style);
    QFETCH(int, layer);
    QFETCH(bool, desktopWindowMode);
    QFETCH(QString, expectedMain);
    QFETCH(QString, expectedOverlay);
    QFETCH(QString, unmarked);

    QHash<QString, qlonglong> ids;
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        ids.insert(name, storeStyle(name, m_outside->filePath(name + QStringLiteral(".xml"))));
    settings()->update_lastStyleId(ids.value("a"));
    settings()->update_lastOverlayStyleId(ids.value("b"));
    settings()->set_desktopWindowMode(desktopWindowMode);

    auto manager = makeManager();
    auto byName = [&manager](const QString &name) -> MapStyleObject * {
        for (int i = 0; i < manager->mapStyleListSource()->count(); ++i) {
            if (manager->mapStyleListSource()->at(i)->name() == name)
                return manager->mapStyleListSource()->at(i);
        }
        return nullptr;
    };
    StyleLog log(manager.get());
    QSignalSpy closes(manager.get(), &AbstractManager::requestCurrentSubViewClose);
    manager->setStyleForLayer(byName(style), MapManager::Layer(layer));

    QCOMPARE(log.entries, QStringList{QStringLiteral("style:%1:%2").arg(layer).arg(style)});
    QCOMPARE(byName(style)->loadedAsStyle(), layer);
    QCOMPARE(byName(unmarked)->loadedAsStyle(), -1);
    QCOMPARE(settings()->lastStyleId(), ids.value(expectedMain));
    QCOMPARE(settings()->lastOverlayStyleId(), ids.value(expectedOverlay));
    QCOMPARE(manager->getStyleForLayer(MapManager::Layer(layer)), byName(style));
    QCOMPARE(closes.count(), desktopWindowMode ? 0 : 1);
    if (!desktopWindowMode)
        QCOMPARE(closes.at(0).at(0).toInt(), -1);
}

void TestStyleManager::unloadStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("expectedMain");
    QTest::addColumn<QString>("expectedOverlay");

    // Before each row "a" is the main style and "b" the overlay style.
    QTest::newRow("the overlay style: only the overlay forgets it") << "b" << int(MapManager::L_Overlay) << "a"
                                                                    << "";
    QTest::newRow("the main style") << "a" << int(MapManager::L_Main) << ""
                                    << "b";
    QTest::newRow("a style no layer shows counts as the main style") << "c" << int(MapManager::L_Main) << ""
                                                                     << "b";
}

void TestStyleManager::unloadStyle()
{
    QFETCH(QString, style);
    QFETCH(int, layer);
    QFETCH(QString, expectedMain);
    QFETCH(QString, expectedOverlay);

    QHash<QString, qlonglong> ids{{QString(), -1}};
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        ids.insert(name, storeStyle(name, m_outside->filePath(name + QStringLiteral(".xml"))));
    settings()->update_lastStyleId(ids.value("a"));
    settings()->update_lastOverlayStyleId(ids.value("b"));

    auto manager = makeManager();
    MapStyleObject *defaultStyle = manager->getStyleForLayer(MapManager::L_NoLayer);
    MapStyleObject *unloaded = nullptr;
    for (int i = 0; i < manager->mapStyleListSource()->count(); ++i) {
        if (manager->mapStyleListSource()->at(i)->name() == style)
            unloaded = manager->mapStyleListSource()->at(i);
    }
    QVERIFY(unloaded);
    StyleLog log(manager.get());
    manager->unloadStyle(unloaded);

    QCOMPARE(unloaded->loadedAsStyle(), -1);
    QCOMPARE(settings()->lastStyleId(), ids.value(expectedMain));
    QCOMPARE(settings()->lastOverlayStyleId(), ids.value(expectedOverlay));
    // The layer draws with a default style of its own.
    QCOMPARE(
        log.entries,
        QStringList{QStringLiteral("style:%1:%2").arg(layer).arg(Translator::instance()->strDefaultMapsforgeStyle())});
    QVERIFY(log.givenStyles.at(0));
    QVERIFY(log.givenStyles.at(0) != defaultStyle);
    QCOMPARE(log.givenStyles.at(0)->parent(), manager.get());
}

void TestStyleManager::styleLayerDialog_data()
{
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<int>("reloaded");

    QTest::newRow("the main style, opened from the main layer: main reloaded") << "main" << int(MapManager::L_Main);
    QTest::newRow("the overlay style, opened from the overlay: overlay reloaded")
        << "overlay" << int(MapManager::L_Overlay);
    QTest::newRow("a style no layer shows, opened from its form: overlay reloaded")
        << "none" << int(MapManager::L_Overlay);
}

void TestStyleManager::styleLayerDialog()
{
    QFETCH(QString, shownIn);
    QFETCH(int, reloaded);

    const QString theme = stylemenuthemes::write(m_outside->path(), "menu.xml", stylemenuthemes::menuTheme());
    QVERIFY(!theme.isEmpty());
    const qlonglong id = storeStyle(QStringLiteral("menu"), theme);
    const qlonglong otherId = storeStyle(QStringLiteral("other"), m_outside->filePath("other.xml"));
    settings()->update_lastStyleId(shownIn == QLatin1String("main") ? id : otherId);
    settings()->update_lastOverlayStyleId(shownIn == QLatin1String("overlay") ? id : -1);

    auto manager = makeManager();
    MapStyleObject *style = manager->mapStyleListSource()->at(0);
    QCOMPARE(style->dbRowId(), id);
    QSignalSpy dialogs(manager.get(), &StyleManager::showStyleLayerDialog);
    // What the layer would read when asked to reload: the flags of the style and of its row.
    QStringList seenAtReload;
    connect(manager.get(), &StyleManager::requestStyleReload, this, [&](MapManager::Layer layer) {
        std::unique_ptr<MapStyleObject> stored;
        for (MapStyleObject *loaded : m_database->loadStyles()) {
            if (loaded->dbRowId() == id)
                stored.reset(loaded);
            else
                delete loaded;
        }
        seenAtReload << QStringLiteral("%1:%2:%3").arg(int(layer)).arg(style->flags(), stored ? stored->flags() : "");
    });
    if (shownIn == QLatin1String("none"))
        manager->showStyleLayerSelection(style);
    else
        manager->showStyleOptions(shownIn == QLatin1String("main") ? MapManager::L_Main : MapManager::L_Overlay);

    QCOMPARE(dialogs.count(), 1);
    QPointer<StyleLayerSelectionObject> info = dialogs.at(0).at(0).value<StyleLayerSelectionObject *>();
    QVERIFY(info);
    QCOMPARE(info->parent(), manager.get());
    MapsforgeStyleSettings *menu = style->mapsforgeSettings();
    QCOMPARE(info->layerSettings(), menu);
    QVERIFY(menu->isInitialized());

    // The user picks the other base layer, "bike", with its default overlays.
    SortedMapsforgeStyleSettingsLayerEntryList *layers = menu->sortedLayers();
    MapsforgeStyleSettingsLayerEntry *bike = nullptr;
    for (int i = 0; i < layers->rowCount(); ++i) {
        if (layers->get(i)->layer()->getId() == QLatin1String("bike"))
            bike = layers->get(i);
    }
    QVERIFY(bike);
    QVERIFY(layers->set_selectedLayer(bike));
    emit info->finish();

    const QString flags = style->flags();
    QVERIFY2(flags.startsWith(QLatin1String("bike")), qPrintable(flags));
    QCOMPARE(seenAtReload, QStringList{QStringLiteral("%1:%2:%2").arg(reloaded).arg(flags)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!info);
}

void TestStyleManager::styleLayerDialogOfDeletedStyle()
{
    const QString theme = stylemenuthemes::write(m_outside->path(), "menu.xml", stylemenuthemes::menuTheme());
    storeStyle(QStringLiteral("menu"), theme);
    auto manager = makeManager();
    QSignalSpy dialogs(manager.get(), &StyleManager::showStyleLayerDialog);
    QSignalSpy reloads(manager.get(), &StyleManager::requestStyleReload);
    manager->showStyleLayerSelection(manager->mapStyleListSource()->at(0));
    QCOMPARE(dialogs.count(), 1);
    QPointer<StyleLayerSelectionObject> info = dialogs.at(0).at(0).value<StyleLayerSelectionObject *>();
    manager->deleteStyle(manager->mapStyleListSource()->at(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(info);
    emit info->finish();
    QCOMPARE(reloads.count(), 0);
    QCOMPARE(storedCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!info);
}

// The default style has no row and gets none from its dialog.
void TestStyleManager::styleLayerDialogWithoutStyle()
{
    auto manager = makeManager();
    QSignalSpy dialogs(manager.get(), &StyleManager::showStyleLayerDialog);
    QSignalSpy reloads(manager.get(), &StyleManager::requestStyleReload);
    {
        WarningRecorder warnings;
        manager->showStyleLayerSelection(nullptr);
        QCOMPARE(warnings.warnings(), QStringList{"MapStyleObject is nullptr"});
    }
    QCOMPARE(dialogs.count(), 0);

    manager->showStyleOptions(MapManager::L_Main);
    QCOMPARE(dialogs.count(), 1);
    auto *info = dialogs.at(0).at(0).value<StyleLayerSelectionObject *>();
    QCOMPARE(info->layerSettings(), manager->getStyleForLayer(MapManager::L_Main)->mapsforgeSettings());
    emit info->finish();
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(reloads.at(0).at(0).value<MapManager::Layer>(), MapManager::L_Main);
    QCOMPARE(storedCount(), 0);
    QCOMPARE(manager->mapStyleListSource()->count(), 0);
}

void TestStyleManager::mapManagerHandsStyles()
{
    const QString theme = stylemenuthemes::write(m_outside->path(), "outdoor.xml", stylemenuthemes::menuTheme());
    const qlonglong styleId = storeStyle(QStringLiteral("outdoor"), theme);
    const QString cacheFolder = settings()->mapCachePath();
    const qlonglong vectorId =
        storeMapRecord(m_database.get(), QStringLiteral("vector"), MapFileObject::MapType_Mapsforge, cacheFolder);
    const qlonglong onlineId =
        storeMapRecord(m_database.get(), QStringLiteral("online"), MapFileObject::MapType_Online, cacheFolder);
    QVERIFY(vectorId > 0 && onlineId > 0);
    settings()->update_lastStyleId(styleId);
    themeReads.clear();

    MapManager manager(m_database.get());
    FakeLayerEngine mainEngine(QStringLiteral("main"));
    FakeLayerEngine overlayEngine(QStringLiteral("overlay"));
    manager.addMapLayer(&mainEngine);
    manager.addMapLayer(&overlayEngine);
    MapStyleObject *outdoor = manager.styleManager()->mapStyleListSource()->at(0);
    QCOMPARE(outdoor->name(), QStringLiteral("outdoor"));

    // A Mapsforge map takes its layer's style, its style menu read once; the overlay has none
    // remembered: the default.
    manager.loadMap(findByName(manager, "vector"), MapManager::L_Main, QGeoCoordinate(), -1);
    QCOMPARE(mainEngine.givenStyle.data(), outdoor);
    QCOMPARE(outdoor->loadedAsStyle(), int(MapManager::L_Main));
    QVERIFY(outdoor->mapsforgeSettings()->isInitialized());
    manager.loadMap(findByName(manager, "vector"), MapManager::L_Main, QGeoCoordinate(), -1);
    QCOMPARE(themeReads.count(theme), 1);
    manager.loadMap(findByName(manager, "vector"), MapManager::L_Overlay, QGeoCoordinate(), -1);
    QVERIFY(overlayEngine.givenStyle);
    QCOMPARE(overlayEngine.givenStyle.data(), manager.styleManager()->getStyleForLayer(MapManager::L_Overlay));
    QCOMPARE(overlayEngine.givenStyle->loadedAsStyle(), int(MapManager::L_Overlay));

    // An online map is drawn without one.
    manager.loadMap(findByName(manager, "online"), MapManager::L_Main, QGeoCoordinate(), -1);
    QVERIFY(!mainEngine.styleGiven);
    QVERIFY(!mainEngine.givenStyle);
}

void TestStyleManager::styleHooksReachTheirLayer()
{
    const qlonglong styleId = storeStyle(QStringLiteral("outdoor"), m_outside->filePath("outdoor.xml"));
    QVERIFY(styleId > 0);
    MapManager manager(m_database.get());
    FakeLayerEngine mainEngine(QStringLiteral("main"));
    FakeLayerEngine overlayEngine(QStringLiteral("overlay"));
    manager.addMapLayer(&mainEngine);
    manager.addMapLayer(&overlayEngine);
    mainEngine.calls.clear();
    overlayEngine.calls.clear();
    StyleManager *styles = manager.styleManager();
    MapStyleObject *outdoor = styles->mapStyleListSource()->at(0);

    styles->setStyleForLayer(outdoor, MapManager::L_Overlay);
    QCOMPARE(overlayEngine.calls, QStringList{"setStyle:outdoor"});
    QCOMPARE(mainEngine.calls, QStringList());
    emit styles->requestStyleReload(MapManager::L_Main);
    QCOMPARE(mainEngine.calls, QStringList{"reloadStyle"});
    QCOMPARE(overlayEngine.calls, QStringList{"setStyle:outdoor"});
    emit styles->requestStyleReload(MapManager::L_Overlay);
    QCOMPARE(overlayEngine.calls, (QStringList{"setStyle:outdoor", "reloadStyle"}));
    QCOMPARE(mainEngine.calls, QStringList{"reloadStyle"});
}

void TestStyleManager::deleteStyle_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("fileKept");
    QTest::addColumn<bool>("folderKept");

    // place: where the deleted style's theme lies; other: the theme of a second style, or
    // "refused" for a record that the database keeps.
    QTest::newRow("the archive's own folder: removed with its images") << "own"
                                                                       << "" << false << false;
    QTest::newRow("record refused by the database: theme, folder, record and entry stay") << "own"
                                                                                          << "refused" << true << true;
    QTest::newRow("a folder another style's theme lies in: kept") << "own"
                                                                  << "sibling" << false << true;
    QTest::newRow("a file another style uses: kept with its folder") << "own"
                                                                     << "same" << true << true;
    QTest::newRow("a loose theme of the data root: the file only") << "root"
                                                                   << "" << false << true;
    QTest::newRow("a theme directly in the styles folder: the file only") << "styles"
                                                                          << "" << false << true;
    QTest::newRow("a theme outside the data root: untouched") << "outside"
                                                              << "" << true << true;
}

void TestStyleManager::deleteStyle()
{
    QFETCH(QString, place);
    QFETCH(QString, other);
    QFETCH(bool, fileKept);
    QFETCH(bool, folderKept);

    QString folder;
    if (place == QLatin1String("own"))
        folder = stylesPath() + QStringLiteral("/0123abcd");
    else if (place == QLatin1String("root"))
        folder = m_inside->path();
    else if (place == QLatin1String("styles"))
        folder = stylesPath();
    else
        folder = m_outside->path();
    const QString theme = folder + QStringLiteral("/theme.xml");
    const QString image = folder + QStringLiteral("/symbols/a.png");
    QVERIFY(writeTestFile(theme, THEME));
    QVERIFY(writeTestFile(image, "png"));
    const qlonglong id = storeStyle(QStringLiteral("doomed"), theme);
    if (other == QLatin1String("sibling")) {
        QVERIFY(writeTestFile(folder + QStringLiteral("/other.xml"), THEME));
        storeStyle(QStringLiteral("other"), folder + QStringLiteral("/other.xml"));
    } else if (other == QLatin1String("same")) {
        storeStyle(QStringLiteral("other"), theme);
    }
    const bool refused = other == QLatin1String("refused");
    if (refused)
        storagetest::execute(m_outside->filePath(QStringLiteral("maindb.sqlite")),
                             QStringLiteral("CREATE TRIGGER keep_styles BEFORE DELETE ON MAPSTYLES "
                                            "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));

    auto manager = makeManager();
    MapStyleObjectList *list = manager->mapStyleListSource();
    const int listed = list->count();
    QPointer<MapStyleObject> doomed = list->at(0);
    QCOMPARE(doomed->dbRowId(), id);
    StyleLog log(manager.get());
    QCOMPARE(manager->deleteStyle(doomed), !refused);

    QCOMPARE(log.entries, refused ? QStringList{"message:" + Translator::instance()->strErrorDeletingFile().arg(theme)}
                                  : QStringList());
    if (refused) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(doomed);
        QCOMPARE(list->count(), listed);
        QCOMPARE(list->at(0), doomed.data());
    } else {
        QCOMPARE(list->count(), listed - 1);
        QVERIFY(!list->contains(doomed));
        TRY_VERIFY(!doomed);
    }
    QCOMPARE(storedCount(), refused ? listed : listed - 1);
    QCOMPARE(QFileInfo::exists(theme), fileKept);
    if (folderKept) {
        // The removal of a folder runs on the pool: give a wrong one time to happen.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(QFileInfo::exists(image));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder), 20000);
    }
    QVERIFY(QFileInfo::exists(stylesPath()));
    QVERIFY(QFileInfo::exists(settings()->appRootPath()));
    QCOMPARE(readTestFile(m_sentinel), QByteArray("sentinel"));
}

void TestStyleManager::downloadStyle_data()
{
    QTest::addColumn<bool>("found");

    QTest::newRow("archive downloaded: imported, removed") << true;
    QTest::newRow("not found: the downloader's message") << false;
}

void TestStyleManager::downloadStyle()
{
    QFETCH(bool, found);

    const QString archive =
        makeImportFile(QStringLiteral("served.zip"), false, QString(), {"served.xml=theme"}, QString());
    QVERIFY(!archive.isEmpty());
    FakeHttpServer server;
    QVERIFY(server.isListening());
    if (found)
        server.setResponse(QStringLiteral("/themes/served.zip"), FakeHttpResponse::fromFile(archive));

    auto manager = makeManager();
    StyleLog log(manager.get());
    manager->downloadStyle(server.url(QStringLiteral("/themes/served.zip")).toString());
    if (found) {
        QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 20000);
        QCOMPARE(styleNames(log.finishedStyles), QStringList{"served"});
        QCOMPARE(settings()->lastStyleId(), log.finishedStyles.at(0)->dbRowId());
        QVERIFY(!QFileInfo::exists(stylesPath() + QStringLiteral("/served.zip")));
        QCOMPARE(unpackedFiles(), QStringList{"served.xml"});
    } else {
        const QString message = QStringLiteral("message:")
                                + Translator::instance()->strErrorDownloadingFileCause().arg(
                                    "served.zip", Translator::instance()->strFailureHttpError().arg(404));
        QTRY_VERIFY_WITH_TIMEOUT(log.entries.contains(message), 20000);
        QCOMPARE(log.entries.filter(QStringLiteral("message:")), QStringList{message});
        QCOMPARE(log.finished, 0);
        QCOMPARE(manager->mapStyleListSource()->count(), 0);
        QCOMPARE(filesBelow(stylesPath()), QStringList());
    }
}

// An import killed while it writes its first theme leaves a half-made folder; the next start
// (a new style manager) removes it, and keeps the folder of an import that completed.
void TestStyleManager::killedImport()
{
    const QString archive = makeImportFile(QStringLiteral("killed.zip"), false, QString(),
                                           {"a.xml=theme", "b.xml=theme", "icons/a.png=png"}, QString());
    QVERIFY(!archive.isEmpty());
    const QString finished = stylesPath() + QStringLiteral("/0123abcd/theme.xml");
    QVERIFY(writeTestFile(finished, THEME));
    const QString mark = m_outside->filePath(QStringLiteral("under-way"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(CHILD_ARCHIVE), archive);
    environment.insert(QLatin1String(CHILD_STYLES), stylesPath());
    environment.insert(QLatin1String(CHILD_MARK), mark);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark) || child.state() == QProcess::NotRunning, 60000);
    QVERIFY(QFileInfo::exists(mark));
    child.kill();
    QVERIFY(child.waitForFinished(60000));
    // What the kill left: the finished import's folder and the half-made one.
    QCOMPARE(QDir(stylesPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);

    auto manager = makeManager();
    QCOMPARE(filesBelow(stylesPath()), QStringList{"0123abcd/theme.xml"});
    QCOMPARE(manager->mapStyleListSource()->count(), 0);
    QCOMPARE(readTestFile(finished), THEME);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(CHILD_ARCHIVE))
        return importUntilKilled();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStyleManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_stylemanager.moc"
