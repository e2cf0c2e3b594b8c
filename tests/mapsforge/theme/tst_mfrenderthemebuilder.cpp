#include <QTest>
#include <QXmlStreamReader>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfthemecallback.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemebuilder.h"

namespace {

const QString NAMESPACES = QStringLiteral("xmlns=\"http://mapsforge.org/renderTheme\" "
                                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ");

// Turns every colour it is handed into opaque blue.
class BlueThemeCallback : public MFThemeCallback
{
public:
    int getColor(int) override { return int(0xFF0000FFu); }
};

// The theme of a root element with the attributes, and the warnings its reading gave.
QSharedPointer<MFRenderTheme> themeOf(const QString &attributes, QStringList *warnings,
                                      MFThemeCallback *themeCallback = nullptr)
{
    const QString document = QStringLiteral("<rendertheme %1/>").arg(attributes);
    QXmlStreamReader reader(document);
    if (!reader.readNextStartElement())
        qFatal("test theme: %s", qPrintable(reader.errorString()));
    const auto displayModel = QSharedPointer<MFDisplayModel>::create();
    displayModel->setThemeCallback(themeCallback);
    MapsforgeWarnings recorder;
    const MFRenderThemeBuilder builder(QSharedPointer<QMFGraphicFactory>::create(), displayModel,
                                       reader.name().toString(), reader);
    *warnings = recorder.take();
    return builder.build();
}

} // namespace

// The root element "rendertheme": the settings it gives a theme and the warnings it reads
// with.
class TestMFRenderThemeBuilder : public QObject
{
    Q_OBJECT

private slots:
    void rootAttributes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<float>("baseStrokeWidth");
        QTest::addColumn<float>("baseTextSize");
        QTest::addColumn<quint32>("mapBackground");
        QTest::addColumn<bool>("hasOutside");
        QTest::addColumn<quint32>("mapBackgroundOutside");
        QTest::addColumn<QStringList>("warnings");

        const quint32 white = 0xFFFFFFFFu;
        QTest::newRow("only the version")
            << NAMESPACES + "version=\"5\"" << 1.0f << 1.0f << white << false << 0u << QStringList();
        QTest::newRow("version 6") << "version=\"6\"" << 1.0f << 1.0f << white << false << 0u << QStringList();
        QTest::newRow("version 7") << "version=\"7\"" << 1.0f << 1.0f << white << false << 0u
                                   << QStringList{"unsupported newer render theme version: 7"};
        QTest::newRow("no version") << "map-background=\"#102030\"" << 1.0f << 1.0f << 0xFF102030u << false << 0u
                                    << QStringList{"missing attribute 'version' for element: rendertheme"};
        QTest::newRow("every setting")
            << "version=\"5\" map-background=\"#80102030\" map-background-outside=\"#405060\" "
               "base-stroke-width=\"1.5\" base-text-size=\"0.75\""
            << 1.5f << 0.75f << 0x80102030u << true << 0xFF405060u << QStringList();
        QTest::newRow("unreadable outside colour") << "version=\"5\" map-background-outside=\"no colour\"" << 1.0f
                                                   << 1.0f << white << true << 0xFF000000u << QStringList();
        QTest::newRow("schema location") << NAMESPACES + "xsi:schemaLocation=\"a b\" version=\"5\"" << 1.0f << 1.0f
                                         << white << false << 0u << QStringList();
        QTest::newRow("schema location without prefix")
            << "version=\"5\" schemaLocation=\"a b\"" << 1.0f << 1.0f << white << false << 0u
            << QStringList{"unknown attribute (1) in element 'rendertheme': schemaLocation=a b"};
        QTest::newRow("negative base width")
            << "version=\"5\" base-stroke-width=\"-2\"" << -2.0f << 1.0f << white << false << 0u
            << QStringList{"Attribute 'base-stroke-width' must not be negative: -2"};
        QTest::newRow("unreadable base size")
            << "version=\"5\" base-text-size=\"large\"" << 1.0f << 0.0f << white << false << 0u << QStringList();
    }
    void rootAttributes()
    {
        QFETCH(QString, attributes);
        QFETCH(float, baseStrokeWidth);
        QFETCH(float, baseTextSize);
        QFETCH(quint32, mapBackground);
        QFETCH(bool, hasOutside);
        QFETCH(quint32, mapBackgroundOutside);
        QFETCH(QStringList, warnings);

        QStringList given;
        const auto theme = themeOf(attributes, &given);
        QVERIFY(theme);
        QCOMPARE(given, warnings);
        QCOMPARE(theme->getBaseStrokeWidth(), baseStrokeWidth);
        QCOMPARE(theme->getBaseTextSize(), baseTextSize);
        QCOMPARE(quint32(theme->getMapBackground()), mapBackground);
        QCOMPARE(theme->hasMapBackgroundOutside(), hasOutside);
        QCOMPARE(quint32(theme->getMapBackgroundOutside()), mapBackgroundOutside);
        QCOMPARE(theme->getLevels(), 0);
        QVERIFY(theme->getRules().isEmpty());
    }

    void versionsAreReadAsNumbers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("not a number") << "new" << QStringList();
        QTest::newRow("negative") << "-1" << QStringList{"Attribute 'version' must not be negative: -1"};
        QTest::newRow("large") << "12" << QStringList{"unsupported newer render theme version: 12"};
    }
    void versionsAreReadAsNumbers()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, warnings);
        QStringList given;
        QVERIFY(themeOf(QStringLiteral("version=\"%1\"").arg(version), &given));
        QCOMPARE(given, warnings);
    }

    void coloursPassTheThemeCallback()
    {
        BlueThemeCallback callback;
        QStringList warnings;
        const auto theme = themeOf("version=\"5\" map-background=\"#102030\" map-background-outside=\"#405060\"",
                                   &warnings, &callback);
        QCOMPARE(quint32(theme->getMapBackground()), 0xFF0000FFu);
        QCOMPARE(quint32(theme->getMapBackgroundOutside()), 0xFF0000FFu);
        QVERIFY(warnings.isEmpty());
    }

    void defaultThemeHasTheDefaultSettings()
    {
        const MFRenderTheme theme;
        QCOMPARE(theme.getBaseStrokeWidth(), 1.0f);
        QCOMPARE(theme.getBaseTextSize(), 1.0f);
        QCOMPARE(quint32(theme.getMapBackground()), 0xFFFFFFFFu);
        QVERIFY(!theme.hasMapBackgroundOutside());
        QCOMPARE(theme.getLevels(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMFRenderThemeBuilder)
#include "tst_mfrenderthemebuilder.moc"
