#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/filepickerobject.h"
#include "support/testwait.h"

namespace {

using KindBuilder = QList<FilePickerExtension> (*)(bool);

QString describe(const QList<FilePickerExtension> &extensions)
{
    QStringList parts;
    for (const FilePickerExtension &extension : extensions)
        parts << extension.label + QLatin1Char('=') + extension.patterns.join(QLatin1Char(','));
    return parts.join(QLatin1Char('|'));
}

const QString MAPS = QStringLiteral("Mapsforge=*.map|SQLite=*.sqlitedb,*.mbtiles|Online map=*.onlinemap|"
                                    "Offline TwoWay RMap=*.rmap|Oruxmaps (SQLite)=*.xml|"
                                    "Vordanthis map package=*.vpkg");
const QString ALL_FILES = QStringLiteral("All files=*.*");

} // namespace

Q_DECLARE_METATYPE(KindBuilder)

class TestFilePickerObject : public QObject
{
    Q_OBJECT
private slots:
    void freshPicker()
    {
        FilePickerObject picker;
        QCOMPARE(picker.selectionMode(), FilePickerObject::FSM_Single);
        QVERIFY(picker.title().isEmpty());
        QVERIFY(picker.startPath().isEmpty());
        QVERIFY(picker.suggestedFilename().isEmpty());
        QVERIFY(picker.extensions().isEmpty());
        QCOMPARE(picker.persistentFile(), false);
        QCOMPARE(picker.fileType(), FilePickerObject::FT_Generic);
        QCOMPARE(picker.skipSelectionDialog(), false);
        QCOMPARE(picker.nonPersistentExtensions(), QSet<QString>{QStringLiteral("zip")});
        QCOMPARE(picker.parent(), nullptr);
    }

