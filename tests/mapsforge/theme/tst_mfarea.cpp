#include <QTest>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mfarea.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

// The area instruction: fill and outline, the outline per zoom level, and the pattern.
class TestMFArea : public InstructionTestCase
{
    Q_OBJECT

private:
    QSharedPointer<MFArea> area(const QString &xml, int level = 2) { return build<MFArea>(xml, level, m_dir.path()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTestFile(m_dir.filePath("wood.png"), solidPng(Qt::darkGreen, 12)));
    }
    void init() { reset(); }

    void fillOnly()
    {
        WarningRecorder warnings;
        const auto instruction = area(QStringLiteral("<area fill=\"#00ff00\"/>"), 5);
        const auto context = renderContextAt(14, m_displayModel);
        const auto way = wayIn(*context);
        instruction->renderWay(m_callback, context, way);
        QCOMPARE(m_callback.calls.size(), 1);
        const RenderCall &call = m_callback.calls.first();
        QCOMPARE(call.operation, QStringLiteral("renderArea"));
        QCOMPARE(call.renderContext, context);
        QCOMPARE(call.level, 5);
        QCOMPARE(call.way, way);
        const RecordingPaint &fill = recorded(call.fill);
        QCOMPARE(quint32(fill.color), 0xFF00FF00u);
        QCOMPARE(fill.style, MFStyle::FILL);
        QCOMPARE(fill.cap, MFCap::ROUND);
        QVERIFY(!fill.texture);
        const RecordingPaint &stroke = recorded(call.stroke);
        QVERIFY(call.stroke != call.fill);
        QCOMPARE(stroke.color, 0);
        QCOMPARE(stroke.style, MFStyle::STROKE);
        QCOMPARE(stroke.cap, MFCap::ROUND);
        QCOMPARE(stroke.getStrokeWidth(), 1.0f);
        QVERIFY(warnings.warnings().isEmpty());
        QCOMPARE(m_factory->findCalls, 0);
    }

