#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mfcaption.h"
#include "mapsforge/theme/mfsymbol.h"
#include "mapsforge/theme/mftextkey.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

Q_DECLARE_METATYPE(MFAlign)
Q_DECLARE_METATYPE(MFPosition)

using Symbols = QHash<QString, QSharedPointer<MFSymbol>>;

// The caption instruction: its text, paints and priority, its place beside a symbol of the
// theme, its offset per zoom level, and the keys it shares with other captions.
class TestMFCaption : public InstructionTestCase
{
    Q_OBJECT

private:
    const QVector<MFTag> m_tags{MFTag(QStringLiteral("natural"), QStringLiteral("peak")),
                                MFTag(QStringLiteral("name"), QStringLiteral("Hochkalter"))};

    QSharedPointer<MFSymbol> symbol(const QString &xml) { return build<MFSymbol>(xml, m_dir.path()); }
    QSharedPointer<MFCaption> caption(const QString &xml, const Symbols &symbols = Symbols())
    {
        return build<MFCaption>(xml, symbols);
    }

    // The themes' symbol register with the 20 x 20 symbol "peak".
    Symbols peakSymbol()
    {
        return Symbols{{QStringLiteral("peak"), symbol(QStringLiteral("<symbol id=\"peak\" src=\"peak.png\"/>"))}};
    }

