#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include "media/mediaentry.h"
#include "ui/iconlibrary.h"

namespace {

QString writeImage(const QString &folder, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200));
    const QString path = folder + QLatin1Char('/') + name;
    return image.save(path) ? path : QString();
}

} // namespace

class TestIconLibrary : public QObject
{
    Q_OBJECT

private slots:
    void builtInIcons()
    {
        const QList<MediaEntry *> icons = IconLibrary::builtInIcons();
        std::unique_ptr<QObject> owner(new QObject);
        int images = 0;
        int symbols = 0;
        int plainSymbols = 0;
        QSet<QString> files;
        for (MediaEntry *icon : icons) {
            icon->setParent(owner.get());
            QCOMPARE(icon->mediaType(), MediaEntry::MT_Icon);
            QVERIFY(!icon->isDeleteable());
            QVERIFY(icon->file().startsWith(QStringLiteral("qrc:/")));
            QVERIFY2(QFile::exists(icon->file().mid(3)), qPrintable(icon->file()));
            files.insert(icon->file());
            if (icon->file().startsWith(QStringLiteral("qrc:/images/")))
                ++images;
            else if (icon->file().startsWith(QStringLiteral("qrc:/data/garmin_plain/")))
                ++plainSymbols;
            else if (icon->file().startsWith(QStringLiteral("qrc:/data/garmin/")))
                ++symbols;
        }
        QCOMPARE(icons.size(), 552);
        QCOMPARE(files.size(), 552);
        QCOMPARE(images, 20);
        QCOMPARE(symbols, 266);
        QCOMPARE(plainSymbols, 266);
        QVERIFY(files.contains(QStringLiteral("qrc:/images/marker_red.png")));
        QVERIFY(files.contains(QStringLiteral("qrc:/data/garmin/265.png")));
        QCOMPARE(QImageReader(QStringLiteral(":/data/garmin/0.png")).size(), QSize(64, 64));
        QCOMPARE(QImageReader(QStringLiteral(":/data/garmin_plain/265.png")).size(), QSize(22, 22));
    }

    // Every Garmin symbol index has a marker and a plain symbol, so a waypoint's icon can switch
    // between the two looks; the pictures follow the symbol names.
    void garminSymbols()
    {
        for (int index = 0; index < 266; ++index) {
            const QString marker = QStringLiteral(":/data/garmin/%1.png").arg(index);
            const QString plain = QStringLiteral(":/data/garmin_plain/%1.png").arg(index);
            QCOMPARE(QImageReader(marker).size(), QSize(64, 64));
            QCOMPARE(QImageReader(plain).size(), QSize(22, 22));
        }
        QVERIFY(!QFile::exists(QStringLiteral(":/data/garmin/266.png")));
        const auto plain = [](int index) { return QImage(QStringLiteral(":/data/garmin_plain/%1.png").arg(index)); };
        // "Circle, Red", "Circle, Green", "Circle, Blue": one shape in three colours.
        QCOMPARE(plain(165).pixelColor(11, 11).name(), QStringLiteral("#d32f2f"));
        QCOMPARE(plain(166).pixelColor(11, 11).name(), QStringLiteral("#2e9d3c"));
        QCOMPARE(plain(167).pixelColor(11, 11).name(), QStringLiteral("#1f5fd0"));
        // A diamond leaves its corners empty where a square ("Diamond, Blue", "Square, Blue") fills them.
        QCOMPARE(plain(168).pixelColor(4, 4).alpha(), 0);
        QCOMPARE(plain(175).pixelColor(5, 5).alpha(), 255);
        // "Letter A, Red" and "Letter B, Red", "Number 0, Blue" and "Number 1, Blue", "Anchor" and
        // "Bell" are told apart by their pictures.
        QVERIFY(plain(176) != plain(179));
        QVERIFY(plain(190) != plain(193));
        QVERIFY(plain(0) != plain(1));
        // The marker shows its plain symbol on the marker background.
        const QImage marker(QStringLiteral(":/data/garmin/176.png"));
        const QImage symbol = plain(176);
        QCOMPARE(marker.pixelColor(21 + 11, 13 + 11), symbol.pixelColor(11, 11));
    }

