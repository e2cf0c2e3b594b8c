#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <memory>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfthemecallback.h"
#include "mapsforge/recordinggraphicfactory.h"
#include "mapsforge/theme/mfxmlutils.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

namespace {

// Hands every colour on with red and blue swapped, and remembers what it was given.
class SwappingThemeCallback : public MFThemeCallback
{
public:
    int getColor(int color) override
    {
        received.append(color);
        const quint32 argb = quint32(color);
        return int((argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16));
    }
    QList<int> received;
};

} // namespace

// The shared attribute readers of render themes with their warnings, the image-source
// resolution and bitmap loading, and the confinement of theme images to the theme's folder.
class TestMFXmlUtils : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // An imported archive: the theme in a sub-folder, images shared by the archive's themes
    // beside it, a file outside both and a link from the theme folder to it.
    QString m_archive;
    QString m_theme;
    QString m_outside;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_archive = QFileInfo(m_dir.path()).canonicalFilePath() + QStringLiteral("/styles/archive");
        m_theme = m_archive + QStringLiteral("/theme");
        m_outside = m_dir.path() + QStringLiteral("/outside.png");
        QVERIFY(writeTestFile(m_theme + QStringLiteral("/symbols/a.png"), solidPng(Qt::red, 16)));
        QVERIFY(writeTestFile(m_theme + QStringLiteral("/sub/deep/b.png"), solidPng(Qt::green, 8)));
        QVERIFY(writeTestFile(m_theme + QStringLiteral("/symbols/big.SVG"), solidSvg(Qt::blue, 40, 10)));
        QVERIFY(writeTestFile(m_theme + QStringLiteral("/symbols/c.svg"), solidSvg(Qt::blue, 40, 10)));
        QVERIFY(writeTestFile(m_archive + QStringLiteral("/shared/x.svg"), solidSvg(Qt::blue, 20, 20)));
        QVERIFY(writeTestFile(m_outside, solidPng(Qt::blue, 16)));
        QVERIFY(QFile::link(m_outside, m_theme + QStringLiteral("/link.png")));
    }

    void parseBoolean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("TRUE") << "TRUE" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("null") << QString() << false;
    }
    void parseBoolean()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(MFXmlUtils::parseBoolean(text), expected);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("byte 17") << "byte"
                                 << "17" << 17.0 << QStringList();
        QTest::newRow("byte 300 keeps the low 8 bits") << "byte"
                                                       << "300" << 44.0 << QStringList();
        QTest::newRow("byte -1") << "byte"
                                 << "-1" << 0.0 << QStringList();
        QTest::newRow("byte letters") << "byte"
                                      << "abc" << 0.0 << QStringList();
        QTest::newRow("float 2.5") << "float"
                                   << "2.5" << 2.5 << QStringList();
        QTest::newRow("float -2.5") << "float"
                                    << "-2.5" << -2.5
                                    << QStringList{"Attribute 'stroke-width' must not be negative: -2.5"};
        QTest::newRow("float letters") << "float"
                                       << "wide" << 0.0 << QStringList();
        QTest::newRow("integer 12") << "integer"
                                    << "12" << 12.0 << QStringList();
        QTest::newRow("integer -3") << "integer"
                                    << "-3" << -3.0 << QStringList{"Attribute 'stroke-width' must not be negative: -3"};
        QTest::newRow("integer 1.5") << "integer"
                                     << "1.5" << 0.0 << QStringList();
    }
    void numbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QStringList, warnings);
        const QString name = QStringLiteral("stroke-width");
        WarningRecorder recorder;
        double value = 0;
        if (kind == QLatin1String("byte"))
            value = MFXmlUtils::parseNonNegativeByte(name, text);
        else if (kind == QLatin1String("float"))
            value = double(MFXmlUtils::parseNonNegativeFloat(name, text));
        else
            value = MFXmlUtils::parseNonNegativeInteger(name, text);
        QCOMPARE(value, expected);
        QCOMPARE(recorder.warnings(), warnings);
    }

    void attributeMessages()
    {
        WarningRecorder recorder;
        const QString value = QStringLiteral("name");
        const QString empty = QStringLiteral("");
        QVERIFY(MFXmlUtils::checkMandatoryAttribute(QStringLiteral("caption"), QStringLiteral("k"), &value));
        QVERIFY(MFXmlUtils::checkMandatoryAttribute(QStringLiteral("caption"), QStringLiteral("k"), &empty));
        QVERIFY(recorder.warnings().isEmpty());
        QVERIFY(!MFXmlUtils::checkMandatoryAttribute(QStringLiteral("caption"), QStringLiteral("k"), nullptr));
        MFXmlUtils::logUnknownAttribute(QStringLiteral("line"), QStringLiteral("stroke-colour"), QStringLiteral("#f00"),
                                        2);
        QCOMPARE(recorder.take(), QStringList({"missing attribute 'k' for element: caption",
                                               "unknown attribute (2) in element 'line': stroke-colour=#f00"}));
        QVERIFY(!MFXmlUtils::checkForNegativeValue(QStringLiteral("dy"), -0.5f));
        QVERIFY(MFXmlUtils::checkForNegativeValue(QStringLiteral("dy"), 0.0f));
        QVERIFY(MFXmlUtils::checkForNegativeValue(QStringLiteral("dy"), qQNaN()));
        QCOMPARE(recorder.take(), QStringList({"Attribute 'dy' must not be negative: -0.5"}));
    }

    void stringAttribute()
    {
        QXmlStreamReader reader(QStringLiteral("<layer xmlns:a=\"urn:a\" a:id=\"first\" id=\"second\" visible=\"\"/>"));
        while (!reader.isStartElement() && !reader.atEnd())
            reader.readNext();
        const QXmlStreamAttributes attributes = reader.attributes();
        QCOMPARE(MFXmlUtils::getStringAttribute(attributes, u"id"), QStringLiteral("first"));
        QVERIFY(!MFXmlUtils::getStringAttribute(attributes, u"visible").isNull());
        QVERIFY(MFXmlUtils::getStringAttribute(attributes, u"visible").isEmpty());
        QVERIFY(MFXmlUtils::getStringAttribute(attributes, u"enabled").isNull());
    }

    void getColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("alpha, red, green, blue") << "#80FF0000" << 0x80FF0000u;
        QTest::newRow("red, green, blue") << "#00FF7f" << 0xFF00FF7Fu;
        QTest::newRow("three digits") << "#F00" << 0xFFFF0000u;
        QTest::newRow("SVG name") << "steelblue" << 0xFF4682B4u;
        QTest::newRow("transparent") << "transparent" << 0x00000000u;
        QTest::newRow("no colour") << "reddish" << 0xFF000000u;
        QTest::newRow("empty") << "" << 0xFF000000u;
    }
    void getColor()
    {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        QMFGraphicFactory factory;
        QCOMPARE(quint32(MFXmlUtils::getColor(factory, text, nullptr)), expected);

        SwappingThemeCallback callback;
        const quint32 swapped = (expected & 0xFF00FF00u) | ((expected >> 16) & 0xFFu) | ((expected & 0xFFu) << 16);
        QCOMPARE(quint32(MFXmlUtils::getColor(factory, text, &callback)), swapped);
        QCOMPARE(callback.received, QList<int>{int(expected)});
    }

    void names_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("absoluteName");
        QTest::addColumn<QString>("resolvedName");
        QTest::newRow("relative") << "/themes/dark"
                                  << "x.png"
                                  << "/themes/darkx.png"
                                  << "/themes/dark/x.png";
        QTest::newRow("absolute") << "/themes/dark"
                                  << "/symbols/x.png"
                                  << "/symbols/x.png"
                                  << "/symbols/x.png";
        QTest::newRow("prefix with separator") << "/themes/"
                                               << "x.png"
                                               << "/themes/x.png"
                                               << "/themes//x.png";
        QTest::newRow("resource prefix") << ":/osmarender"
                                         << "x.png"
                                         << ":/osmarenderx.png"
                                         << ":/osmarender/x.png";
    }
    void names()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, name);
        QFETCH(QString, absoluteName);
        QFETCH(QString, resolvedName);
        QCOMPARE(MFXmlUtils::getAbsoluteName(prefix, name), absoluteName);
        QCOMPARE(MFXmlUtils::resolveFileName(prefix, name), resolvedName);
    }

    void createInputStream_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("archiveRoot");
        QTest::addColumn<QString>("openedPath");
        QTest::addColumn<QStringList>("warnings");
        const QString t = m_theme;
        const QString a = t + QStringLiteral("/symbols/a.png");
        QTest::newRow("jar: long prefix")
            << "jar:/org/mapsforge/android/maps/rendertheme" + a << false << a << QStringList();
        QTest::newRow("jar: short prefix") << "jar:" + a << false << a << QStringList();
        QTest::newRow("jar: name joined to the prefix")
            << "jar:x.png" << false << QString() << QStringList{"resource not found or opening error: " + t + "/x.png"};
        QTest::newRow("jar: relative") << "jar:symbols/a.png" << false << a << QStringList();
        QTest::newRow("jar: outside") << "jar:" + m_outside << false << QString()
                                      << QStringList{"resource not found or opening error: " + m_outside};
        QTest::newRow("file: absolute inside") << "file:" + a << false << a << QStringList();
        QTest::newRow("file: absolute missing, found in the theme folder")
            << "file:/symbols/a.png" << false << a << QStringList();
        QTest::newRow("file: relative") << "file:symbols/a.png" << false << a << QStringList();
        QTest::newRow("file: missing") << "file:none.png" << false << QString()
                                       << QStringList{"file does not exist: " + t + "/none.png"};
        QTest::newRow("file: absolute outside")
            << "file:" + m_outside << false << QString() << QStringList{"file does not exist: " + m_outside};
        QTest::newRow("file: climbing out") << "file:../../../outside.png" << false << QString()
                                            << QStringList{"file does not exist: " + t + "/../../../outside.png"};
        QTest::newRow("resource") << ":/vdtest/theme/symbol.svg" << false << ":/vdtest/theme/symbol.svg"
                                  << QStringList();
        QTest::newRow("resource missing") << ":/vdtest/theme/none.png" << false << QString()
                                          << QStringList{"file does not exist: :/vdtest/theme/none.png"};
        QTest::newRow("plain") << "symbols/a.png" << false << t + "/symbols/a.png" << QStringList();
        QTest::newRow("plain nested sub-folder") << "sub/deep/b.png" << false << t + "/sub/deep/b.png" << QStringList();
        QTest::newRow("plain with a leading separator")
            << "/symbols/a.png" << false << t + "//symbols/a.png" << QStringList();
        QTest::newRow("plain missing") << "none.png" << false << QString()
                                       << QStringList{"cannot open file: " + t + "/none.png"};
        QTest::newRow("plain naming a folder")
            << "symbols" << false << QString() << QStringList{"cannot open file: " + t + "/symbols"};
        QTest::newRow("plain climbing out") << "../../../outside.png" << false << QString()
                                            << QStringList{"cannot open file: " + t + "/../../../outside.png"};
        QTest::newRow("symbolic link out of the folder")
            << "link.png" << false << QString() << QStringList{"cannot open file: " + t + "/link.png"};
        QTest::newRow("archive's shared folder without the archive as root")
            << "../shared/x.svg" << false << QString() << QStringList{"cannot open file: " + t + "/../shared/x.svg"};
        QTest::newRow("archive's shared folder with the archive as root")
            << "../shared/x.svg" << true << t + "/../shared/x.svg" << QStringList();
        QTest::newRow("file: in the archive's shared folder with the archive as root")
            << "file:../shared/x.svg" << true << t + "/../shared/x.svg" << QStringList();
        QTest::newRow("climbing out of the archive with the archive as root")
            << "../../../outside.png" << true << QString()
            << QStringList{"cannot open file: " + t + "/../../../outside.png"};
    }
    void createInputStream()
    {
        QFETCH(QString, src);
        QFETCH(bool, archiveRoot);
        QFETCH(QString, openedPath);
        QFETCH(QStringList, warnings);
        WarningRecorder recorder;
        std::unique_ptr<QIODevice> device(
            MFXmlUtils::createInputStream(m_theme, src, archiveRoot ? m_archive : QString()));
        QCOMPARE(recorder.warnings(), warnings);
        if (openedPath.isEmpty()) {
            QVERIFY(!device);
            return;
        }
        QVERIFY(device);
        QVERIFY(device->isOpen());
        QVERIFY(!(device->openMode() & QIODevice::WriteOnly));
        auto *file = qobject_cast<QFile *>(device.get());
        QVERIFY(file);
        QCOMPARE(file->fileName(), openedPath);
        QVERIFY(!device->readAll().isEmpty());
    }

    void createBitmapFailures()
    {
        RecordingGraphicFactory factory;
        MFDisplayModel displayModel;
        WarningRecorder recorder;

        QVERIFY(MFXmlUtils::createBitmap(factory, displayModel, m_theme, QString(), 0, 0, 100).isNull());
        QCOMPARE(factory.findCalls, 0);
        QVERIFY(recorder.take().isEmpty());

        QVERIFY(
            MFXmlUtils::createBitmap(factory, displayModel, m_theme, QStringLiteral("none.png"), 0, 0, 100).isNull());
        QCOMPARE(recorder.take(), QStringList({"cannot open file: " + m_theme + "/none.png",
                                               "Error reading: " + m_theme + ", none.png"}));

        QVERIFY(
            MFXmlUtils::createBitmap(factory, displayModel, m_theme, QStringLiteral("../../../outside.png"), 0, 0, 100)
                .isNull());
        const QStringList warnings = recorder.take();
        QCOMPARE(warnings.last(), "Error reading: " + m_theme + ", ../../../outside.png");
        QVERIFY(factory.calls.isEmpty());
    }

    void createBitmapSizesAndHashes()
    {
        RecordingGraphicFactory factory;
        MFDisplayModel displayModel;
        displayModel.setUserScaleFactor(2.0f);
        WarningRecorder recorder;

        // One raster image at two sizes shares one hash; the file is found by the factory
        // and handed over open.
        const QString png = QStringLiteral("symbols/a.png");
        const QSharedPointer<MFBitmap> small = MFXmlUtils::createBitmap(factory, displayModel, m_theme, png, 8, 8, 100);
        const QSharedPointer<MFBitmap> large = MFXmlUtils::createBitmap(factory, displayModel, m_theme, png, 0, 0, 50);
        QVERIFY(small && large);
        QCOMPARE(small->getWidth(), 8);
        QCOMPARE(large->getWidth(), 16);
        QCOMPARE(factory.calls.size(), 2);
        const int pngHash = int(qHash(m_theme + png, 0));
        for (const RecordingGraphicFactory::Call &call : qAsConst(factory.calls)) {
            QCOMPARE(call.kind, QStringLiteral("raster"));
            QCOMPARE(call.fileName, m_theme + QDir::separator() + png);
            QVERIFY(call.open);
            QCOMPARE(call.scaleFactor, 2.0f);
            QCOMPARE(call.hash, pngHash);
        }
        QCOMPARE(factory.calls.at(1).percent, 50);
        factory.calls.clear();

        // One SVG at two sizes gets two hashes of its name and size.
        const QString svg = QStringLiteral("symbols/c.svg");
        const QSharedPointer<MFBitmap> svg1 = MFXmlUtils::createBitmap(factory, displayModel, m_theme, svg, 24, 0, 100);
        const QSharedPointer<MFBitmap> svg2 =
            MFXmlUtils::createBitmap(factory, displayModel, m_theme, svg, 48, 12, 100);
        QVERIFY(svg1 && !svg1->isNull() && svg2 && !svg2->isNull());
        QCOMPARE(QSize(svg1->getWidth(), svg1->getHeight()), QSize(24, 6));
        QCOMPARE(QSize(svg2->getWidth(), svg2->getHeight()), QSize(48, 12));
        QCOMPARE(factory.calls.size(), 2);
        QCOMPARE(factory.calls.at(0).kind, QStringLiteral("svg"));
        QCOMPARE(factory.calls.at(0).hash, int(qHash(m_theme + svg + QStringLiteral("240100"), 0)));
        QCOMPARE(factory.calls.at(1).hash, int(qHash(m_theme + svg + QStringLiteral("4812100"), 0)));
        QVERIFY(factory.calls.at(0).hash != factory.calls.at(1).hash);
        factory.calls.clear();

        // ".SVG" in capitals is an SVG too.
        const QSharedPointer<MFBitmap> capitals =
            MFXmlUtils::createBitmap(factory, displayModel, m_theme, QStringLiteral("symbols/big.SVG"), 0, 0, 100);
        QVERIFY(capitals && !capitals->isNull());
        QCOMPARE(QSize(capitals->getWidth(), capitals->getHeight()), QSize(80, 20));
        QCOMPARE(factory.calls.size(), 1);
        QCOMPARE(factory.calls.at(0).kind, QStringLiteral("svg"));
        QVERIFY(recorder.warnings().isEmpty());
    }

    void createBitmapInsideTheArchive()
    {
        const QString shared = QStringLiteral("../shared/x.svg");
        MFDisplayModel displayModel;
        {
            RecordingGraphicFactory factory;
            WarningRecorder recorder;
            QVERIFY(MFXmlUtils::createBitmap(factory, displayModel, m_theme, shared, 0, 0, 100).isNull());
            QCOMPARE(recorder.warnings().last(), "Error reading: " + m_theme + ", " + shared);
        }
        for (const QString &src : {shared, QStringLiteral("file:") + shared}) {
            RecordingGraphicFactory factory;
            factory.setResourceRoot(m_archive);
            WarningRecorder recorder;
            const QSharedPointer<MFBitmap> bitmap =
                MFXmlUtils::createBitmap(factory, displayModel, m_theme, src, 0, 0, 100);
            QVERIFY2(bitmap && !bitmap->isNull(), qPrintable(src));
            QVERIFY(recorder.warnings().isEmpty());
        }
        {
            RecordingGraphicFactory factory;
            WarningRecorder recorder;
            const QSharedPointer<MFBitmap> bitmap = MFXmlUtils::createBitmap(
                factory, displayModel, QStringLiteral(":/vdtest/theme"), QStringLiteral("symbol.svg"), 0, 0, 100);
            QVERIFY(bitmap && !bitmap->isNull());
            QCOMPARE(QSize(bitmap->getWidth(), bitmap->getHeight()), QSize(40, 10));
            QVERIFY(recorder.warnings().isEmpty());
        }
    }
};

QTEST_MAIN(TestMFXmlUtils)
#include "tst_mfxmlutils.moc"
