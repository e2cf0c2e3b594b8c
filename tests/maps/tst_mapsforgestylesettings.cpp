// The style-menu settings of a style: the settings string, the layer entries built from a
// theme's style menu with the theme's default chosen on first use, the categories to draw
// with and without layer entries, the choice by index, and a tile provider thread's own copy
// that draws what the GUI thread's object shows.

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "maps/mapsforgestylesettings.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "support/warningrecorder.h"
#include "stylemenuthemes.h"

namespace {

using Categories = QSet<QString>;

// The child process of writtenTwice: initialises settings from an absent settings string and
// prints the string they write.
const char *const CHILD_THEME = "VORDANTHIS_STYLE_SETTINGS_CHILD_THEME";

Categories categorySet(std::initializer_list<const char *> names)
{
    Categories set;
    for (const char *name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

QStringList namesOf(const MapsforgeStyleSettingsLayerEntryList *list)
{
    QStringList names;
    for (int i = 0; list && i < list->size(); ++i)
        names.append(list->at(i)->name());
    return names;
}

QStringList checkedOf(const MapsforgeStyleSettingsLayerEntryList *list)
{
    QStringList ids;
    for (int i = 0; list && i < list->size(); ++i) {
        if (list->at(i)->checked())
            ids.append(list->at(i)->layer()->getId());
    }
    return ids;
}

QString selectedId(const MapsforgeStyleSettings &settings)
{
    const MapsforgeStyleSettingsLayerEntry *entry =
        settings.sortedLayers() ? settings.sortedLayers()->selectedLayer() : nullptr;
    return entry ? entry->layer()->getId() : QStringLiteral("<none>");
}

MapsforgeStyleSettingsLayerEntry *entryFor(const MapsforgeStyleSettings &settings, const QString &id)
{
    for (int i = 0; i < settings.layers()->size(); ++i) {
        if (settings.layers()->at(i)->layer()->getId() == id)
            return settings.layers()->at(i);
    }
    return nullptr;
}

// What a tile provider thread draws with: settings of its own made from the settings string
// on a worker thread and read there with loadStyleMenu.
Categories copyCategories(const QString &settingsString, const QString &themePath)
{
    return QtConcurrent::run([settingsString, themePath] {
               MapsforgeStyleSettings copy;
               copy.setSettingsString(settingsString);
               copy.loadStyleMenu(themePath);
               return copy.getCategories({});
           })
        .result();
}

// Counts the callbacks: a theme without a style menu gives none.
class CountingSettings : public MapsforgeStyleSettings
{
public:
    QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu) override
    {
        ++calls;
        return MapsforgeStyleSettings::getCategories(styleMenu);
    }
    int calls = 0;
};

} // namespace

class TestMapsforgeStyleSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        QVERIFY(m_dir.isValid());
        m_theme = stylemenuthemes::write(m_dir.path(), "menu.xml", stylemenuthemes::menuTheme());
        m_plain = stylemenuthemes::write(m_dir.path(), "plain.xml", stylemenuthemes::plainTheme());
        QVERIFY(!m_theme.isEmpty() && !m_plain.isEmpty());
    }

    void readString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QStringList>("overlays");
        QTest::newRow("absent") << QString() << QString() << QStringList();
        QTest::newRow("empty") << QString("") << QString("") << QStringList();
        QTest::newRow("one id") << "walk"
                                << "walk" << QStringList();
        QTest::newRow("three ids") << "walk,huts,peaks"
                                   << "walk" << QStringList{"huts", "peaks"};
        QTest::newRow("trailing comma") << "walk,"
                                        << "walk" << QStringList{""};
        QTest::newRow("leading comma") << ",huts,peaks"
                                       << "" << QStringList{"huts", "peaks"};
        QTest::newRow("repeated overlay") << "walk,huts,huts"
                                          << "walk" << QStringList{"huts"};
        QTest::newRow("spaces kept") << " walk , huts"
                                     << " walk " << QStringList{" huts"};
    }
    void readString()
    {
        QFETCH(QString, text);
        QFETCH(QString, layer);
        QFETCH(QStringList, overlays);
        MapsforgeStyleSettings settings;
        settings.setSettingsString(QStringLiteral("old,one"));
        settings.setSettingsString(text);
        QCOMPARE(settings.selectedLayerId(), layer);
        QCOMPARE(settings.selectedLayerId().isNull(), layer.isNull());
        QCOMPARE(settings.enabledOverlayIds(), Categories(overlays.begin(), overlays.end()));
    }

    // Without layer entries the string is written as read, overlays in the order read.
    void writeString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("absent") << QString() << QString();
        QTest::newRow("empty") << QString("") << QString("");
        QTest::newRow("id only") << "walk"
                                 << "walk";
        QTest::newRow("two overlays") << "walk,peaks,huts"
                                      << "walk,peaks,huts";
        QTest::newRow("other order") << "walk,huts,peaks"
                                     << "walk,huts,peaks";
        QTest::newRow("empty id, one overlay") << ",huts"
                                               << ",huts";
        QTest::newRow("repeat dropped") << "walk,huts,huts"
                                        << "walk,huts";
    }
    void writeString()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        MapsforgeStyleSettings settings;
        settings.setSettingsString(text);
        QCOMPARE(settings.getSettingsString(), written);
        QCOMPARE(settings.getSettingsString().isNull(), written.isNull());
        QCOMPARE(settings.getSettingsString(), written);
    }

    void absentIdWritesNothing()
    {
        MapsforgeStyleSettings settings;
        settings.setSettingsString(QStringLiteral("walk,huts"));
        settings.updateSelectedSettings(-1);
        QVERIFY(settings.selectedLayerId().isNull());
        QVERIFY(settings.getSettingsString().isEmpty());
    }

    // The entry selected after initialize: the stored layer, else the theme's default layer.
    void selectedEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("written");
        QTest::newRow("absent") << QString() << "walk"
                                << "walk,huts,water";
        QTest::newRow("empty") << QString("") << "walk"
                               << "walk,huts,water";
        QTest::newRow("stored default") << "walk"
                                        << "walk"
                                        << "walk";
        QTest::newRow("stored other") << "bike,peaks"
                                      << "bike"
                                      << "bike,peaks";
        QTest::newRow("unknown id") << "gone,huts"
                                    << "walk"
                                    << "walk,huts,water";
        QTest::newRow("invisible id") << "shared"
                                      << "walk"
                                      << "walk,huts,water";
    }
    void selectedEntry()
    {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, written);
        MapsforgeStyleSettings settings;
        settings.setSettingsString(text);
        settings.initialize(m_theme, QStringLiteral("en"));
        QVERIFY(settings.isInitialized());
        QCOMPARE(selectedId(settings), selected);
        QCOMPARE(settings.getSettingsString(), written);
        // Written again unchanged.
        QCOMPARE(settings.getSettingsString(), written);
    }

    // Overlays of the stored layer are checked as stored, those of other layers as the theme
    // enables them.
    void checkedFlags()
    {
        MapsforgeStyleSettings settings;
        settings.setSettingsString(QStringLiteral("walk,peaks"));
        settings.initialize(m_theme, QStringLiteral("en"));
        QCOMPARE(checkedOf(entryFor(settings, "walk")->overlays()), QStringList{"peaks"});
        QCOMPARE(checkedOf(entryFor(settings, "bike")->overlays()), QStringList{"huts"});
        QCOMPARE(namesOf(entryFor(settings, "walk")->overlays()), QStringList({"Huts", "Peaks", "Wasser"}));
        QCOMPARE(settings.layers()->size(), 2);
    }

    void sortedLayers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("en") << "en" << QStringList({"Cycling", "Hiking"});
        QTest::newRow("de") << "de" << QStringList({"Radfahren", "Wandern"});
        QTest::newRow("default language") << "fr" << QStringList({"Radfahren", "Wandern"});
    }
    void sortedLayers()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        MapsforgeStyleSettings settings;
        QVERIFY(!settings.layers());
        QVERIFY(!settings.sortedLayers());
        settings.initialize(m_theme, language);
        SortedMapsforgeStyleSettingsLayerEntryList *sorted = settings.sortedLayers();
        QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(sorted->rowCount(), 2);
        QCOMPARE(sorted->get(0)->name(), names.at(0));
        QCOMPARE(sorted->get(1)->name(), names.at(1));
        QVERIFY(!sorted->get(-1));
        QVERIFY(!sorted->get(2));
        QCOMPARE(sorted->indexOf(sorted->selectedLayer()), 1);
        QCOMPARE(sorted->indexOf(nullptr), -1);
        QCOMPARE(settings.layers()->parent(), &settings);
        QCOMPARE(sorted->parent(), &settings);

        QSignalSpy changed(sorted, &SortedMapsforgeStyleSettingsLayerEntryList::selectedLayerChanged);
        QVERIFY(sorted->set_selectedLayer(sorted->get(0)));
        QVERIFY(!sorted->set_selectedLayer(sorted->get(0)));
        QCOMPARE(changed.count(), 1);
    }

    // Categories with layer entries (the GUI thread's object after initialize) and without
    // (settings read with loadStyleMenu), for the same settings string.
    void categories_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Categories>("expected");
        const Categories walkDefault = categorySet({"roads", "trails", "huts", "water"});
        QTest::newRow("absent") << QString() << walkDefault;
        QTest::newRow("empty") << QString("") << walkDefault;
        QTest::newRow("default layer") << "walk" << categorySet({"roads", "trails"});
        QTest::newRow("other layer, two overlays")
            << "bike,huts,peaks" << categorySet({"roads", "cycleways", "huts", "peaks"});
        QTest::newRow("overlay of another layer") << "bike,water" << categorySet({"roads", "cycleways"});
        QTest::newRow("unknown layer") << "gone,peaks" << walkDefault;
        QTest::newRow("invisible layer") << "shared,huts" << walkDefault;
    }
    void categories()
    {
        QFETCH(QString, text);
        QFETCH(Categories, expected);
        MapsforgeStyleSettings gui;
        gui.setSettingsString(text);
        gui.initialize(m_theme, QStringLiteral("en"));
        QCOMPARE(gui.getCategories({}), expected);

        MapsforgeStyleSettings uninitialised;
        uninitialised.setSettingsString(text);
        uninitialised.loadStyleMenu(m_theme);
        QVERIFY(uninitialised.isInitialized());
        QVERIFY(!uninitialised.layers());
        QCOMPARE(uninitialised.getCategories({}), expected);

        QCOMPARE(copyCategories(text, m_theme), expected);
    }

    // A choice made in the dialog is written into a string whose copy draws that choice.
    void choiceReachesCopy()
    {
        MapsforgeStyleSettings gui;
        gui.initialize(m_theme, QStringLiteral("en"));
        MapsforgeStyleSettingsLayerEntry *bike = entryFor(gui, "bike");
        gui.sortedLayers()->set_selectedLayer(bike);
        bike->overlays()->at(0)->set_checked(false);
        bike->overlays()->at(1)->set_checked(true);
        const QString written = gui.getSettingsString();
        QCOMPARE(written, QStringLiteral("bike,peaks"));
        QCOMPARE(gui.selectedLayerId(), QStringLiteral("bike"));
        QCOMPARE(gui.getCategories({}), categorySet({"roads", "cycleways", "peaks"}));
        QCOMPARE(copyCategories(written, m_theme), gui.getCategories({}));

        MapsforgeStyleSettings reopened;
        reopened.setSettingsString(written);
        reopened.initialize(m_theme, QStringLiteral("en"));
        QCOMPARE(selectedId(reopened), QStringLiteral("bike"));
        QCOMPARE(checkedOf(entryFor(reopened, "bike")->overlays()), QStringList{"peaks"});
        QCOMPARE(reopened.getSettingsString(), written);
    }

    // The string of an unchanged choice is the same in every process, whatever order the
    // menu's table has there.
    void writtenTheSameInEveryProcess()
    {
        QStringList written;
        for (const char *seed : {"0", "1", "7", "12345"}) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(CHILD_THEME), m_theme);
            environment.insert(QStringLiteral("QT_HASH_SEED"), QLatin1String(seed));
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitCode(), 0);
            written.append(QString::fromUtf8(child.readAllStandardOutput()).trimmed());
        }
        QCOMPARE(written, QStringList({"walk,huts,water", "walk,huts,water", "walk,huts,water", "walk,huts,water"}));
    }

    void byIndex()
    {
        MapsforgeStyleSettings settings;
        settings.setSettingsString(QStringLiteral("walk,peaks"));
        QVERIFY(settings.getLayers(QStringLiteral("en")).isEmpty());
        QCOMPARE(settings.getIndexForSelectedLayerId(), -1);
        QVERIFY(settings.getLayerIdForIndex(0).isNull());
        settings.loadStyleMenu(m_theme);

        QStringList titles = settings.getLayers(QStringLiteral("en"));
        QCOMPARE(titles.size(), 2);
        const int walk = titles.indexOf(QStringLiteral("Hiking"));
        QVERIFY(walk >= 0);
        titles.sort();
        QCOMPARE(titles, QStringList({"Cycling", "Hiking"}));
        QCOMPARE(settings.getIndexForSelectedLayerId(), walk);
        QCOMPARE(settings.getLayerIdForIndex(walk), QStringLiteral("walk"));
        QVERIFY(settings.getLayerIdForIndex(-1).isNull());
        QVERIFY(settings.getLayerIdForIndex(2).isNull());

        MapsforgeStyleSettingsList *overlays = settings.getOverlaysForLayer(walk, QStringLiteral("en"));
        QCOMPARE(overlays, settings.overlays());
        QAbstractItemModelTester tester(overlays, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(overlays->size(), 3);
        QCOMPARE(overlays->at(0)->key(), QStringLiteral("huts"));
        QCOMPARE(overlays->at(2)->value(), QStringLiteral("Wasser"));
        QVERIFY(!overlays->at(0)->checked());
        QVERIFY(overlays->at(1)->checked());
        QVERIFY(!overlays->at(2)->overlays());
        QCOMPARE(overlays->at(0)->parent(), overlays);

        // Another layer: the theme's defaults.
        settings.getOverlaysForLayer(QStringLiteral("bike"), QStringLiteral("de"));
        QCOMPARE(overlays->size(), 2);
        QCOMPARE(overlays->at(0)->value(), QStringLiteral("Huetten"));
        QVERIFY(overlays->at(0)->checked());
        QVERIFY(!overlays->at(1)->checked());

        overlays->at(0)->set_checked(false);
        overlays->at(1)->set_checked(true);
        settings.updateSelectedSettings(1 - walk);
        QCOMPARE(settings.getSettingsString(), QStringLiteral("bike,peaks"));

        QCOMPARE(settings.getOverlaysForLayer(QStringLiteral("gone"), QString()), overlays);
        QVERIFY(overlays->isEmpty());
        settings.getOverlaysForLayer(walk, QString());
        QCOMPARE(overlays->size(), 3);
        QVERIFY(settings.getOverlaysForLayer(-1, QString())->isEmpty());
        QVERIFY(settings.getOverlaysForLayer(2, QString())->isEmpty());
        // The invisible layer has no index, but its overlays can be asked for by id.
        settings.setSettingsString(QStringLiteral("shared"));
        QCOMPARE(settings.getIndexForSelectedLayerId(), -1);
    }

    void withoutMenu_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("theme without menu") << "plain.xml";
        QTest::newRow("missing file") << "absent.xml";
    }
    void withoutMenu()
    {
        QFETCH(QString, file);
        const QString path = QDir(m_dir.path()).filePath(file);
        CountingSettings settings;
        settings.setSettingsString(QStringLiteral("walk,huts"));
        WarningRecorder warnings;
        settings.initialize(path, QStringLiteral("en"));
        QVERIFY(!settings.isInitialized());
        QCOMPARE(settings.calls, 0);
        QVERIFY(settings.layers());
        QVERIFY(settings.layers()->isEmpty());
        MapsforgeStyleSettingsLayerEntryList *layers = settings.layers();
        settings.initialize(path, QStringLiteral("en"));
        QVERIFY(!settings.isInitialized());
        QCOMPARE(settings.layers(), layers);
        QVERIFY(settings.getLayers(QStringLiteral("en")).isEmpty());
        QVERIFY(settings.getOverlaysForLayer(QStringLiteral("walk"), QString())->isEmpty());
        QCOMPARE(settings.getSettingsString(), QStringLiteral("walk,huts"));
        QVERIFY(!settings.sortedLayers()->selectedLayer());
    }

    // initialize and loadStyleMenu read the theme only until it gave a menu.
    void readOnce()
    {
        CountingSettings settings;
        settings.initialize(m_theme, QStringLiteral("en"));
        QCOMPARE(settings.calls, 1);
        MapsforgeStyleSettingsLayerEntryList *layers = settings.layers();
        settings.initialize(m_theme, QStringLiteral("de"));
        settings.loadStyleMenu(m_theme);
        QCOMPARE(settings.calls, 1);
        QCOMPARE(settings.layers(), layers);
        QCOMPARE(settings.sortedLayers()->get(0)->name(), QStringLiteral("Cycling"));
    }

private:
    QTemporaryDir m_dir;
    QString m_theme;
    QString m_plain;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString childTheme = qEnvironmentVariable(CHILD_THEME);
    if (!childTheme.isEmpty()) {
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        MapsforgeStyleSettings settings;
        settings.setSettingsString(QString());
        settings.initialize(childTheme, QStringLiteral("en"));
        QTextStream(stdout) << settings.getSettingsString() << '\n';
        return 0;
    }
    TestMapsforgeStyleSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mapsforgestylesettings.moc"
