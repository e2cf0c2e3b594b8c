#include <QTemporaryDir>
#include <QTest>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/recordinggraphicfactory.h"
#include "mapsforge/theme/mfattributevalues.h"
#include "mapsforge/theme/mfrenderinstruction.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

namespace {

// The smallest instruction: draws nothing, and lets the test set the symbol size and load
// a bitmap.
class ProbeInstruction : public MFRenderInstruction
{
public:
    using MFRenderInstruction::MFRenderInstruction;

    void destroy() override {}
    void renderNode(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                    const MFRecordPointer<MFPointOfInterest> &) override
    {
    }
    void renderWay(MFRenderCallback &, const QSharedPointer<MFRenderContext> &,
                   const QSharedPointer<MFPolylineContainer> &) override
    {
    }
    void scaleStrokeWidth(float, int) override {}
    void scaleTextSize(float, int) override {}

    QSharedPointer<MFBitmap> bitmap(const QString &prefix, const QString &src, float width, float height, int percent)
    {
        m_width = width;
        m_height = height;
        m_percent = percent;
        return createBitmap(prefix, src);
    }
    float width() const { return m_width; }
    float height() const { return m_height; }
    int percent() const { return m_percent; }
};

} // namespace

// The render-instruction base: its defaults and bitmap loading, the attribute names of the
// theme elements and the value words of their attributes.
class TestMFRenderInstruction : public QObject
{
    Q_OBJECT

private slots:
    void valueWords_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("display never") << "display"
                                       << "never" << 0;
        QTest::newRow("display always") << "display"
                                        << "always" << 1;
        QTest::newRow("display ifspace") << "display"
                                         << "ifspace" << 2;
        QTest::newRow("display other") << "display"
                                       << "Never" << 3;
        QTest::newRow("display empty") << "display"
                                       << "" << 3;
        QTest::newRow("cap butt") << "cap"
                                  << "butt" << 0;
        QTest::newRow("cap round") << "cap"
                                   << "round" << 1;
        QTest::newRow("cap square") << "cap"
                                    << "square" << 2;
        QTest::newRow("cap Round") << "cap"
                                   << "Round" << 3;
        QTest::newRow("join bevel") << "join"
                                    << "bevel" << 0;
        QTest::newRow("join miter") << "join"
                                    << "miter" << 1;
        QTest::newRow("join round") << "join"
                                    << "round" << 2;
        QTest::newRow("join mitre") << "join"
                                    << "mitre" << 3;
        QTest::newRow("font style bold") << "fontStyle"
                                         << "bold" << 0;
        QTest::newRow("font style bold_italic") << "fontStyle"
                                                << "bold_italic" << 1;
        QTest::newRow("font style italic") << "fontStyle"
                                           << "italic" << 2;
        QTest::newRow("font style normal") << "fontStyle"
                                           << "normal" << 3;
        QTest::newRow("font style other") << "fontStyle"
                                          << "bold-italic" << 4;
        QTest::newRow("font family default") << "fontFamily"
                                             << "default" << 0;
        QTest::newRow("font family monospace") << "fontFamily"
                                               << "monospace" << 1;
        QTest::newRow("font family sans_serif") << "fontFamily"
                                                << "sans_serif" << 2;
        QTest::newRow("font family serif") << "fontFamily"
                                           << "serif" << 3;
        QTest::newRow("font family other") << "fontFamily"
                                           << "sans-serif" << 4;
        QTest::newRow("position auto") << "position"
                                       << "auto" << 2;
        QTest::newRow("position center") << "position"
                                         << "center" << 1;
        QTest::newRow("position below") << "position"
                                        << "below" << 2;
        QTest::newRow("position below_left") << "position"
                                             << "below_left" << 3;
        QTest::newRow("position below_right") << "position"
                                              << "below_right" << 4;
        QTest::newRow("position above") << "position"
                                        << "above" << 5;
        QTest::newRow("position above_left") << "position"
                                             << "above_left" << 6;
        QTest::newRow("position above_right") << "position"
                                              << "above_right" << 7;
        QTest::newRow("position left") << "position"
                                       << "left" << 8;
        QTest::newRow("position right") << "position"
                                        << "right" << 9;
        QTest::newRow("position other") << "position"
                                        << "centre" << 10;
        QTest::newRow("position empty") << "position"
                                        << "" << 10;
        QTest::newRow("scale all") << "scale"
                                   << "all" << 0;
        QTest::newRow("scale none") << "scale"
                                    << "none" << 1;
        QTest::newRow("scale stroke") << "scale"
                                      << "stroke" << 2;
        QTest::newRow("scale other") << "scale"
                                     << "All" << 2;
        QTest::newRow("scale empty") << "scale"
                                     << "" << 2;
    }
    void valueWords()
    {
        QFETCH(QString, reader);
        QFETCH(QString, text);
        QFETCH(int, value);
        WarningRecorder recorder;
        int result = -1;
        if (reader == QLatin1String("display"))
            result = int(displayFromString(text));
        else if (reader == QLatin1String("cap"))
            result = int(capFromString(text));
        else if (reader == QLatin1String("join"))
            result = int(joinFromString(text));
        else if (reader == QLatin1String("fontStyle"))
            result = int(fontStyleFromString(text));
        else if (reader == QLatin1String("fontFamily"))
            result = int(fontFamilyFromString(text));
        else if (reader == QLatin1String("position"))
            result = positionFromString(text);
        else
            result = int(MFRenderInstruction::scaleFromValue(text));
        QCOMPARE(result, value);
        QVERIFY(recorder.warnings().isEmpty());
    }

    void attributeNames()
    {
        using I = MFRenderInstruction;
        const QList<QLatin1String> names{I::ALIGN_CENTER,
                                         I::ALL,
                                         I::CAT,
                                         I::DISPLAY,
                                         I::DY,
                                         I::FILL,
                                         I::FONT_FAMILY,
                                         I::FONT_SIZE,
                                         I::FONT_STYLE,
                                         I::ID,
                                         I::K,
                                         I::NONE,
                                         I::POSITION,
                                         I::PRIORITY,
                                         I::R,
                                         I::RADIUS,
                                         I::REPEAT,
                                         I::REPEAT_GAP,
                                         I::REPEAT_START,
                                         I::ROTATE,
                                         I::SCALE,
                                         I::SCALE_RADIUS,
                                         I::SRC,
                                         I::STROKE,
                                         I::STROKE_DASHARRAY,
                                         I::STROKE_LINECAP,
                                         I::STROKE_LINEJOIN,
                                         I::STROKE_WIDTH,
                                         I::SYMBOL_HEIGHT,
                                         I::SYMBOL_ID,
                                         I::SYMBOL_PERCENT,
                                         I::SYMBOL_SCALING,
                                         I::SYMBOL_WIDTH};
        const QStringList texts{"align-center",
                                "all",
                                "cat",
                                "display",
                                "dy",
                                "fill",
                                "font-family",
                                "font-size",
                                "font-style",
                                "id",
                                "k",
                                "none",
                                "position",
                                "priority",
                                "r",
                                "radius",
                                "repeat",
                                "repeat-gap",
                                "repeat-start",
                                "rotate",
                                "scale",
                                "scale-radius",
                                "src",
                                "stroke",
                                "stroke-dasharray",
                                "stroke-linecap",
                                "stroke-linejoin",
                                "stroke-width",
                                "symbol-height",
                                "symbol-id",
                                "symbol-percent",
                                "symbol-scaling",
                                "symbol-width"};
        QCOMPARE(names.size(), 33);
        QStringList actual;
        for (const QLatin1String &name : names)
            actual.append(name);
        QCOMPARE(actual, texts);
    }

    void defaults()
    {
        const QSharedPointer<MFGraphicFactory> factory(new RecordingGraphicFactory);
        const QSharedPointer<MFDisplayModel> displayModel(new MFDisplayModel);
        ProbeInstruction instruction(factory, displayModel);
        QVERIFY(instruction.getCategory().isEmpty());
        QCOMPARE(instruction.width(), 0.0f);
        QCOMPARE(instruction.height(), 0.0f);
        QCOMPARE(instruction.percent(), 100);
    }

    void createBitmap()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeTestFile(dir.path() + QStringLiteral("/a.png"), solidPng(Qt::red, 16)));

        auto *recording = new RecordingGraphicFactory;
        const QSharedPointer<MFGraphicFactory> factory(recording);
        const QSharedPointer<MFDisplayModel> displayModel(new MFDisplayModel);
        ProbeInstruction instruction(factory, displayModel);
        WarningRecorder recorder;

        QVERIFY(instruction.bitmap(dir.path(), QString(), 10, 10, 100).isNull());
        QVERIFY(instruction.bitmap(dir.path(), QStringLiteral(""), 10, 10, 100).isNull());
        QCOMPARE(recording->findCalls, 0);
        QVERIFY(recording->calls.isEmpty());
        QVERIFY(recorder.warnings().isEmpty());

        const QSharedPointer<MFBitmap> bitmap =
            instruction.bitmap(dir.path(), QStringLiteral("a.png"), 24.9f, 12.5f, 80);
        QVERIFY(bitmap && !bitmap->isNull());
        QCOMPARE(recording->calls.size(), 1);
        QCOMPARE(recording->calls.at(0).width, 24);
        QCOMPARE(recording->calls.at(0).height, 12);
        QCOMPARE(recording->calls.at(0).percent, 80);

        QVERIFY(instruction.bitmap(dir.path(), QStringLiteral("none.png"), 0, 0, 100).isNull());
        QCOMPARE(recorder.warnings().last(), "Error reading: " + dir.path() + ", none.png");
    }
};

QTEST_MAIN(TestMFRenderInstruction)
#include "tst_mfrenderinstruction.moc"
