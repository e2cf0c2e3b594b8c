#include <QTest>

#include <algorithm>
#include <cmath>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mfcircle.h"
#include "support/warningrecorder.h"

// The circle instruction: its radius and outline with and without "scale-radius", and the
// warnings of its attributes.
class TestMFCircle : public InstructionTestCase
{
    Q_OBJECT

private:
    QSharedPointer<MFCircle> circle(const QString &xml, int level = 4) { return build<MFCircle>(xml, level); }
    RenderCall renderOnce(MFCircle &instruction, int zoomLevel) { return renderPoiOnce(instruction, zoomLevel); }

private slots:
    void init() { reset(); }

    void radiusAndOutline_data()
    {
        QTest::addColumn<QString>("scaleRadius");
        QTest::addColumn<float>("baseStrokeWidth");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("strokeWidth");
        // Display scale factor 1.5: "r" 5 is 7.5 pixels, "stroke-width" 2 is 3 pixels.
        QTest::newRow("fixed, zoom 12") << QString() << 1.0f << 12 << 7.5f << 3.0f;
        QTest::newRow("fixed, zoom 14") << QString() << 1.0f << 14 << 7.5f << 3.0f;
        QTest::newRow("scale-radius false, zoom 14") << "false" << 1.0f << 14 << 7.5f << 3.0f;
        QTest::newRow("scale-radius true, zoom 14") << "true" << 1.0f << 14 << 16.875f << 6.75f;
        QTest::newRow("scale-radius 1, zoom 14, base 2") << "1" << 2.0f << 14 << 33.75f << 13.5f;
        QTest::newRow("scale-radius true, zoom 12") << "true" << 1.0f << 12 << 7.5f << 3.0f;
    }
    void radiusAndOutline()
    {
        QFETCH(QString, scaleRadius);
        QFETCH(float, baseStrokeWidth);
        QFETCH(int, zoomLevel);
        QFETCH(float, radius);
        QFETCH(float, strokeWidth);
        m_displayModel->setUserScaleFactor(1.5f);
        const QString scaleAttribute =
            scaleRadius.isNull() ? QString() : QStringLiteral(" scale-radius=\"%1\"").arg(scaleRadius);
        WarningRecorder warnings;
        const auto instruction =
            circle(QStringLiteral("<circle r=\"5\" fill=\"#ff0000\" stroke=\"#0000ff\" stroke-width=\"2\"%1/>")
                       .arg(scaleAttribute));
        const float factor = float(std::pow(1.5, std::max(0, zoomLevel - 12))) * baseStrokeWidth;
        instruction->scaleStrokeWidth(factor, zoomLevel);
        const RenderCall call = renderOnce(*instruction, zoomLevel);
        QCOMPARE(call.operation, QStringLiteral("renderPointOfInterestCircle"));
        QCOMPARE(call.radius, radius);
        QCOMPARE(call.level, 4);
        QCOMPARE(quint32(recorded(call.fill).color), 0xFFFF0000u);
        QCOMPARE(recorded(call.fill).style, MFStyle::FILL);
        QCOMPARE(quint32(recorded(call.stroke).color), 0xFF0000FFu);
        QCOMPARE(recorded(call.stroke).style, MFStyle::STROKE);
        QCOMPARE(recorded(call.stroke).getStrokeWidth(), strokeWidth);
        QVERIFY(warnings.warnings().isEmpty());
    }

    void fixedCircleIsTheSameAtEveryZoom()
    {
        const auto instruction = circle(QStringLiteral("<circle r=\"5\" stroke-width=\"1\"/>"));
        instruction->scaleStrokeWidth(2.25f, 14);
        QCOMPARE(m_factory->copiedPaints, 0);
        const RenderCall at12 = renderOnce(*instruction, 12);
        const RenderCall at14 = renderOnce(*instruction, 14);
        QCOMPARE(at14.radius, at12.radius);
        QCOMPARE(at14.stroke, at12.stroke);
        QCOMPARE(at14.fill, at12.fill);
        QCOMPARE(recorded(at14.fill).color, 0);
        QCOMPARE(recorded(at14.stroke).color, 0);
    }

    void scaledCircleAtAZoomNeverScaled()
    {
        const auto instruction = circle(QStringLiteral("<circle r=\"5\" scale-radius=\"true\" stroke-width=\"2\"/>"));
        instruction->scaleStrokeWidth(1.5f, 13);
        const int paintsMade = m_factory->newPaints + m_factory->copiedPaints;
        const RenderCall call = renderOnce(*instruction, 15);
        QCOMPARE(call.radius, 0.0f);
        QCOMPARE(recorded(call.stroke).getStrokeWidth(), 1.0f);
        QCOMPARE(renderOnce(*instruction, 13).radius, 7.5f);
        QCOMPARE(m_factory->newPaints + m_factory->copiedPaints, paintsMade);
    }

    void laterRadiusAttributeWins_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<float>("radius");
        QTest::newRow("radius, then r") << "radius=\"3\" r=\"7\"" << 7.0f;
        QTest::newRow("r, then radius") << "r=\"7\" radius=\"3\"" << 3.0f;
        QTest::newRow("radius only") << "radius=\"3\"" << 3.0f;
    }
    void laterRadiusAttributeWins()
    {
        QFETCH(QString, attributes);
        QFETCH(float, radius);
        WarningRecorder warnings;
        const auto instruction = circle(QStringLiteral("<circle %1/>").arg(attributes));
        QCOMPARE(renderOnce(*instruction, 14).radius, radius);
        QVERIFY(warnings.warnings().isEmpty());
    }

    void missingRadius()
    {
        WarningRecorder warnings;
        const auto instruction = circle(QStringLiteral("<circle fill=\"#000000\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("missing attribute 'radius' for element: circle")});
        const RenderCall call = renderOnce(*instruction, 14);
        QCOMPARE(call.operation, QStringLiteral("renderPointOfInterestCircle"));
        QCOMPARE(call.radius, 0.0f);
    }

    void negativeRadiusIsUsedAsItIs()
    {
        WarningRecorder warnings;
        const auto instruction = circle(QStringLiteral("<circle r=\"-2\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("Attribute 'r' must not be negative: -2")});
        QCOMPARE(renderOnce(*instruction, 14).radius, -2.0f);
    }

    void unknownAttributeStillDraws()
    {
        WarningRecorder warnings;
        const auto instruction = circle(QStringLiteral("<circle r=\"5\" dy=\"4\" cat=\"poi\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("unknown attribute (1) in element 'circle': dy=4")});
        QCOMPARE(instruction->getCategory(), QStringLiteral("poi"));
        QCOMPARE(renderOnce(*instruction, 14).radius, 5.0f);
    }

    void waysAreNotDrawn()
    {
        const auto instruction = circle(QStringLiteral("<circle r=\"5\"/>"));
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->scaleTextSize(2.0f, 14);
        instruction->destroy();
        QVERIFY(m_callback.calls.isEmpty());
    }
};

QTEST_MAIN(TestMFCircle)
#include "tst_mfcircle.moc"
