#include <QTest>

#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/theme/mfsymbol.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

// The symbol instruction: the size of its image, when the image is loaded, and what it hands
// to the render callback for points of interest and ways.
class TestMFSymbol : public InstructionTestCase
{
    Q_OBJECT

private:
    QSharedPointer<MFSymbol> symbol(const QString &xml) { return build<MFSymbol>(xml, m_dir.path()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTestFile(m_dir.filePath("peak.png"), solidPng(Qt::black, 16)));
        QVERIFY(writeTestFile(m_dir.filePath("hut.svg"), solidSvg(Qt::red, 48, 32)));
    }
    void init() { reset(); }

    void imageSize_data()
    {
        QTest::addColumn<float>("displayScale");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("svg, symbol-width 24") << 1.0f << "src=\"hut.svg\" symbol-width=\"24\"" << 24 << 16;
        QTest::newRow("svg, symbol-height 16 at sf 2") << 2.0f << "src=\"hut.svg\" symbol-height=\"16\"" << 48 << 32;
        QTest::newRow("png at sf 1") << 1.0f << "src=\"peak.png\"" << 16 << 16;
        QTest::newRow("png at sf 2") << 2.0f << "src=\"peak.png\"" << 32 << 32;
        QTest::newRow("png at sf 2, 50 percent") << 2.0f << "src=\"peak.png\" symbol-percent=\"50\"" << 16 << 16;
        QTest::newRow("png, symbol-scaling") << 1.0f << "src=\"peak.png\" symbol-scaling=\"size\"" << 16 << 16;
    }
    void imageSize()
    {
        QFETCH(float, displayScale);
        QFETCH(QString, attributes);
        QFETCH(int, width);
        QFETCH(int, height);
        m_displayModel->setUserScaleFactor(displayScale);
        WarningRecorder warnings;
        const auto instruction = symbol(QStringLiteral("<symbol %1/>").arg(attributes));
        const auto context = renderContextAt(15, m_displayModel);
        const auto poi = poiWith();
        instruction->renderNode(m_callback, context, poi);
        QCOMPARE(m_callback.calls.size(), 1);
        const RenderCall &call = m_callback.calls.first();
        QCOMPARE(call.operation, QStringLiteral("renderPointOfInterestSymbol"));
        QCOMPARE(call.renderContext, context);
        QCOMPARE(call.display, MFDisplay::IFSPACE);
        QCOMPARE(call.priority, 0);
        QCOMPARE(call.poi, poi);
        QVERIFY(call.bitmap);
        QCOMPARE(call.bitmap->getWidth(), width);
        QCOMPARE(call.bitmap->getHeight(), height);
        QVERIFY(warnings.warnings().isEmpty());
    }

    void waysGetTheSameImage()
    {
        const auto instruction =
            symbol(QStringLiteral("<symbol id=\"peak\" src=\"peak.png\" display=\"always\" priority=\"-5\" "
                                  "cat=\"x\"/>"));
        QCOMPARE(instruction->getId(), QStringLiteral("peak"));
        QCOMPARE(instruction->getCategory(), QStringLiteral("x"));
        QCOMPARE(m_factory->findCalls, 0);
        const auto context = renderContextAt(14, m_displayModel);
        const auto way = wayIn(*context);
        instruction->renderWay(m_callback, context, way);
        instruction->renderNode(m_callback, context, poiWith());
        QCOMPARE(m_callback.calls.size(), 2);
        const RenderCall &call = m_callback.calls.first();
        QCOMPARE(call.operation, QStringLiteral("renderAreaSymbol"));
        QCOMPARE(call.renderContext, context);
        QCOMPARE(call.display, MFDisplay::ALWAYS);
        QCOMPARE(call.priority, -5);
        QCOMPARE(call.way, way);
        QCOMPARE(call.bitmap, instruction->getBitmap());
        QCOMPARE(m_callback.calls.at(1).bitmap, call.bitmap);
        QCOMPARE(m_factory->findCalls, 1);
        QCOMPARE(m_factory->calls.size(), 1);
        // Nothing is scaled per zoom level.
        instruction->scaleStrokeWidth(2.25f, 14);
        instruction->scaleTextSize(2.0f, 14);
        QCOMPARE(m_factory->newPaints + m_factory->copiedPaints, 0);
    }

    void displayNeverIsNotDrawn()
    {
        const auto instruction = symbol(QStringLiteral("<symbol id=\"a\" src=\"peak.png\" display=\"never\"/>"));
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderNode(m_callback, context, poiWith());
        instruction->renderWay(m_callback, context, wayIn(*context));
        QVERIFY(m_callback.calls.isEmpty());
        QCOMPARE(m_factory->findCalls, 0);
        QVERIFY(instruction->getBitmap());
    }

    void unreadableImageIsNeverRetried_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("errors");
        QTest::newRow("missing image") << "src=\"missing.png\"" << 1;
        QTest::newRow("no src") << QString() << 0;
        QTest::newRow("empty src") << "src=\"\"" << 0;
    }
    void unreadableImageIsNeverRetried()
    {
        QFETCH(QString, attributes);
        QFETCH(int, errors);
        const auto instruction = symbol(QStringLiteral("<symbol %1/>").arg(attributes));
        WarningRecorder warnings;
        const auto context = renderContextAt(14, m_displayModel);
        instruction->renderNode(m_callback, context, poiWith());
        QCOMPARE(warnings.take().filter(QStringLiteral("Error reading: ")).size(), errors);
        const int lookups = m_factory->findCalls;
        QCOMPARE(lookups, errors);
        instruction->renderWay(m_callback, context, wayIn(*context));
        instruction->renderNode(m_callback, context, poiWith());
        QVERIFY(!instruction->getBitmap());
        QVERIFY(warnings.warnings().isEmpty());
        QCOMPARE(m_factory->findCalls, lookups);
        QVERIFY(m_callback.calls.isEmpty());
    }

    void unknownAttributeIsReported()
    {
        WarningRecorder warnings;
        const auto instruction = symbol(QStringLiteral("<symbol src=\"peak.png\" k=\"name\"/>"));
        QCOMPARE(warnings.take(), QStringList{QStringLiteral("unknown attribute (1) in element 'symbol': k=name")});
        QVERIFY(instruction->getId().isNull());
        QVERIFY(instruction->getBitmap());
    }

    void destroyWithAndWithoutBitmap()
    {
        const auto withBitmap = symbol(QStringLiteral("<symbol src=\"peak.png\"/>"));
        QVERIFY(withBitmap->getBitmap());
        withBitmap->destroy();
        QVERIFY(withBitmap->getBitmap());
        const auto withoutBitmap = symbol(QStringLiteral("<symbol src=\"peak.png\"/>"));
        withoutBitmap->destroy();
        QCOMPARE(m_factory->findCalls, 1);
    }
};

QTEST_MAIN(TestMFSymbol)
#include "tst_mfsymbol.moc"
