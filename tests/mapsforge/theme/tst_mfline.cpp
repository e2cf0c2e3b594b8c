#include <QTest>

#include <algorithm>
#include <cmath>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mfline.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

namespace {

// The stroke factor of a zoom level with the base stroke width 1.
float strokeFactor(int zoomLevel)
{
    return float(std::pow(1.5, std::max(0, zoomLevel - 12)));
}

} // namespace

// The line instruction: its paint and offset per zoom level for every "scale", its dashes,
// its texture and the warnings of its attributes.
class TestMFLine : public InstructionTestCase
{
    Q_OBJECT

private:
    QSharedPointer<MFLine> line(const QString &xml, int level = 3) { return build<MFLine>(xml, level, m_dir.path()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTestFile(m_dir.filePath("rail.png"), solidPng(Qt::red, 8)));
    }
    void init() { reset(); }

    void widthDashAndOffsetPerZoom_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<float>("displayScale");
        QTest::addColumn<int>("zoomLevel");
        for (const QString &scale : {QStringLiteral("none"), QString(), QStringLiteral("all")}) {
            for (const float displayScale : {1.0f, 1.5f}) {
                for (const int zoomLevel : {12, 13, 14}) {
                    const QByteArray name = QStringLiteral("scale %1, sf %2, zoom %3")
                                                .arg(scale.isNull() ? QStringLiteral("default") : scale)
                                                .arg(double(displayScale))
                                                .arg(zoomLevel)
                                                .toUtf8();
                    QTest::newRow(name.constData()) << scale << displayScale << zoomLevel;
                }
            }
        }
    }
    void widthDashAndOffsetPerZoom()
    {
        QFETCH(QString, scale);
        QFETCH(float, displayScale);
        QFETCH(int, zoomLevel);
        m_displayModel->setUserScaleFactor(displayScale);
        const QString scaleAttribute = scale.isNull() ? QString() : QStringLiteral(" scale=\"%1\"").arg(scale);
        WarningRecorder warnings;
        const auto instruction = line(QStringLiteral("<line stroke=\"#ff0000\" stroke-width=\"2\" "
                                                     "stroke-dasharray=\"4,2\" dy=\"3\" stroke-linecap=\"butt\" "
                                                     "stroke-linejoin=\"bevel\"%1/>")
                                          .arg(scaleAttribute));
        const QSharedPointer<MFPaint> parsed = instruction->getStrokePaint(zoomLevel);

        const float factor = strokeFactor(zoomLevel);
        instruction->scaleStrokeWidth(factor, zoomLevel);
        QCOMPARE(m_factory->copiedPaints, 1);
        const int paintsMade = m_factory->newPaints + m_factory->copiedPaints;

        const auto context = renderContextAt(zoomLevel, m_displayModel);
        const auto way = wayIn(*context);
        instruction->renderWay(m_callback, context, way);
        QCOMPARE(m_factory->newPaints + m_factory->copiedPaints, paintsMade);
        QVERIFY(warnings.warnings().isEmpty());

        const float zoomScale = scale == QLatin1String("none") ? 1.0f : factor;
        const double dashScale = scale == QLatin1String("all") ? double(factor) : 1.0;
        QCOMPARE(m_callback.calls.size(), 1);
        const RenderCall &call = m_callback.calls.first();
        QCOMPARE(call.operation, QStringLiteral("renderWay"));
        QCOMPARE(call.renderContext, context);
        QCOMPARE(call.stroke, instruction->getStrokePaint(zoomLevel));
        QVERIFY(call.stroke != parsed);
        QCOMPARE(call.dy, 3 * displayScale * zoomScale);
        QCOMPARE(call.level, 3);
        QCOMPARE(call.way, way);
        const RecordingPaint &paint = recorded(call.stroke);
        QCOMPARE(paint.getStrokeWidth(), 2 * displayScale * zoomScale);
        QCOMPARE(paint.dashPattern,
                 (QVector<double>{4 * double(displayScale) * dashScale, 2 * double(displayScale) * dashScale}));
        QCOMPARE(quint32(paint.color), 0xFFFF0000u);
        QCOMPARE(paint.style, MFStyle::STROKE);
        QCOMPARE(paint.cap, MFCap::BUTT);
        QCOMPARE(paint.join, MFJoin::BEVEL);
        QVERIFY(!paint.texture);

        // The paint as parsed is left as it was: transparent width, dashes in display pixels.
        QCOMPARE(recorded(parsed).getStrokeWidth(), 1.0f);
        QCOMPARE(recorded(parsed).dashPattern, (QVector<double>{4 * double(displayScale), 2 * double(displayScale)}));
    }

    void laterScalingReplacesTheZoomLevel()
    {
        const auto instruction = line(QStringLiteral("<line stroke-width=\"2\" dy=\"1\"/>"));
        instruction->scaleStrokeWidth(1.5f, 13);
        instruction->scaleStrokeWidth(3.0f, 13);
        const auto context = renderContextAt(13, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        QCOMPARE(recorded(m_callback.calls.first().stroke).getStrokeWidth(), 6.0f);
        QCOMPARE(m_callback.calls.first().dy, 3.0f);
    }

    // A pattern with a length that is not a finite number above 0 is left out: the line is
    // solid.
    void dashArrayWithEmptyPart()
    {
        m_displayModel->setUserScaleFactor(1.5f);
        WarningRecorder warnings;
        const auto instruction = line(QStringLiteral("<line stroke-dasharray=\"4,,4\"/>"));
        QVERIFY(recorded(instruction->getStrokePaint(12)).dashPattern.isEmpty());
        QCOMPARE(warnings.warnings(),
                 QStringList("Attribute 'stroke-dasharray' must be finite positive lengths, drawn solid: 4,,4"));
    }

    // Themes draw dotted lines with dashes of 0 and round caps: such a pattern is kept, as the
    // lengths beyond the table's range are clamped; all of them 0 draws solid.
    void dashArrayOfZeroDashes_data()
    {
        QTest::addColumn<QString>("dashes");
        QTest::addColumn<QVector<double>>("pattern");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("dots") << "0,3" << QVector<double>{0, 4.5} << QStringList();
        QTest::newRow("too long") << "5000,3" << QVector<double>{6144, 4.5}
                                  << QStringList{"Attribute 'stroke-dasharray' must not be > 4096"};
        QTest::newRow("all 0") << "0,0" << QVector<double>()
                               << QStringList{
                                      "Attribute 'stroke-dasharray' must be finite positive lengths, drawn solid: 0,0"};
    }
    void dashArrayOfZeroDashes()
    {
        QFETCH(QString, dashes);
        QFETCH(QVector<double>, pattern);
        QFETCH(QStringList, warnings);
        m_displayModel->setUserScaleFactor(1.5f);
        WarningRecorder recorder;
        const auto instruction = line(QStringLiteral("<line stroke-dasharray=\"%1\"/>").arg(dashes));
        QCOMPARE(recorded(instruction->getStrokePaint(12)).dashPattern, pattern);
        QCOMPARE(recorder.warnings(), warnings);
    }

    void withoutStrokeTheLineIsTransparent()
    {
        const auto instruction = line(QStringLiteral("<line stroke-width=\"1\"/>"));
        const RecordingPaint &paint = recorded(instruction->getStrokePaint(12));
        QCOMPARE(paint.color, 0);
        QVERIFY(paint.isTransparent());
        QCOMPARE(paint.style, MFStyle::STROKE);
        QCOMPARE(paint.cap, MFCap::ROUND);
        QCOMPARE(paint.join, MFJoin::ROUND);
    }

    void negativeStrokeWidthIsUsedAsItIs()
    {
        WarningRecorder warnings;
        const auto instruction = line(QStringLiteral("<line stroke-width=\"-2\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("Attribute 'stroke-width' must not be negative: -2")});
        instruction->scaleStrokeWidth(2.25f, 14);
        QCOMPARE(recorded(instruction->getStrokePaint(14)).getStrokeWidth(), -4.5f);
    }

    void zoomNeverScaledUsesTheParsedPaint()
    {
        m_displayModel->setUserScaleFactor(2);
        const auto instruction = line(QStringLiteral("<line stroke=\"#0000ff\" stroke-width=\"3\" dy=\"-2\"/>"));
        instruction->scaleStrokeWidth(1.5f, 13);
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        const RenderCall &call = m_callback.calls.first();
        QCOMPARE(call.stroke, instruction->getStrokePaint(12));
        QCOMPARE(recorded(call.stroke).getStrokeWidth(), 1.0f);
        QCOMPARE(quint32(recorded(call.stroke).color), 0xFF0000FFu);
        QCOMPARE(call.dy, -4.0f);
    }

    void textureIsLookedForOnce_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("lookups");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("textured");
        QTest::newRow("no src") << QString() << 0 << 0 << false;
        QTest::newRow("missing image") << QStringLiteral("missing.png") << 1 << 1 << false;
        QTest::newRow("image") << QStringLiteral("rail.png") << 1 << 0 << true;
    }
    void textureIsLookedForOnce()
    {
        QFETCH(QString, src);
        QFETCH(int, lookups);
        QFETCH(int, errors);
        QFETCH(bool, textured);
        const QString srcAttribute = src.isNull() ? QString() : QStringLiteral(" src=\"%1\"").arg(src);
        const auto instruction = line(QStringLiteral("<line stroke-width=\"4\"%1/>").arg(srcAttribute));
        QCOMPARE(m_factory->findCalls, 0);
        instruction->scaleStrokeWidth(1.5f, 13);

        WarningRecorder warnings;
        const auto context = renderContextAt(13, m_displayModel);
        const MFTile &tile = context->rendererJob->tile;
        const MFTile neighbour(tile.tileX + 1, tile.tileY, tile.zoomLevel, tile.tileSize);
        const QVector<MFPoint> points{neighbour.getOrigin().offset(5, 5), neighbour.getOrigin().offset(50, 5)};
        const QList<QSharedPointer<MFPolylineContainer>> ways{
            wayIn(*context),
            QSharedPointer<MFPolylineContainer>::create(points, neighbour, neighbour, QVector<MFTag>()),
            wayIn(*context)};
        for (const auto &way : ways)
            instruction->renderWay(m_callback, context, way);

        QCOMPARE(m_factory->findCalls, lookups);
        QCOMPARE(warnings.warnings().filter(QStringLiteral("Error reading: ")).size(), errors);
        QCOMPARE(m_factory->calls.size(), textured ? 1 : 0);
        QCOMPARE(m_callback.calls.size(), 3);
        for (int i = 0; i < ways.size(); ++i) {
            const RenderCall &call = m_callback.calls.at(i);
            QCOMPARE(call.way, ways.at(i));
            QCOMPARE(call.stroke, instruction->getStrokePaint(13));
        }
        const RecordingPaint &paint = recorded(instruction->getStrokePaint(13));
        QCOMPARE(!paint.texture.isNull(), textured);
        QCOMPARE(paint.textureShifts, textured ? 3 : 0);
        if (textured) {
            QCOMPARE(paint.texture->getWidth(), 8);
            QCOMPARE(paint.textureShift, tile.getOrigin());
        }
        // The paint as parsed belongs to no zoom level here and gets no texture.
        QVERIFY(!recorded(instruction->getStrokePaint(12)).texture);
    }

    void unknownAttributeIsReportedWithItsIndex()
    {
        WarningRecorder warnings;
        const auto instruction = line(QStringLiteral("<line stroke-width=\"1\" fill=\"#ff0000\" cat=\"roads\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("unknown attribute (1) in element 'line': fill=#ff0000")});
        QCOMPARE(instruction->getCategory(), QStringLiteral("roads"));
    }

    void symbolSizeAttributesAreAccepted()
    {
        WarningRecorder warnings;
        line(QStringLiteral("<line src=\"rail.png\" symbol-width=\"4\" symbol-height=\"4\" symbol-percent=\"50\" "
                            "symbol-scaling=\"size\"/>"));
        QVERIFY(warnings.warnings().isEmpty());
    }

    void renderNodeDoesNothing()
    {
        const auto instruction = line(QStringLiteral("<line stroke=\"#000000\" stroke-width=\"1\"/>"));
        instruction->renderNode(m_callback, renderContextAt(14, m_displayModel), poiWith());
        QVERIFY(m_callback.calls.isEmpty());
    }
};

QTEST_MAIN(TestMFLine)
#include "tst_mfline.moc"
