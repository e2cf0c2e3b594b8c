#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "settings/globalsettings.h"
#include "settings/settingsexportfile.h"

// The settings export file: the export map, writing and reading ".vds" files by version,
// broken files, and credentials that stay out of the file.
class TestSettingsExportFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static GlobalSettings *freshSettings()
    {
        {
            QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
            store.clear();
        }
        delete GlobalSettings::instance();
        return GlobalSettings::instance();
    }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write(content);
        return path;
    }

    static QByteArray json(const QVariantMap &root) { return QJsonDocument::fromVariant(root).toJson(); }

    // One changed value per key group, by group number.
    static QVariantMap oneKeyPerGroup()
    {
        return {{"wifiServerPort", 1234},
                {"hqGpsMode", true},
                {"showWaypointNames", true},
                {"waypointMarkerSize", 7},
                {"showMapAltitudeData", true},
                {"stopTrackingOnTouch", false},
                {"stopTrackingAndCompassOnBackground", false},
                {"coordinateProjection", "EPSG:2056"}};
    }

    static QList<bool> appliedGroups(GlobalSettings *s)
    {
        return {s->wifiServerPort() == 1234,
                s->hqGpsMode(),
                s->showWaypointNames(),
                s->waypointMarkerSize() == 7,
                s->showMapAltitudeData(),
                !s->stopTrackingOnTouch(),
                !s->stopTrackingAndCompassOnBackground(),
                s->coordinateProjection() == "EPSG:2056"};
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test clears the settings store of HOME");
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void exportMap()
    {
        GlobalSettings *settings = freshSettings();
        const QVariantMap root = settings->toVariantMap();
        QCOMPARE(root.size(), 2);
        QCOMPARE(root.value("version").toInt(), 8);
        const QVariantMap values = root.value("settings").toMap();
        QCOMPARE(values.size(), 98);
        QCOMPARE(values.value("reverseGeoCodeMode").userType(), int(QMetaType::Int));
        QCOMPARE(values.value("reverseGeoCodeMode").toInt(), 2);
        QCOMPARE(values.value("lastMapId").toLongLong(), qlonglong(-1));
        QCOMPARE(values.value("defaultTrackColor").value<QColor>(), QColor(0, 255, 0));
        QCOMPARE(values.value("mapCenterOffset").toPointF(), QPointF(0, 0));
        for (const char *absent : {"lastAppVersion", "desktopWindowMode", "desktopMainWindowSize",
                                   "pendingBackgroundDownloads", "tileSize", "lastMapImportPath"})
            QVERIFY2(!values.contains(absent), absent);
    }

    void importByVersion_data()
    {
        QTest::addColumn<QVariant>("version"); // invalid: no "version" member
        QTest::addColumn<int>("lastGroup");
        QTest::newRow("none") << QVariant() << 1;
        QTest::newRow("0") << QVariant(0) << 1;
        QTest::newRow("negative") << QVariant(-3) << 1;
        QTest::newRow("2") << QVariant(2) << 2;
        QTest::newRow("5") << QVariant(5) << 5;
        QTest::newRow("7") << QVariant(7) << 7;
        QTest::newRow("8") << QVariant(8) << 8;
        QTest::newRow("12") << QVariant(12) << 8;
    }

    void importByVersion()
    {
        QFETCH(QVariant, version);
        QFETCH(int, lastGroup);
        GlobalSettings *settings = freshSettings();
        QVariantMap root{{"settings", oneKeyPerGroup()}};
        if (version.isValid())
            root.insert("version", version);
        const QString path = writeFile("version.vds", json(root));
        QString error;
        QVERIFY2(SettingsExportFile::read(settings, path, &error), qPrintable(error));
        const QList<bool> applied = appliedGroups(settings);
        for (int group = 1; group <= 8; ++group)
            QVERIFY2(applied.at(group - 1) == (group <= lastGroup), qPrintable(QString::number(group)));
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("syntax error") << QByteArray("{\"version\": 8, \"settings\": {");
        QTest::newRow("text after the document")
            << QByteArray("{\"version\": 8, \"settings\": {\"wifiServerPort\": 1}} trailing");
        QTest::newRow("array root") << QByteArray("[{\"settings\": {\"wifiServerPort\": 1}}]");
        QTest::newRow("no settings") << QByteArray("{\"version\": 8, \"wifiServerPort\": 1}");
        QTest::newRow("settings is an array") << QByteArray("{\"version\": 8, \"settings\": [1, 2]}");
        QTest::newRow("settings is text") << QByteArray("{\"version\": 8, \"settings\": \"x\"}");
        QTest::newRow("settings is null") << QByteArray("{\"version\": 8, \"settings\": null}");
    }

    void brokenFiles()
    {
        QFETCH(QByteArray, content);
        GlobalSettings *settings = freshSettings();
        const QString folder = m_dir.filePath("broken");
        QDir().mkpath(folder);
        const QString path = folder + "/broken.vds";
        QFile::remove(path);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QVariantMap before = settings->toVariantMap();
        QSignalSpy wifiSpy(settings, &GlobalSettings::wifiServerPortChanged);
        QString error;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error decoding data from file "));
        QVERIFY(!SettingsExportFile::read(settings, path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(wifiSpy.count(), 0);
        QCOMPARE(settings->toVariantMap(), before);
        QCOMPARE(settings->lastAppDatabaseExportPath(), folder);
    }

    void missingAndNullKeysAreSkipped()
    {
        GlobalSettings *settings = freshSettings();
        settings->set_lastSearchTerm("kept");
        QSignalSpy colourSpy(settings, &GlobalSettings::defaultTrackColorChanged);
        const QString path = writeFile(
            "partial.vds", "{\"version\": 8, \"settings\": {\"wifiServerPort\": 2001, \"lastSearchTerm\": null}}");
        QVERIFY(SettingsExportFile::read(settings, path));
        QCOMPARE(settings->wifiServerPort(), 2001);
        QCOMPARE(settings->lastSearchTerm(), QStringLiteral("kept"));
        QCOMPARE(settings->defaultTrackColor(), QColor(0, 255, 0));
        QCOMPARE(colourSpy.count(), 0);
    }

    void valueForms_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("colour name") << QByteArray("\"defaultTrackColor\": \"red\"") << "defaultTrackColor"
                                     << QVariant(QColor(Qt::red));
        QTest::newRow("colour with alpha") << QByteArray("\"defaultTrackColor\": \"#80ff0000\"") << "defaultTrackColor"
                                           << QVariant(QColor(255, 0, 0, 128));
        QTest::newRow("colour not parsed")
            << QByteArray("\"defaultTrackColor\": \"notacolour\"") << "defaultTrackColor" << QVariant(QColor());
        QTest::newRow("empty text") << QByteArray("\"lastSearchTerm\": \"\"") << "lastSearchTerm"
                                    << QVariant(QString(""));
        QTest::newRow("number as text") << QByteArray("\"wifiServerPort\": \"2500\"") << "wifiServerPort"
                                        << QVariant(2500);
        QTest::newRow("id up to 2^53") << QByteArray("\"lastMapId\": 9007199254740992") << "lastMapId"
                                       << QVariant(qlonglong(9007199254740992LL));
        QTest::newRow("coordinate mode in range")
            << QByteArray("\"coordinateMode\": 3") << "coordinateMode" << QVariant(3);
        // Enumerations outside their range take the setting's default.
        QTest::newRow("coordinate mode 9") << QByteArray("\"coordinateMode\": 9") << "coordinateMode" << QVariant(0);
        QTest::newRow("coordinate mode 999")
            << QByteArray("\"coordinateMode\": 999") << "coordinateMode" << QVariant(0);
        QTest::newRow("temperature unit -1")
            << QByteArray("\"temperatureUnit\": -1") << "temperatureUnit" << QVariant(0);
        QTest::newRow("distance metric 3") << QByteArray("\"distanceMetric\": 3") << "distanceMetric" << QVariant(0);
        QTest::newRow("location plugin 77")
            << QByteArray("\"locationPluginType\": 77") << "locationPluginType" << QVariant(0);
        QTest::newRow("chart x axis 5") << QByteArray("\"chartXAxisMode\": 5") << "chartXAxisMode" << QVariant(0);
        QTest::newRow("chart y axis 2147483647")
            << QByteArray("\"chartYAxisMode\": 2147483647") << "chartYAxisMode" << QVariant(0);
        QTest::newRow("global style 2") << QByteArray("\"globalStyle\": 2") << "globalStyle" << QVariant(0);
        QTest::newRow("reverse geocoding mode 9")
            << QByteArray("\"reverseGeoCodeMode\": 9") << "reverseGeoCodeMode" << QVariant(2);
        QTest::newRow("reverse geocoding provider 9")
            << QByteArray("\"lastReverseGeoCodeProviderId\": 9") << "lastReverseGeoCodeProviderId" << QVariant(0);
        QTest::newRow("point object") << QByteArray("\"mapCenterOffset\": {\"x\": 3, \"y\": -4.5}") << "mapCenterOffset"
                                      << QVariant(QPointF(3, -4.5));
        QTest::newRow("point array") << QByteArray("\"mapCenterOffset\": [1, 2]") << "mapCenterOffset"
                                     << QVariant(QPointF(1, 2));
        QTest::newRow("path taken as written")
            << QByteArray("\"mapDirectionMarkerIconPath\": \"/::REPLACE_ME::/a.png\"") << "mapDirectionMarkerIconPath"
            << QVariant("/::REPLACE_ME::/a.png");
    }

    void valueForms()
    {
        QFETCH(QByteArray, member);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        GlobalSettings *settings = freshSettings();
        settings->set_lastSearchTerm("before");
        const QString path = writeFile("forms.vds", "{\"version\": 12, \"settings\": {" + member + "}}");
        QVERIFY(SettingsExportFile::read(settings, path));
        QVariant actual = settings->property(qPrintable(property));
        if (actual.userType() != expected.userType()) {
            actual = QVariant(actual.toLongLong());
            actual.convert(expected.userType());
        }
        QCOMPARE(actual, expected);
    }

    // Files too large for a settings file, and texts too long for a setting, change nothing.
    void oversizedInput_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");

        const QByteArray longText(64 * 1024 + 1, 'x');
        QTest::newRow("file above 4 MiB")
            << "{\"version\": 8, \"settings\": {\"wifiServerPort\": 1, \"lastSearchTerm\": \"x\"}}"
                   + QByteArray(4 * 1024 * 1024, ' ')
            << "the file is larger than 4194304 bytes";
        QTest::newRow("50 MB text") << "{\"version\": 8, \"settings\": {\"wifiServerPort\": 1, \"lastSearchTerm\": \""
                                           + QByteArray(50 * 1000 * 1000, 'x') + "\"}}"
                                    << "the file is larger than 4194304 bytes";
        QTest::newRow("long text") << "{\"version\": 8, \"settings\": {\"wifiServerPort\": 1, \"lastSearchTerm\": \""
                                          + longText + "\"}}"
                                   << "a text is longer than 65536 characters";
        QTest::newRow("long text in a list")
            << "{\"version\": 8, \"settings\": {\"wifiServerPort\": 1, \"searchHistory\": [\"a\", \"" + longText
                   + "\"]}}"
            << "a text is longer than 65536 characters";
        QTest::newRow("long text deep in a map")
            << "{\"version\": 8, \"settings\": {\"wifiServerPort\": 1, \"tripComputerSettings\": {\"a\": {\"b\": [\""
                   + longText + "\"]}}}}"
            << "a text is longer than 65536 characters";
        QTest::newRow("long member name")
            << "{\"version\": 8, \"settings\": {\"wifiServerPort\": 1, \"poiSearchPluginsData\": {\"" + longText
                   + "\": 1}}}"
            << "a text is longer than 65536 characters";
    }

    void oversizedInput()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        GlobalSettings *settings = freshSettings();
        const QVariantMap before = settings->toVariantMap();
        QSignalSpy spy(settings, &GlobalSettings::wifiServerPortChanged);
        const QString path = writeFile("large.vds", content);
        QString errorText;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error decoding data from file"));
        QVERIFY(!SettingsExportFile::read(settings, path, &errorText));
        QCOMPARE(errorText, error);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(settings->toVariantMap(), before);
        QFile::remove(path);
    }

    // A text of exactly the longest length is a setting like any other.
    void longestTextIsImported()
    {
        GlobalSettings *settings = freshSettings();
        const QByteArray text(64 * 1024, 'y');
        const QString path =
            writeFile("longest.vds", "{\"version\": 8, \"settings\": {\"lastSearchTerm\": \"" + text + "\"}}");
        QVERIFY(SettingsExportFile::read(settings, path));
        QCOMPARE(settings->lastSearchTerm(), QString::fromLatin1(text));
    }

    void importingTwiceSignalsOnce()
    {
        GlobalSettings *settings = freshSettings();
        const QString path = writeFile("twice.vds", json({{"version", 8}, {"settings", oneKeyPerGroup()}}));
        QSignalSpy spy(settings, &GlobalSettings::wifiServerPortChanged);
        QSignalSpy projectionSpy(settings, &GlobalSettings::coordinateProjectionChanged);
        QVERIFY(SettingsExportFile::read(settings, path));
        QVERIFY(SettingsExportFile::read(settings, path));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(projectionSpy.count(), 1);
    }

    void unknownMembersAreIgnored()
    {
        GlobalSettings *settings = freshSettings();
        const QString path =
            writeFile("unknown.vds", "{\"version\": 8, \"extra\": 1, \"settings\": {\"tileSize\": 1, \"nothing\": 2}}");
        QVERIFY(SettingsExportFile::read(settings, path));
        QCOMPARE(settings->tileSize(), 256);
    }

    void roundTripOnAFreshHome()
    {
        GlobalSettings *settings = freshSettings();
        settings->update_lastMapId(12);
        settings->set_loadedTrackIds({qlonglong(4), qlonglong(9)});
        settings->set_defaultTrackColor(QColor(1, 2, 3, 200));
        settings->set_globalButtonColor(QColor());
        settings->set_searchHistory({"alps", "lakes"});
        settings->set_tripComputerSettings({{"sc", 3}});
        settings->set_distanceMetric(UnitConstants::Nautic);
        settings->set_mapCenterOffset(QPointF(5, 6));
        settings->set_trackOpacity(0.75);
        settings->set_preferedLanguage("de");
        settings->set_showMapAltitudeData(true);
        settings->set_coordinateProjection("EPSG:31468");
        const QVariantMap exported = settings->toVariantMap();

        const QString path = m_dir.filePath("backup.vds");
        QString error;
        QVERIFY2(SettingsExportFile::write(settings, path, &error), qPrintable(error));
        QCOMPARE(settings->lastAppDatabaseExportPath(), m_dir.path());

        const QByteArray text = readAll(path);
        QVERIFY(text.contains("\n    \"settings\": {\n        \""));
        QVERIFY(text.contains("\"version\": 8"));
        QVERIFY(text.endsWith("}\n"));
        QVERIFY(text.contains("\"defaultTrackColor\": \"#c8010203\""));

        settings = freshSettings();
        QCOMPARE(settings->lastMapId(), qlonglong(-1));
        QVERIFY2(SettingsExportFile::read(settings, path, &error), qPrintable(error));
        QVariantMap imported = settings->toVariantMap();
        QCOMPARE(imported.value("settings").toMap().value("loadedTrackIds").toList().size(), 2);
        QCOMPARE(settings->loadedTrackIds().at(1).toLongLong(), qlonglong(9));
        QCOMPARE(settings->lastMapId(), qlonglong(12));
        QCOMPARE(settings->defaultTrackColor(), QColor(1, 2, 3, 200));
        QVERIFY(!settings->globalButtonColor().isValid());
        QCOMPARE(settings->searchHistory(), (QStringList{"alps", "lakes"}));
        QCOMPARE(settings->distanceMetric(), UnitConstants::Nautic);
        QCOMPARE(settings->mapCenterOffset(), QPointF(5, 6));
        QCOMPARE(settings->trackOpacity(), 0.75);
        QCOMPARE(settings->preferedLanguage(), QStringLiteral("de"));
        QCOMPARE(settings->coordinateProjection(), QStringLiteral("EPSG:31468"));

        // Every exported key comes back; JSON gives ids and lists back as doubles.
        const QVariantMap before = exported.value("settings").toMap();
        const QVariantMap after = imported.value("settings").toMap();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QVariant a = it.value();
            const QVariant b = after.value(it.key());
            if (a.userType() == QMetaType::QVariantList)
                QCOMPARE(b.toList().size(), a.toList().size());
            else if (a.userType() == QMetaType::QVariantMap)
                QCOMPARE(QJsonDocument::fromVariant(b), QJsonDocument::fromVariant(a));
            else
                QVERIFY2(a == b, qPrintable(it.key()));
        }

        // The imported values reach the store at the next save.
        settings->saveSettings();
        delete GlobalSettings::instance();
        QCOMPARE(GlobalSettings::instance()->lastMapId(), qlonglong(12));
    }

    void credentialsStayOutOfTheFile()
    {
        GlobalSettings *settings = freshSettings();
        settings->set_liveTrackingPluginsData(
            {{"101", QVariantMap{{"gpsies_user", "walker"}, {"gpsies_pin", "4711"}}},
             {"102", QVariantMap{{"vd_usertoken", "u-secret"}, {"vd_trackname", "Track"}}}});
        settings->set_onlineSharingServiceData({{"activity", QVariantMap{{"access_token", "t-secret"}, {"x", 1}}}});
        const QString path = m_dir.filePath("credentials.vds");
        QVERIFY(SettingsExportFile::write(settings, path));
        const QByteArray text = readAll(path);
        QVERIFY(text.contains("walker"));
        QVERIFY(!text.contains("4711"));
        QVERIFY(!text.contains("u-secret"));
        QVERIFY(!text.contains("t-secret"));
        QVERIFY(!text.contains("gpsies_pin"));

        // Importing keeps the stored credentials where the file has none.
        settings->set_liveTrackingPluginsData({{"101", QVariantMap{{"gpsies_user", "other"}, {"gpsies_pin", "9999"}}}});
        QVERIFY(SettingsExportFile::read(settings, path));
        const QVariantMap gpsies = settings->liveTrackingPluginsData().value("101").toMap();
        QCOMPARE(gpsies.value("gpsies_user").toString(), QStringLiteral("walker"));
        QCOMPARE(gpsies.value("gpsies_pin").toString(), QStringLiteral("9999"));
        const QVariantMap own = settings->liveTrackingPluginsData().value("102").toMap();
        QCOMPARE(own.value("vd_trackname").toString(), QStringLiteral("Track"));
        QVERIFY(!own.contains("vd_usertoken"));
        QCOMPARE(settings->onlineSharingServiceData().value("activity").toMap().value("x").toInt(), 1);
    }

    void routeSearchKeyStaysOutOfTheFile()
    {
        GlobalSettings *settings = freshSettings();
        settings->set_routeSearchPluginsData(
            {{"-2", QVariantMap{{"rt", "bike"}}},
             {"-3", QVariantMap{{"key", "MyTypedMapQuestKey"}, {"rt", "shortest"}, {"ua", "Hiker/1.0"}}}});
        const QString path = m_dir.filePath("routekey.vds");
        QVERIFY(SettingsExportFile::write(settings, path));
        const QByteArray text = readAll(path);
        QVERIFY(text.contains("shortest"));
        QVERIFY(text.contains("Hiker/1.0"));
        QVERIFY(!text.contains("MyTypedMapQuestKey"));
        QVERIFY(!text.contains("mapQuestDefaultApiKey"));

        // Importing keeps the key in the store.
        settings->set_routeSearchPluginsData({{"-3", QVariantMap{{"key", "StoredKey"}, {"rt", "fastest"}}}});
        QVERIFY(SettingsExportFile::read(settings, path));
        const QVariantMap mapQuest = settings->routeSearchPluginsData().value("-3").toMap();
        QCOMPARE(mapQuest.value("key").toString(), QStringLiteral("StoredKey"));
        QCOMPARE(mapQuest.value("rt").toString(), QStringLiteral("shortest"));
        QCOMPARE(settings->routeSearchPluginsData().value("-2").toMap().value("rt").toString(), QStringLiteral("bike"));
    }

    void exportFailureIsReported()
    {
        GlobalSettings *settings = freshSettings();
        QString error;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Settings not exported: .*x\\.vds: cannot be created: "));
        QVERIFY(!SettingsExportFile::write(settings, m_dir.filePath("no/such/folder/x.vds"), &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(m_dir.filePath("no/such/folder/x.vds"))), qPrintable(error));
    }

    void exportReplacesALongerFile()
    {
        GlobalSettings *settings = freshSettings();
        const QString path = writeFile("longer.vds", QByteArray(200000, 'x'));
        QVERIFY(SettingsExportFile::write(settings, path));
        QVERIFY(SettingsExportFile::read(settings, path));
    }

private:
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

QTEST_GUILESS_MAIN(TestSettingsExportFile)
#include "tst_settingsexportfile.moc"
