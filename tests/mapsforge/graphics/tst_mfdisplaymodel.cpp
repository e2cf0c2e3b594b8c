#include <QTest>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfthemecallback.h"

namespace {

class IdentityCallback : public MFThemeCallback
{
public:
    int getColor(int color) override { return color; }
};

} // namespace

// The display model: tile sizes derived from the scale factors, the widest text, the two
// process-wide factors, equality and hash.
class TestMFDisplayModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        MFDisplayModel::setDeviceScaleFactor(1.0f);
        MFDisplayModel::setDefaultUserScaleFactor(1.0f);
    }

    void defaults()
    {
        const MFDisplayModel model;
        QCOMPARE(model.getTileSize(), 256);
        QCOMPARE(model.getMaxTextWidth(), 179);
        QCOMPARE(model.getScaleFactor(), 1.0f);
        QCOMPARE(model.getTileSizeMultiple(), 64);
        QCOMPARE(model.getBackgroundColor(), int(0xFFEEEEEEu));
        QCOMPARE(model.getFilter(), MFFilter::NONE);
        QVERIFY(!model.getThemeCallback());
    }

    void userScaleFactor_data()
    {
        QTest::addColumn<float>("factor");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<int>("maxTextWidth");
        QTest::newRow("1") << 1.0f << 256 << 179;
        QTest::newRow("1.5") << 1.5f << 384 << 268;
        QTest::newRow("1.3 rounds down to 5 multiples") << 1.3f << 320 << 224;
        QTest::newRow("1.375 rounds half up to 6 multiples") << 1.375f << 384 << 268;
        QTest::newRow("1.4") << 1.4f << 384 << 268;
        QTest::newRow("0.1 gives the multiple") << 0.1f << 64 << 44;
        QTest::newRow("0 gives the multiple") << 0.0f << 64 << 44;
        QTest::newRow("negative gives the multiple") << -2.0f << 64 << 44;
    }
    void userScaleFactor()
    {
        QFETCH(float, factor);
        QFETCH(int, tileSize);
        QFETCH(int, maxTextWidth);
        MFDisplayModel model;
        model.setUserScaleFactor(factor);
        QCOMPARE(model.getTileSize(), tileSize);
        QCOMPARE(model.getMaxTextWidth(), maxTextWidth);
        QCOMPARE(model.getScaleFactor(), factor);
    }

    void fixedTileSize()
    {
        MFDisplayModel model;
        model.setUserScaleFactor(1.5f);
        model.setFixedTileSize(512);
        QCOMPARE(model.getTileSize(), 512);
        QCOMPARE(model.getMaxTextWidth(), 358);
        model.setUserScaleFactor(3.0f);
        QCOMPARE(model.getTileSize(), 512);
        model.setFixedTileSize(0);
        QCOMPARE(model.getTileSize(), 768);
        QCOMPARE(model.getMaxTextWidth(), 537);
    }

    void maxTextWidthFactor()
    {
        MFDisplayModel model;
        model.setMaxTextWidthFactor(0.5f);
        QCOMPARE(model.getMaxTextWidth(), 128);
        QCOMPARE(model.getTileSize(), 256);
    }

    void tileSizeMultiple()
    {
        MFDisplayModel model;
        model.setTileSizeMultiple(100);
        QCOMPARE(model.getTileSize(), 300);
        QTest::ignoreMessage(QtWarningMsg, "display model: tile size multiple must be positive: 0");
        model.setTileSizeMultiple(0);
        QCOMPARE(model.getTileSizeMultiple(), 100);
        QCOMPARE(model.getTileSize(), 300);
    }

    void deviceScaleFactor()
    {
        MFDisplayModel model;
        MFDisplayModel::setDeviceScaleFactor(2.0f);
        QCOMPARE(model.getTileSize(), 256);
        QCOMPARE(model.getScaleFactor(), 2.0f);
        model.setUserScaleFactor(1.0f);
        QCOMPARE(model.getTileSize(), 512);
        QCOMPARE(MFDisplayModel().getTileSize(), 512);
    }

    void defaultUserScaleFactor()
    {
        MFDisplayModel before;
        MFDisplayModel::setDefaultUserScaleFactor(1.5f);
        const MFDisplayModel after;
        QCOMPARE(before.getUserScaleFactor(), 1.0f);
        QCOMPARE(after.getUserScaleFactor(), 1.5f);
        QCOMPARE(after.getTileSize(), 384);
    }

    void equalityAndHash()
    {
        MFDisplayModel first;
        MFDisplayModel second;
        IdentityCallback callback;
        second.setThemeCallback(&callback);
        QVERIFY(first == second);
        QCOMPARE(first.hashCode(), second.hashCode());
        QCOMPARE(qHash(first), first.hashCode());
        // 31 + background, then each further field in declared order, 32-bit wrap-around.
        QCOMPARE(first.hashCode(), 3874061814u);

        second.setBackgroundColor(int(0xFF000000u));
        QVERIFY(first != second);
        QVERIFY(first.hashCode() != second.hashCode());
        second.setBackgroundColor(first.getBackgroundColor());
        second.setFilter(MFFilter::INVERT);
        QVERIFY(first != second);
        second.setFilter(MFFilter::NONE);
        second.setMaxTextWidthFactor(0.5f);
        QVERIFY(first != second);
        QVERIFY(first.equals(first));
    }
};

QTEST_GUILESS_MAIN(TestMFDisplayModel)
#include "tst_mfdisplaymodel.moc"
