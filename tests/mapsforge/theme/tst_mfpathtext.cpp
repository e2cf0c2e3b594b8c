#include <QTest>

#include <algorithm>
#include <cmath>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mfpathtext.h"
#include "mapsforge/theme/mftextkey.h"
#include "support/warningrecorder.h"

// The path-text instruction: its distance from the way per zoom level, its text paints and
// its placement settings along the way.
class TestMFPathText : public InstructionTestCase
{
    Q_OBJECT

private:
    const QVector<MFTag> m_tags{MFTag(QStringLiteral("highway"), QStringLiteral("path")),
                                MFTag(QStringLiteral("name"), QStringLiteral("Wimbachweg"))};

    QSharedPointer<MFPathText> pathText(const QString &xml) { return build<MFPathText>(xml); }
    RenderCall renderOnce(MFPathText &instruction, int zoomLevel)
    {
        return renderWayOnce(instruction, zoomLevel, m_tags);
    }

private slots:
    void init() { reset(); }

    void distanceFromTheWay_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<float>("displayScale");
        QTest::addColumn<float>("baseStrokeWidth");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<float>("dy");
        QTest::newRow("none, zoom 12") << "none" << 1.5f << 1.0f << 12 << 6.0f;
        QTest::newRow("none, zoom 15") << "none" << 1.5f << 1.0f << 15 << 6.0f;
        QTest::newRow("none, zoom 17") << "none" << 1.5f << 2.0f << 17 << 6.0f;
        QTest::newRow("default, zoom 12") << QString() << 1.5f << 1.0f << 12 << 6.0f;
        QTest::newRow("default, zoom 15") << QString() << 1.5f << 1.0f << 15 << 20.25f;
        QTest::newRow("default, zoom 15, base 2") << QString() << 1.0f << 2.0f << 15 << 27.0f;
        QTest::newRow("all, zoom 13") << "all" << 1.0f << 1.0f << 13 << 6.0f;
    }
    void distanceFromTheWay()
    {
        QFETCH(QString, scale);
        QFETCH(float, displayScale);
        QFETCH(float, baseStrokeWidth);
        QFETCH(int, zoomLevel);
        QFETCH(float, dy);
        m_displayModel->setUserScaleFactor(displayScale);
        const QString scaleAttribute = scale.isNull() ? QString() : QStringLiteral(" scale=\"%1\"").arg(scale);
        const auto instruction = pathText(QStringLiteral("<pathText k=\"name\" dy=\"4\"%1/>").arg(scaleAttribute));
        const float factor = float(std::pow(1.5, std::max(0, zoomLevel - 12))) * baseStrokeWidth;
        instruction->scaleStrokeWidth(factor, zoomLevel);
        // The text factor leaves the distance alone.
        instruction->scaleTextSize(3.0f, zoomLevel);
        QCOMPARE(renderOnce(*instruction, zoomLevel).dy, dy);
    }

    void paintsAndPlacement_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<float>("repeatGap");
        QTest::addColumn<float>("repeatStart");
        QTest::addColumn<bool>("rotate");
        // Display scale factor 2.
        QTest::newRow("defaults") << QString() << true << 100.0f << 20.0f << true;
        QTest::newRow("repeat false") << "repeat=\"false\"" << false << 100.0f << 20.0f << true;
        QTest::newRow("repeat no") << "repeat=\"no\"" << false << 100.0f << 20.0f << true;
        QTest::newRow("rotate 0") << "rotate=\"0\"" << true << 100.0f << 20.0f << false;
        QTest::newRow("gap and start") << "repeat-gap=\"30\" repeat-start=\"-2\"" << true << 60.0f << -4.0f << true;
    }
    void paintsAndPlacement()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, repeat);
        QFETCH(float, repeatGap);
        QFETCH(float, repeatStart);
        QFETCH(bool, rotate);
        m_displayModel->setUserScaleFactor(2);
        WarningRecorder warnings;
        const auto instruction =
            pathText(QStringLiteral("<pathText k=\"name\" font-size=\"8\" font-style=\"italic\" fill=\"#0000ff\" "
                                    "stroke=\"#ffffff\" stroke-width=\"1.5\" priority=\"4\" %1/>")
                         .arg(attributes));
        QVERIFY(warnings.warnings().isEmpty());
        instruction->scaleTextSize(1.25f, 14);
        const int paintsMade = m_factory->newPaints + m_factory->copiedPaints;
        const RenderCall call = renderOnce(*instruction, 14);
        QCOMPARE(m_factory->newPaints + m_factory->copiedPaints, paintsMade);
        QCOMPARE(call.operation, QStringLiteral("renderWayText"));
        QCOMPARE(call.display, MFDisplay::IFSPACE);
        QCOMPARE(call.priority, 4);
        QCOMPARE(call.text, QStringLiteral("Wimbachweg"));
        QCOMPARE(call.dy, 0.0f);
        QCOMPARE(call.repeat, repeat);
        QCOMPARE(call.repeatGap, repeatGap);
        QCOMPARE(call.repeatStart, repeatStart);
        QCOMPARE(call.rotate, rotate);
        const RecordingPaint &fill = recorded(call.fill);
        QCOMPARE(quint32(fill.color), 0xFF0000FFu);
        QCOMPARE(fill.style, MFStyle::FILL);
        QCOMPARE(fill.textAlign, MFAlign::CENTER);
        QCOMPARE(fill.textSize, 20.0f);
        QCOMPARE(fill.fontStyle, MFFontStyle::ITALIC);
        const RecordingPaint &stroke = recorded(call.stroke);
        QCOMPARE(quint32(stroke.color), 0xFFFFFFFFu);
        QCOMPARE(stroke.style, MFStyle::STROKE);
        QCOMPARE(stroke.textAlign, MFAlign::CENTER);
        QCOMPARE(stroke.textSize, 20.0f);
        QCOMPARE(stroke.getStrokeWidth(), 3.0f);
        QCOMPARE(stroke.fontStyle, MFFontStyle::ITALIC);
        // The paints as parsed carry no text size.
        const RenderCall unscaled = renderOnce(*instruction, 15);
        QCOMPARE(recorded(unscaled.fill).textSize, 0.0f);
        QCOMPARE(recorded(unscaled.stroke).textSize, 0.0f);
    }

    void missingKey()
    {
        WarningRecorder warnings;
        const auto instruction = pathText(QStringLiteral("<pathText font-size=\"10\" dy=\"2\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("missing attribute 'k' for element: pathText")});
        QVERIFY(!instruction->getTextKey());
        instruction->scaleStrokeWidth(1.5f, 13);
        instruction->scaleTextSize(1.0f, 13);
        const auto context = renderContextAt(13, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context, m_tags));
        QVERIFY(m_callback.calls.isEmpty());
        QVERIFY(warnings.warnings().isEmpty());
    }

    void drawsNothingWithoutTheTagOrWhenNever()
    {
        const auto withoutTag = pathText(QStringLiteral("<pathText k=\"ref\"/>"));
        const auto never = pathText(QStringLiteral("<pathText k=\"name\" display=\"never\"/>"));
        const auto context = renderContextAt(14, m_displayModel);
        withoutTag->renderWay(m_callback, context, wayIn(*context, m_tags));
        never->renderWay(m_callback, context, wayIn(*context, m_tags));
        never->renderNode(m_callback, context, poiWith(m_tags));
        QVERIFY(m_callback.calls.isEmpty());
        QCOMPARE(withoutTag->getTextKey(), MFTextKey::getInstance(QStringLiteral("ref")));
    }

    void unknownAttributeIsReported()
    {
        WarningRecorder warnings;
        const auto instruction = pathText(QStringLiteral("<pathText k=\"name\" position=\"above\"/>"));
        QCOMPARE(warnings.take(),
                 QStringList{QStringLiteral("unknown attribute (1) in element 'pathText': position=above")});
        QCOMPARE(renderOnce(*instruction, 14).text, QStringLiteral("Wimbachweg"));
    }
};

QTEST_MAIN(TestMFPathText)
#include "tst_mfpathtext.moc"