    void createSetsTheFourValuesInOrder()
    {
        const QList<FilePickerExtension> tracks = FilePickerObject::getTrackExtensions(true);
        QPointer<FilePickerObject> picker = FilePickerObject::create(QStringLiteral("Import"), QStringLiteral("/data"),
                                                                     tracks, FilePickerObject::FSM_Multi);
        QVERIFY(picker);
        QCOMPARE(picker->parent(), nullptr);
        QCOMPARE(picker->title(), QStringLiteral("Import"));
        QCOMPARE(picker->startPath(), QStringLiteral("/data"));
        QCOMPARE(picker->extensions(), tracks);
        QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Multi);
        delete picker;
    }

    void kindLists_data()
    {
        QTest::addColumn<KindBuilder>("builder");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("suffixes");

        QTest::newRow("maps") << KindBuilder(&FilePickerObject::getMapExtensions) << MAPS
                              << QStringLiteral("map sqlitedb mbtiles onlinemap rmap xml vpkg");
        QTest::newRow("poi") << KindBuilder(&FilePickerObject::getPoiExtensions) << QStringLiteral("Overlays=*.poi")
                             << QStringLiteral("poi");
        QTest::newRow("images") << KindBuilder(&FilePickerObject::getImageExtensions)
                                << QStringLiteral("Images=*.png,*.jpg") << QStringLiteral("png jpg");
        QTest::newRow("tracks") << KindBuilder(&FilePickerObject::getTrackExtensions)
                                << QStringLiteral("Tracks=*.gpx,*.kml") << QStringLiteral("gpx kml");
        QTest::newRow("zip") << KindBuilder(&FilePickerObject::getZipExtensions) << QStringLiteral("Styles=*.zip")
                             << QStringLiteral("zip");
        QTest::newRow("elevation") << KindBuilder(&FilePickerObject::getElevationExtensions)
                                   << QStringLiteral("Elevation data=*.hgt") << QStringLiteral("hgt");
        QTest::newRow("audio") << KindBuilder(&FilePickerObject::getAudioExtensions)
                               << QStringLiteral("Audio=*.mp3,*.wav,*.m4a") << QStringLiteral("mp3 wav m4a");
        QTest::newRow("all") << KindBuilder(&FilePickerObject::getAllExtensions)
                             << MAPS
                                    + QStringLiteral("|Images=*.png,*.jpg|Overlays=*.poi|Tracks=*.gpx,*.kml|"
                                                     "Styles=*.zip|Elevation data=*.hgt|Audio=*.mp3,*.wav,*.m4a")
                             << QStringLiteral("map sqlitedb mbtiles onlinemap rmap xml vpkg png jpg poi gpx kml "
                                               "zip hgt mp3 wav m4a");
    }

    void kindLists()
    {
        QFETCH(KindBuilder, builder);
        QFETCH(QString, entries);
        QFETCH(QString, suffixes);

        const QList<FilePickerExtension> plain = builder(false);
        QCOMPARE(describe(plain), entries);
        const QList<FilePickerExtension> withAll = builder(true);
        QCOMPARE(withAll.size(), plain.size() + 1);
        QCOMPARE(describe(withAll), ALL_FILES + QLatin1Char('|') + entries);

        QCOMPARE(FilePickerObject::getSuffixes(plain, true).join(QLatin1Char(' ')), suffixes);
        QStringList dotted = suffixes.split(QLatin1Char(' '));
        for (QString &suffix : dotted)
            suffix.prepend(QLatin1Char('.'));
        QCOMPARE(FilePickerObject::getSuffixes(plain, false), dotted);
        // The all-files pattern "*.*" yields ".*" or "*".
        QCOMPARE(FilePickerObject::getSuffixes(withAll, true).first(), QStringLiteral("*"));
        QCOMPARE(FilePickerObject::getSuffixes(withAll, false).first(), QStringLiteral(".*"));
    }

    void mapListSizes()
    {
        QCOMPARE(FilePickerObject::getMapExtensions(true).size(), 7);
        QCOMPARE(FilePickerObject::getMapExtensions(false).size(), 6);
        const FilePickerExtension first = FilePickerObject::getMapExtensions(true).first();
        QCOMPARE(first.label, QStringLiteral("All files"));
        QCOMPARE(first.patterns, QStringList{QStringLiteral("*.*")});
    }

    void suffixesOfOddPatterns_data()
    {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("dotted");
        QTest::addColumn<QStringList>("bare");

        QTest::newRow("no dot") << QStringList{QStringLiteral("README")} << QStringList{QStringLiteral("README")}
                                << QStringList{QStringLiteral("README")};
        QTest::newRow("first dot") << QStringList{QStringLiteral("*.tar.gz")} << QStringList{QStringLiteral(".tar.gz")}
                                   << QStringList{QStringLiteral("tar.gz")};
        QTest::newRow("duplicates stay") << QStringList{QStringLiteral("*.gpx"), QStringLiteral("*.gpx")}
                                         << QStringList{QStringLiteral(".gpx"), QStringLiteral(".gpx")}
                                         << QStringList{QStringLiteral("gpx"), QStringLiteral("gpx")};
        QTest::newRow("empty") << QStringList() << QStringList() << QStringList();
    }

    void suffixesOfOddPatterns()
    {
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, dotted);
        QFETCH(QStringList, bare);
        const QList<FilePickerExtension> list{FilePickerExtension(QStringLiteral("x"), patterns)};
        QCOMPARE(FilePickerObject::getSuffixes(list, false), dotted);
        QCOMPARE(FilePickerObject::getSuffixes(list, true), bare);
    }

    void nameFilters_data()
    {
        QTest::addColumn<QList<FilePickerExtension>>("extensions");
        QTest::addColumn<QString>("filters");

        QTest::newRow("none") << QList<FilePickerExtension>() << QString();
        QTest::newRow("tracks with all files")
            << FilePickerObject::getTrackExtensions(true) << QStringLiteral("All files (*.*);;Tracks (*.gpx *.kml)");
        QTest::newRow("empty label") << QList<FilePickerExtension>{FilePickerExtension(QString(),
                                                                                       {QStringLiteral("*.poi")})}
                                     << QStringLiteral(" (*.poi)");
        QTest::newRow("maps") << FilePickerObject::getMapExtensions(false)
                              << QStringLiteral(
                                     "Mapsforge (*.map);;SQLite (*.sqlitedb *.mbtiles);;Online map (*.onlinemap);;"
                                     "Offline TwoWay RMap (*.rmap);;Oruxmaps (SQLite) (*.xml);;"
                                     "Vordanthis map package (*.vpkg)");
    }

    void nameFilters()
    {
        QFETCH(QList<FilePickerExtension>, extensions);
        QFETCH(QString, filters);
        FilePickerObject picker;
        picker.update_extensions(extensions);
        QCOMPARE(FilePickerObject::toNameFilters(&picker), filters);
        QCOMPARE(FilePickerObject::toNameFilters(nullptr), QString());
    }

    void updateExtensionsComparesEntryByEntry()
    {
        FilePickerObject picker;
        QSignalSpy spy(&picker, &FilePickerObject::extensionsChanged);
        QVERIFY(picker.update_extensions(FilePickerObject::getTrackExtensions(true)));
        QCOMPARE(spy.count(), 1);
        QVERIFY(!picker.update_extensions(FilePickerObject::getTrackExtensions(true)));
        QCOMPARE(spy.count(), 1);
        QList<FilePickerExtension> relabelled = FilePickerObject::getTrackExtensions(true);
        relabelled[1].label = QStringLiteral("GPS tracks");
        QVERIFY(picker.update_extensions(relabelled));
        QList<FilePickerExtension> reordered = relabelled;
        std::swap(reordered[1].patterns[0], reordered[1].patterns[1]);
        QVERIFY(picker.update_extensions(reordered));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.last().at(0).value<QList<FilePickerExtension>>(), reordered);
    }

    void updateSlots_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("selectionMode") << QByteArray("selectionMode") << QVariant::fromValue(FilePickerObject::FSM_Dir);
        QTest::newRow("title") << QByteArray("title") << QVariant(QStringLiteral("Save"));
        QTest::newRow("startPath") << QByteArray("startPath") << QVariant(QStringLiteral("/tmp"));
        QTest::newRow("suggestedFilename") << QByteArray("suggestedFilename") << QVariant(QStringLiteral("a.gpx"));
        QTest::newRow("persistentFile") << QByteArray("persistentFile") << QVariant(true);
        QTest::newRow("fileType") << QByteArray("fileType") << QVariant::fromValue(FilePickerObject::FT_Image);
        QTest::newRow("skipSelectionDialog") << QByteArray("skipSelectionDialog") << QVariant(true);
        QTest::newRow("nonPersistentExtensions")
            << QByteArray("nonPersistentExtensions") << QVariant::fromValue(QSet<QString>{QStringLiteral("kmz")});
    }

    void updateSlots()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);

        FilePickerObject picker;
        const QMetaObject *meta = picker.metaObject();
        const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property));
        QVERIFY(!metaProperty.isWritable());
        QSignalSpy spy(&picker, metaProperty.notifySignal());
        const QMetaMethod slot = meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(
            ("update_" + property + '(' + metaProperty.typeName() + ')').constData())));
        QVERIFY(slot.isValid());
        for (bool expected : {true, false}) {
            bool result = !expected;
            QVERIFY(slot.invoke(&picker, Qt::DirectConnection, Q_RETURN_ARG(bool, result),
                                QGenericArgument(metaProperty.typeName(), value.constData())));
            QCOMPARE(result, expected);
            QCOMPARE(spy.count(), 1);
        }
        QCOMPARE(picker.property(property), value);
        QCOMPARE(spy.at(0).at(0), value);
    }

    void answerDeletesOnceAndOnlyOnce()
    {
        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QString(), QString(), {}, FilePickerObject::FSM_Single);
        QSignalSpy answers(picker.data(), &FilePickerObject::pickingFinished);
        QSignalSpy destroyed(picker.data(), &QObject::destroyed);
        int handled = 0;
        connect(picker.data(), &FilePickerObject::pickingFinished, this, [&](const QStringList &result) {
            ++handled;
            QCOMPARE(result, QStringList{QStringLiteral("/a.gpx")});
            picker->deleteLater();
        });
        emit picker->pickingFinished({QStringLiteral("/a.gpx")});
        emit picker->pickingFinished({QStringLiteral("/b.gpx")});
        QCOMPARE(handled, 1);
        QCOMPARE(answers.count(), 1);
        QVERIFY(picker);
        TRY_VERIFY(picker.isNull());
        QCOMPARE(destroyed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFilePickerObject)
#include "tst_filepickerobject.moc"