    // The category markers are pins in their colour whose white head shows a pictogram in that
    // colour, so a hotel and a water tap look different; the plain colour markers keep a white
    // dot in the head.
    void categoryMarkersShowPictograms()
    {
        const QStringList categories{"drinkingwater", "campground",  "supermarket", "hotel",
                                     "restaurant",    "information", "parkingarea", "scenicarea",
                                     "summit",        "swimming",    "tunnel"};
        QList<QImage> heads;
        for (const QString &category : categories) {
            const QImage marker = QImage(QStringLiteral(":/images/marker_cat_%1.png").arg(category))
                                      .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(marker.size(), QSize(64, 64));
            // The point at the bottom centre, nothing in the corners.
            QCOMPARE(marker.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(marker.pixelColor(32, 56).alpha(), 255);
            const QColor pin = marker.pixelColor(32, 52);
            const auto nearPin = [&pin](const QColor &pixel) {
                return qAbs(pixel.red() - pin.red()) + qAbs(pixel.green() - pin.green())
                           + qAbs(pixel.blue() - pin.blue())
                       < 30;
            };
            int white = 0;
            int coloured = 0;
            for (int y = 14; y < 34; ++y) {
                for (int x = 22; x < 42; ++x) {
                    const QColor pixel = marker.pixelColor(x, y);
                    if (pixel == QColor(Qt::white))
                        ++white;
                    else if (nearPin(pixel))
                        ++coloured;
                }
            }
            QVERIFY2(white > 40 && coloured > 15,
                     qPrintable(QStringLiteral("%1: %2 white, %3 coloured").arg(category).arg(white).arg(coloured)));
            heads << marker.copy(14, 6, 36, 36);
        }
        for (int i = 0; i < heads.size(); ++i) {
            for (int j = i + 1; j < heads.size(); ++j)
                QVERIFY2(heads.at(i) != heads.at(j),
                         qPrintable(categories.at(i) + QLatin1Char('/') + categories.at(j)));
        }
        // A plain marker: white dot, pin colour around it.
        const QImage red = QImage(QStringLiteral(":/images/marker_red.png")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(red.pixelColor(32, 24), QColor(Qt::white));
        QCOMPARE(red.pixelColor(32, 24 + 14).name(), QStringLiteral("#dc2828"));
    }

    void userIcons()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(IconLibrary::userIcons(folder.path()).isEmpty());
        QVERIFY(IconLibrary::userIcons(folder.filePath(QStringLiteral("missing"))).isEmpty());
        writeImage(folder.path(), QStringLiteral("a.png"), QSize(4, 4));
        writeImage(folder.path(), QStringLiteral("b.jpg"), QSize(4, 4));
        writeImage(folder.path(), QStringLiteral("c.bmp"), QSize(4, 4));
        QDir(folder.path()).mkdir(QStringLiteral("d.png"));

        QStringList names;
        for (MediaEntry *icon : IconLibrary::userIcons(folder.path())) {
            QVERIFY(icon->isDeleteable());
            QVERIFY(QFileInfo(icon->file()).isAbsolute());
            names << icon->name();
            delete icon;
        }
        names.sort();
        QCOMPARE(names, QStringList({"a", "b"}));
    }

    void import_data()
    {
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<QSize>("iconSize");

        QTest::newRow("wide image shrinks") << QSize(512, 256) << QSize(128, 64);
        QTest::newRow("small image grows") << QSize(64, 64) << QSize(128, 128);
        QTest::newRow("tall image") << QSize(30, 300) << QSize(12, 128);
    }

    void import()
    {
        QFETCH(QSize, sourceSize);
        QFETCH(QSize, iconSize);

        QTemporaryDir sources;
        QTemporaryDir icons;
        const QString source = writeImage(sources.path(), QStringLiteral("summit.jpg"), sourceSize);
        QVERIFY(!source.isEmpty());

        IconLibrary::ImportResult result = IconLibrary::importFiles({source}, icons.path(), QThread::currentThread());
        QVERIFY(result.failedFiles.isEmpty());
        QCOMPARE(result.entries.size(), 1);
        std::unique_ptr<MediaEntry> entry(result.entries.first());
        QCOMPARE(entry->file(), icons.filePath(QStringLiteral("summit.png")));
        QVERIFY(entry->isDeleteable());
        QCOMPARE(QImage(entry->file()).size(), iconSize);
    }

    void importKeepsGoodFilesAndNamesBadOnes()
    {
        QTemporaryDir sources;
        QTemporaryDir icons;
        const QString wide = writeImage(sources.path(), QStringLiteral("wide.png"), QSize(512, 256));
        const QString square = writeImage(sources.path(), QStringLiteral("square.png"), QSize(64, 64));
        const QString text = sources.filePath(QStringLiteral("notes.png"));
        QFile notes(text);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("no image at all");
        notes.close();

        QThread worker;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("notes.png is no readable image")));
        IconLibrary::ImportResult result = IconLibrary::importFiles({wide, text, square}, icons.path(), &worker);
        QCOMPARE(result.failedFiles, QStringList{text});
        QCOMPARE(result.entries.size(), 2);
        QCOMPARE(result.entries.at(0)->name(), QStringLiteral("wide"));
        QCOMPARE(result.entries.at(1)->name(), QStringLiteral("square"));
        for (MediaEntry *entry : qAsConst(result.entries))
            QCOMPARE(entry->thread(), &worker);
        qDeleteAll(result.entries);
        QCOMPARE(QDir(icons.path()).entryList(QDir::Files).size(), 2);
    }

    void importTwiceMakesUniqueName()
    {
        QTemporaryDir sources;
        QTemporaryDir icons;
        const QString source = writeImage(sources.path(), QStringLiteral("hut.png"), QSize(32, 32));
        IconLibrary::ImportResult first = IconLibrary::importFiles({source}, icons.path(), nullptr);
        IconLibrary::ImportResult second = IconLibrary::importFiles({source}, icons.path(), nullptr);
        QCOMPARE(first.entries.size(), 1);
        QCOMPARE(second.entries.size(), 1);
        QCOMPARE(first.entries.first()->file(), icons.filePath(QStringLiteral("hut.png")));
        QCOMPARE(second.entries.first()->file(), icons.filePath(QStringLiteral("hut_0.png")));
        QCOMPARE(second.entries.first()->name(), QStringLiteral("hut_0"));
        qDeleteAll(first.entries);
        qDeleteAll(second.entries);
    }

    void importIntoMissingFolderFails()
    {
        QTemporaryDir sources;
        const QString source = writeImage(sources.path(), QStringLiteral("hut.png"), QSize(32, 32));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written")));
        IconLibrary::ImportResult result =
            IconLibrary::importFiles({source}, sources.filePath(QStringLiteral("missing/folder")), nullptr);
        QVERIFY(result.entries.isEmpty());
        QCOMPARE(result.failedFiles, QStringList{source});
    }

    void removeIconFile()
    {
        QTemporaryDir icons;
        const QString icon = writeImage(icons.path(), QStringLiteral("a.png"), QSize(4, 4));
        QVERIFY(IconLibrary::removeIconFile(icon));
        QVERIFY(!QFile::exists(icon));
        // Already gone: no warning, reported as gone.
        QVERIFY(IconLibrary::removeIconFile(icon));

        // A folder of that name cannot be removed as a file.
        QVERIFY(QDir(icons.path()).mkdir(QStringLiteral("b.png")));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Error deleting icon ") + icons.filePath("b.png")));
        QVERIFY(!IconLibrary::removeIconFile(icons.filePath(QStringLiteral("b.png"))));
    }
};

QTEST_MAIN(TestIconLibrary)
#include "tst_iconlibrary.moc"