    void outlinePerZoom_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<float>("factor");
        QTest::addColumn<float>("width");
        QTest::newRow("none, zoom 12") << "none" << 12 << 1.0f << 3.0f;
        QTest::newRow("none, zoom 14") << "none" << 14 << 2.25f << 3.0f;
        QTest::newRow("none, zoom 16") << "none" << 16 << 5.0625f << 3.0f;
        QTest::newRow("default, zoom 12") << QString() << 12 << 1.0f << 3.0f;
        QTest::newRow("default, zoom 13") << QString() << 13 << 1.5f << 4.5f;
        QTest::newRow("default, zoom 14") << QString() << 14 << 2.25f << 6.75f;
        QTest::newRow("all, zoom 14") << "all" << 14 << 2.25f << 6.75f;
    }
    void outlinePerZoom()
    {
        QFETCH(QString, scale);
        QFETCH(int, zoomLevel);
        QFETCH(float, factor);
        QFETCH(float, width);
        m_displayModel->setUserScaleFactor(1.5f);
        const QString scaleAttribute = scale.isNull() ? QString() : QStringLiteral(" scale=\"%1\"").arg(scale);
        const auto instruction = area(
            QStringLiteral("<area fill=\"#ffffff\" stroke=\"#ff0000\" stroke-width=\"2\"%1/>").arg(scaleAttribute));
        instruction->scaleStrokeWidth(factor, zoomLevel);
        QCOMPARE(m_factory->copiedPaints, 1);
        const int paintsMade = m_factory->newPaints + m_factory->copiedPaints;

        const auto context = renderContextAt(zoomLevel, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->renderWay(m_callback, renderContextAt(zoomLevel + 1, m_displayModel), wayIn(*context));
        QCOMPARE(m_factory->newPaints + m_factory->copiedPaints, paintsMade);
        const RenderCall &scaled = m_callback.calls.at(0);
        const RenderCall &unscaled = m_callback.calls.at(1);
        QVERIFY(scaled.stroke != unscaled.stroke);
        QCOMPARE(recorded(scaled.stroke).getStrokeWidth(), width);
        QCOMPARE(quint32(recorded(scaled.stroke).color), 0xFFFF0000u);
        QCOMPARE(recorded(scaled.stroke).style, MFStyle::STROKE);
        // The outline as parsed keeps the width of a new paint; the fill is never scaled.
        QCOMPARE(recorded(unscaled.stroke).getStrokeWidth(), 1.0f);
        QCOMPARE(scaled.fill, unscaled.fill);
        QCOMPARE(recorded(scaled.fill).getStrokeWidth(), 1.0f);
    }

    void unreadablePatternIsReportedOnce()
    {
        WarningRecorder warnings;
        const auto instruction = area(QStringLiteral("<area src=\"missing.png\" fill=\"#123456\"/>"));
        QVERIFY(warnings.warnings().isEmpty());
        QCOMPARE(m_factory->findCalls, 0);
        const auto context = renderContextAt(15, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        const QStringList first = warnings.take();
        QCOMPARE(first.filter(QStringLiteral("Error reading: ")),
                 QStringList{QStringLiteral("Error reading: %1, missing.png").arg(m_dir.path())});
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->renderWay(m_callback, context, wayIn(*context));
        QVERIFY(warnings.warnings().isEmpty());
        QCOMPARE(m_factory->findCalls, 1);
        QCOMPARE(m_callback.calls.size(), 3);
        for (const RenderCall &call : qAsConst(m_callback.calls)) {
            QVERIFY(!recorded(call.fill).texture);
            QCOMPARE(quint32(recorded(call.fill).color), 0xFF123456u);
        }
    }

    void patternAndItsShift()
    {
        m_displayModel->setUserScaleFactor(2);
        WarningRecorder warnings;
        const auto instruction = area(QStringLiteral("<area src=\"wood.png\" symbol-width=\"8\" symbol-height=\"6\" "
                                                     "symbol-percent=\"50\" symbol-scaling=\"size\"/>"));
        QVERIFY(warnings.warnings().isEmpty());
        const auto context = renderContextAt(14, m_displayModel);
        const MFTile &tile = context->rendererJob->tile;
        const MFTile below(tile.tileX, tile.tileY + 1, tile.zoomLevel, tile.tileSize);
        const QVector<MFPoint> points{below.getOrigin().offset(1, 1), below.getOrigin().offset(9, 9)};
        const auto belowWay = QSharedPointer<MFPolylineContainer>::create(points, below, below, QVector<MFTag>());

        instruction->renderWay(m_callback, context, wayIn(*context));
        const RecordingPaint &fill = recorded(m_callback.calls.first().fill);
        QVERIFY(fill.texture);
        QCOMPARE(fill.textureShift, tile.getOrigin());
        instruction->renderWay(m_callback, context, belowWay);
        QCOMPARE(fill.textureShift, below.getOrigin());
        instruction->renderWay(m_callback, context, wayIn(*context));
        QCOMPARE(fill.textureShift, tile.getOrigin());
        QCOMPARE(fill.textureShifts, 3);

        QCOMPARE(m_factory->findCalls, 1);
        QCOMPARE(m_factory->calls.size(), 1);
        const RecordingGraphicFactory::Call &load = m_factory->calls.first();
        QCOMPARE(load.width, 16);
        QCOMPARE(load.height, 12);
        QCOMPARE(load.percent, 50);
        QCOMPARE(m_callback.calls.at(2).fill, m_callback.calls.at(0).fill);
        QVERIFY(warnings.warnings().isEmpty());
    }

    void withoutPatternTheShiftIsStillSet()
    {
        const auto instruction = area(QStringLiteral("<area fill=\"#ffffff\"/>"));
        const auto context = renderContextAt(13, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->renderWay(m_callback, context, wayIn(*context));
        const RecordingPaint &fill = recorded(m_callback.calls.first().fill);
        QCOMPARE(fill.textureShifts, 2);
        QCOMPARE(fill.textureShift, context->rendererJob->tile.getOrigin());
    }

    void unknownAttributeAndNodes()
    {
        WarningRecorder warnings;
        const auto instruction = area(QStringLiteral("<area fill=\"#ffffff\" cat=\"woods\" r=\"4\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("unknown attribute (2) in element 'area': r=4")});
        QCOMPARE(instruction->getCategory(), QStringLiteral("woods"));
        instruction->renderNode(m_callback, renderContextAt(14, m_displayModel), poiWith());
        instruction->scaleTextSize(2.0f, 14);
        instruction->destroy();
        QVERIFY(m_callback.calls.isEmpty());
    }
};

QTEST_MAIN(TestMFArea)
#include "tst_mfarea.moc"