    RenderCall renderOnce(MFCaption &instruction, int zoomLevel = 14)
    {
        return renderPoiOnce(instruction, zoomLevel, m_tags);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTestFile(m_dir.filePath("peak.png"), solidPng(Qt::darkGray, 20)));
    }
    void init() { reset(); }

    void textPaintsAndPriority()
    {
        m_displayModel->setUserScaleFactor(1.5f);
        WarningRecorder warnings;
        const auto instruction = caption(QStringLiteral(
            "<caption k=\"name\" font-size=\"10\" font-family=\"serif\" font-style=\"bold\" fill=\"#ff0000\" "
            "stroke=\"#ffffff\" stroke-width=\"2\" priority=\"-7\" display=\"always\" cat=\"peaks\"/>"));
        QVERIFY(warnings.warnings().isEmpty());
        QCOMPARE(instruction->getCategory(), QStringLiteral("peaks"));
        const int paintsBefore = m_factory->newPaints + m_factory->copiedPaints;
        instruction->scaleTextSize(2.0f, 14);
        instruction->scaleStrokeWidth(2.25f, 14);
        QCOMPARE(m_factory->copiedPaints, 2);
        const int paintsMade = m_factory->newPaints + m_factory->copiedPaints;
        QCOMPARE(paintsMade, paintsBefore + 2);

        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(m_factory->newPaints + m_factory->copiedPaints, paintsMade);
        QCOMPARE(call.operation, QStringLiteral("renderPointOfInterestCaption"));
        QCOMPARE(call.display, MFDisplay::ALWAYS);
        QCOMPARE(call.priority, -7);
        QCOMPARE(call.text, QStringLiteral("Hochkalter"));
        QCOMPARE(call.horizontalOffset, 0.0f);
        QCOMPARE(call.verticalOffset, 0.0f);
        QCOMPARE(call.position, MFPosition::CENTER);
        QCOMPARE(call.maxTextWidth, m_displayModel->getMaxTextWidth());
        const RecordingPaint &fill = recorded(call.fill);
        QCOMPARE(quint32(fill.color), 0xFFFF0000u);
        QCOMPARE(fill.style, MFStyle::FILL);
        QCOMPARE(fill.textSize, 30.0f);
        QCOMPARE(fill.fontFamily, MFFontFamily::SERIF);
        QCOMPARE(fill.fontStyle, MFFontStyle::BOLD);
        QCOMPARE(fill.textAlign, MFAlign::CENTER);
        const RecordingPaint &stroke = recorded(call.stroke);
        QCOMPARE(quint32(stroke.color), 0xFFFFFFFFu);
        QCOMPARE(stroke.style, MFStyle::STROKE);
        QCOMPARE(stroke.textSize, 30.0f);
        QCOMPARE(stroke.getStrokeWidth(), 3.0f);
        QCOMPARE(stroke.fontFamily, MFFontFamily::SERIF);
        QCOMPARE(stroke.fontStyle, MFFontStyle::BOLD);

        // A zoom level never scaled gets the paints as parsed: no text size set on them, the
        // halo as wide as at every other zoom level.
        const RenderCall unscaled = renderOnce(*instruction, 16);
        QVERIFY(unscaled.fill != call.fill);
        QCOMPARE(recorded(unscaled.fill).textSize, 0.0f);
        QCOMPARE(recorded(unscaled.stroke).textSize, 0.0f);
        QCOMPARE(recorded(unscaled.stroke).getStrokeWidth(), 3.0f);
        QCOMPARE(recorded(unscaled.fill).fontFamily, MFFontFamily::SERIF);
    }

    void defaultPaints()
    {
        const auto instruction = caption(QStringLiteral("<caption k=\"name\"/>"));
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.display, MFDisplay::IFSPACE);
        QCOMPARE(call.priority, 0);
        QCOMPARE(quint32(recorded(call.fill).color), 0xFF000000u);
        QCOMPARE(quint32(recorded(call.stroke).color), 0xFF000000u);
        QCOMPARE(recorded(call.stroke).style, MFStyle::STROKE);
        QCOMPARE(recorded(call.stroke).getStrokeWidth(), 1.0f);
        QCOMPARE(recorded(call.fill).fontFamily, MFFontFamily::DEFAULT);
        QCOMPARE(recorded(call.fill).fontStyle, MFFontStyle::NORMAL);
    }

    void besideTheSymbol_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<MFPosition>("placed");
        QTest::addColumn<MFAlign>("align");
        QTest::addColumn<float>("horizontal");
        QTest::addColumn<float>("vertical");
        QTest::newRow("no position") << QString() << MFPosition::BELOW << MFAlign::CENTER << 0.0f << 15.0f;
        QTest::newRow("auto") << "auto" << MFPosition::BELOW << MFAlign::CENTER << 0.0f << 15.0f;
        QTest::newRow("below") << "below" << MFPosition::BELOW << MFAlign::CENTER << 0.0f << 15.0f;
        QTest::newRow("unknown word") << "under" << MFPosition::BELOW << MFAlign::CENTER << 0.0f << 15.0f;
        QTest::newRow("center") << "center" << MFPosition::CENTER << MFAlign::CENTER << 0.0f << 0.0f;
        QTest::newRow("above") << "above" << MFPosition::ABOVE << MFAlign::CENTER << 0.0f << -15.0f;
        QTest::newRow("left") << "left" << MFPosition::LEFT << MFAlign::RIGHT << -15.0f << 0.0f;
        QTest::newRow("right") << "right" << MFPosition::RIGHT << MFAlign::LEFT << 15.0f << 0.0f;
        QTest::newRow("below_left") << "below_left" << MFPosition::BELOW_LEFT << MFAlign::RIGHT << -15.0f << 15.0f;
        QTest::newRow("above_right") << "above_right" << MFPosition::ABOVE_RIGHT << MFAlign::LEFT << 15.0f << -15.0f;
    }
    void besideTheSymbol()
    {
        QFETCH(QString, position);
        QFETCH(MFPosition, placed);
        QFETCH(MFAlign, align);
        QFETCH(float, horizontal);
        QFETCH(float, vertical);
        const QString positionAttribute =
            position.isNull() ? QString() : QStringLiteral(" position=\"%1\"").arg(position);
        WarningRecorder warnings;
        const auto instruction = caption(
            QStringLiteral("<caption k=\"name\" symbol-id=\"peak\" dy=\"0\"%1/>").arg(positionAttribute), peakSymbol());
        instruction->scaleTextSize(1.0f, 14);
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.position, placed);
        QCOMPARE(call.horizontalOffset, horizontal);
        QCOMPARE(call.verticalOffset, vertical);
        QCOMPARE(recorded(call.fill).textAlign, align);
        QCOMPARE(recorded(call.stroke).textAlign, align);
        QVERIFY(warnings.warnings().isEmpty());
    }

    void symbolOffsetsFollowTheTextScale()
    {
        m_displayModel->setUserScaleFactor(2);
        const auto instruction = caption(
            QStringLiteral("<caption k=\"name\" symbol-id=\"peak\" dy=\"-3\" position=\"above_left\"/>"), peakSymbol());
        instruction->scaleTextSize(1.5f, 14);
        // The image is 40 x 40 at sf 2, the gap 10: 30 from the anchor, plus dy -3 x 2 x 1.5.
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.horizontalOffset, -30.0f);
        QCOMPARE(call.verticalOffset, -39.0f);
        // A zoom level never scaled starts from dy as read.
        QCOMPARE(renderOnce(*instruction, 16).verticalOffset, -36.0f);
    }

    void symbolsThatGiveNoImage_data()
    {
        QTest::addColumn<QString>("symbolId");
        QTest::addColumn<bool>("registered");
        QTest::newRow("symbol that comes later") << "later" << false;
        QTest::newRow("symbol without image") << "broken" << true;
    }
    void symbolsThatGiveNoImage()
    {
        QFETCH(QString, symbolId);
        QFETCH(bool, registered);
        Symbols symbols = peakSymbol();
        if (registered)
            symbols.insert(symbolId, symbol(QStringLiteral("<symbol id=\"%1\" src=\"missing.png\"/>").arg(symbolId)));
        WarningRecorder warnings;
        const auto instruction =
            caption(QStringLiteral("<caption k=\"name\" symbol-id=\"%1\" dy=\"2\"/>").arg(symbolId), symbols);
        QCOMPARE(warnings.take().filter(QStringLiteral("Error reading: ")).size(), registered ? 1 : 0);
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.position, MFPosition::CENTER);
        QCOMPARE(call.horizontalOffset, 0.0f);
        QCOMPARE(call.verticalOffset, 2.0f);
        QCOMPARE(recorded(call.fill).textAlign, MFAlign::CENTER);
    }

    void symbolThatIsNeverDrawnStillPlacesTheCaption()
    {
        const auto never = symbol(QStringLiteral("<symbol id=\"peak\" src=\"peak.png\" display=\"never\"/>"));
        const Symbols symbols{{QStringLiteral("peak"), never}};
        QCOMPARE(m_factory->findCalls, 0);
        const auto instruction = caption(QStringLiteral("<caption k=\"name\" symbol-id=\"peak\"/>"), symbols);
        QCOMPARE(m_factory->findCalls, 1);
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.position, MFPosition::BELOW);
        QCOMPARE(call.verticalOffset, 15.0f);
        // The image loaded for the caption is the symbol's one image.
        QCOMPARE(m_factory->calls.size(), 1);
        QVERIFY(symbols.value(QStringLiteral("peak"))->getBitmap());
        QCOMPARE(m_factory->calls.size(), 1);
    }

    void offsetWithoutSymbolFollowsTheTextScale_data()
    {
        QTest::addColumn<int>("zoomLevel");
        QTest::newRow("zoom 12") << 12;
        QTest::newRow("zoom 15") << 15;
        QTest::newRow("zoom 18") << 18;
    }
    void offsetWithoutSymbolFollowsTheTextScale()
    {
        QFETCH(int, zoomLevel);
        m_displayModel->setUserScaleFactor(1.5f);
        const auto instruction = caption(QStringLiteral("<caption k=\"name\" dy=\"-10\"/>"));
        // Text scale 2 times the base text size 1; the stroke factor leaves captions alone.
        instruction->scaleTextSize(2.0f, zoomLevel);
        instruction->scaleStrokeWidth(5.0f, zoomLevel);
        const RenderCall call = renderOnce(*instruction, zoomLevel);
        QCOMPARE(call.verticalOffset, -30.0f);
        QCOMPARE(call.horizontalOffset, 0.0f);
    }

    void drawsNothing_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("no tag of the key") << "<caption k=\"ref\"/>" << QStringList();
        QTest::newRow("display never") << "<caption k=\"name\" display=\"never\"/>" << QStringList();
        QTest::newRow("no k") << "<caption fill=\"#000000\"/>"
                              << QStringList{QStringLiteral("missing attribute 'k' for element: caption")};
    }
    void drawsNothing()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, warnings);
        WarningRecorder recorder;
        const auto instruction = caption(xml);
        QCOMPARE(recorder.take(), warnings);
        instruction->scaleTextSize(1.0f, 14);
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderNode(m_callback, context, poiWith(m_tags));
        instruction->renderWay(m_callback, context, wayIn(*context, m_tags));
        QVERIFY(m_callback.calls.isEmpty());
        QVERIFY(recorder.warnings().isEmpty());
    }

    void unknownAttributeIsReported()
    {
        WarningRecorder warnings;
        const auto instruction = caption(QStringLiteral("<caption k=\"name\" src=\"x.png\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("unknown attribute (1) in element 'caption': src=x.png")});
        QCOMPARE(renderOnce(*instruction).text, QStringLiteral("Hochkalter"));
    }

    void areaCaption()
    {
        const auto instruction = caption(
            QStringLiteral("<caption k=\"name\" symbol-id=\"peak\" position=\"right\" priority=\"3\"/>"), peakSymbol());
        instruction->scaleTextSize(1.0f, 13);
        const auto context = renderContextAt(13, m_displayModel);
        const auto way = wayIn(*context, m_tags);
        instruction->renderWay(m_callback, context, way);
        QCOMPARE(m_callback.calls.size(), 1);
        const RenderCall &call = m_callback.calls.first();
        QCOMPARE(call.operation, QStringLiteral("renderAreaCaption"));
        QCOMPARE(call.renderContext, context);
        QCOMPARE(call.display, MFDisplay::IFSPACE);
        QCOMPARE(call.priority, 3);
        QCOMPARE(call.text, QStringLiteral("Hochkalter"));
        QCOMPARE(call.horizontalOffset, 15.0f);
        QCOMPARE(call.verticalOffset, 0.0f);
        QCOMPARE(call.position, MFPosition::RIGHT);
        QCOMPARE(call.maxTextWidth, m_displayModel->getMaxTextWidth());
        QCOMPARE(recorded(call.fill).textAlign, MFAlign::LEFT);
        QCOMPARE(call.way, way);
    }

    // Two themes parsed at once on two threads: every caption with "k" "ref" holds the one
    // key object of the process.
    void keysAreSharedAcrossThemesAndThreads()
    {
        const int captionsPerTheme = 50;
        std::vector<QList<QSharedPointer<MFTextKey>>> keys(2);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < 2; ++t) {
            threads.emplace_back(QThread::create([t, &keys] {
                const auto factory = QSharedPointer<PaintRecordingFactory>::create();
                const auto displayModel = QSharedPointer<MFDisplayModel>::create();
                for (int i = 0; i < captionsPerTheme; ++i) {
                    ElementReader reader(QStringLiteral("<caption k=\"ref\" font-size=\"%1\"/>").arg(i));
                    const MFCaption instruction(factory, displayModel, reader.elementName(), reader.get(), Symbols());
                    keys[t].append(instruction.getTextKey());
                }
            }));
        }
        for (const auto &thread : threads)
            thread->start();
        for (const auto &thread : threads)
            QVERIFY(thread->wait(30000));
        const QSharedPointer<MFTextKey> ref = MFTextKey::getInstance(QStringLiteral("ref"));
        QCOMPARE(ref->getKey(), QStringLiteral("ref"));
        for (const auto &themeKeys : keys) {
            QCOMPARE(themeKeys.size(), captionsPerTheme);
            for (const auto &key : themeKeys)
                QCOMPARE(key, ref);
        }
    }
};

QTEST_MAIN(TestMFCaption)
#include "tst_mfcaption.moc"
