#include <QTest>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mflinesymbol.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

// The line-symbol instruction: its placement settings and their defaults, its offset per zoom
// level, and when its bitmap is loaded.
class TestMFLineSymbol : public InstructionTestCase
{
    Q_OBJECT

private:
    QSharedPointer<MFLineSymbol> lineSymbol(const QString &xml) { return build<MFLineSymbol>(xml, m_dir.path()); }
    RenderCall renderOnce(MFLineSymbol &instruction, int zoomLevel = 14)
    {
        return renderWayOnce(instruction, zoomLevel);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTestFile(m_dir.filePath("oneway.png"), solidPng(Qt::blue, 10)));
    }
    void init() { reset(); }

    void placementSettings_data()
    {
        QTest::addColumn<float>("displayScale");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<float>("repeatGap");
        QTest::addColumn<float>("repeatStart");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<bool>("alignCenter");
        QTest::newRow("defaults") << 1.0f << QString() << 200.0f << 30.0f << false << true << false;
        QTest::newRow("defaults at sf 2") << 2.0f << QString() << 400.0f << 60.0f << false << true << false;
        QTest::newRow("repeat-gap 50 at sf 2")
            << 2.0f << "repeat-gap=\"50\"" << 100.0f << 60.0f << false << true << false;
        QTest::newRow("repeat-start 5 at sf 1.5")
            << 1.5f << "repeat-start=\"5\"" << 300.0f << 7.5f << false << true << false;
        QTest::newRow("repeat yes") << 1.0f << "repeat=\"yes\"" << 200.0f << 30.0f << false << true << false;
        QTest::newRow("repeat true") << 1.0f << "repeat=\"true\"" << 200.0f << 30.0f << true << true << false;
        QTest::newRow("repeat 1") << 1.0f << "repeat=\"1\"" << 200.0f << 30.0f << true << true << false;
        QTest::newRow("rotate false") << 1.0f << "rotate=\"false\"" << 200.0f << 30.0f << false << false << false;
        QTest::newRow("rotate TRUE") << 1.0f << "rotate=\"TRUE\"" << 200.0f << 30.0f << false << false << false;
        QTest::newRow("align-center true")
            << 1.0f << "align-center=\"true\"" << 200.0f << 30.0f << false << true << true;
    }
    void placementSettings()
    {
        QFETCH(float, displayScale);
        QFETCH(QString, attributes);
        QFETCH(float, repeatGap);
        QFETCH(float, repeatStart);
        QFETCH(bool, repeat);
        QFETCH(bool, rotate);
        QFETCH(bool, alignCenter);
        m_displayModel->setUserScaleFactor(displayScale);
        WarningRecorder warnings;
        const auto instruction = lineSymbol(QStringLiteral("<lineSymbol src=\"oneway.png\" %1/>").arg(attributes));
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.operation, QStringLiteral("renderWaySymbol"));
        QCOMPARE(call.display, MFDisplay::IFSPACE);
        QCOMPARE(call.priority, 0);
        QVERIFY(call.bitmap);
        QCOMPARE(call.bitmap->getWidth(), qRound(10 * displayScale));
        QCOMPARE(call.dy, 0.0f);
        QCOMPARE(call.alignCenter, alignCenter);
        QCOMPARE(call.repeat, repeat);
        QCOMPARE(call.repeatGap, repeatGap);
        QCOMPARE(call.repeatStart, repeatStart);
        QCOMPARE(call.rotate, rotate);
        QVERIFY(warnings.warnings().isEmpty());
    }

    void displayPriorityAndCategory()
    {
        const auto instruction = lineSymbol(QStringLiteral(
            "<lineSymbol src=\"oneway.png\" display=\"always\" priority=\"-3\" cat=\"arrows\" symbol-scaling=\"x\"/>"));
        const RenderCall call = renderOnce(*instruction);
        QCOMPARE(call.display, MFDisplay::ALWAYS);
        QCOMPARE(call.priority, -3);
        QCOMPARE(instruction->getCategory(), QStringLiteral("arrows"));
    }

    void offsetPerZoom_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<float>("dy");
        QTest::newRow("default, zoom 12") << QString() << 12 << 6.0f;
        QTest::newRow("default, zoom 14") << QString() << 14 << 13.5f;
        QTest::newRow("default, zoom never scaled") << QString() << 16 << 6.0f;
        QTest::newRow("none, zoom 12") << "none" << 12 << 6.0f;
        QTest::newRow("none, zoom 13") << "none" << 13 << 6.0f;
        QTest::newRow("none, zoom 14") << "none" << 14 << 6.0f;
    }
    void offsetPerZoom()
    {
        QFETCH(QString, scale);
        QFETCH(int, zoomLevel);
        QFETCH(float, dy);
        m_displayModel->setUserScaleFactor(1.5f);
        const QString scaleAttribute = scale.isNull() ? QString() : QStringLiteral(" scale=\"%1\"").arg(scale);
        const auto instruction =
            lineSymbol(QStringLiteral("<lineSymbol src=\"oneway.png\" dy=\"4\"%1/>").arg(scaleAttribute));
        instruction->scaleStrokeWidth(1.0f, 12);
        instruction->scaleStrokeWidth(1.5f, 13);
        instruction->scaleStrokeWidth(2.25f, 14);
        const RenderCall call = renderOnce(*instruction, zoomLevel);
        QCOMPARE(call.dy, dy);
        // Nothing else follows the zoom.
        QCOMPARE(call.repeatGap, 300.0f);
        QCOMPARE(call.repeatStart, 45.0f);
        QCOMPARE(call.bitmap->getWidth(), 15);
    }

    void displayNeverLoadsNoBitmap()
    {
        const auto instruction = lineSymbol(QStringLiteral("<lineSymbol src=\"oneway.png\" display=\"never\"/>"));
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->renderWay(m_callback, context, wayIn(*context));
        QVERIFY(m_callback.calls.isEmpty());
        QCOMPARE(m_factory->findCalls, 0);
        QVERIFY(m_factory->calls.isEmpty());
    }

    void bitmapIsLoadedOnce()
    {
        const auto instruction = lineSymbol(QStringLiteral("<lineSymbol src=\"oneway.png\"/>"));
        QCOMPARE(m_factory->findCalls, 0);
        const QSharedPointer<MFBitmap> first = renderOnce(*instruction).bitmap;
        const QSharedPointer<MFBitmap> second = renderOnce(*instruction).bitmap;
        QVERIFY(first);
        QCOMPARE(second, first);
        QCOMPARE(m_factory->findCalls, 1);
        QCOMPARE(m_factory->calls.size(), 1);
    }

    void missingImageIsNeverDrawnNorRetried_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("errors");
        QTest::newRow("missing image") << "src=\"missing.png\"" << 1;
        QTest::newRow("no src") << QString() << 0;
    }
    void missingImageIsNeverDrawnNorRetried()
    {
        QFETCH(QString, src);
        QFETCH(int, errors);
        const auto instruction = lineSymbol(QStringLiteral("<lineSymbol %1/>").arg(src));
        WarningRecorder warnings;
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderWay(m_callback, context, wayIn(*context));
        QCOMPARE(warnings.take().filter(QStringLiteral("Error reading: ")).size(), errors);
        const int lookups = m_factory->findCalls;
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->renderWay(m_callback, context, wayIn(*context));
        QVERIFY(warnings.warnings().isEmpty());
        QCOMPARE(m_factory->findCalls, lookups);
        QVERIFY(m_callback.calls.isEmpty());
    }

    void unknownAttributeIsReported()
    {
        WarningRecorder warnings;
        const auto instruction = lineSymbol(QStringLiteral("<lineSymbol src=\"oneway.png\" stroke=\"#000\"/>"));
        QCOMPARE(warnings.take(),
                 QStringList{QStringLiteral("unknown attribute (1) in element 'lineSymbol': stroke=#000")});
        QCOMPARE(renderOnce(*instruction).operation, QStringLiteral("renderWaySymbol"));
    }

    void nodesAndDestroy()
    {
        const auto instruction = lineSymbol(QStringLiteral("<lineSymbol src=\"oneway.png\"/>"));
        instruction->destroy();
        instruction->renderNode(m_callback, renderContextAt(14, m_displayModel), poiWith());
        QVERIFY(m_callback.calls.isEmpty());
        QVERIFY(renderOnce(*instruction).bitmap);
        instruction->destroy();
    }
};

QTEST_MAIN(TestMFLineSymbol)
#include "tst_mflinesymbol.moc"
