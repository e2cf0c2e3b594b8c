#include <QTest>

#include "genericonlinemap/tileurltemplate.h"

// Filling the URL templates of online and WMS maps.
class TestTileUrlTemplate : public QObject
{
    Q_OBJECT

private slots:
    void online_data()
    {
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<QString>("url");
        QTest::newRow("all placeholders") << "http://h/{z}/{x}/{y}.png?ts={ts}" << 256 << "http://h/4/3/5.png?ts=256";
        QTest::newRow("repeated") << "http://h/{x}/{x}/{y}" << 256 << "http://h/3/3/5";
        QTest::newRow("upper case stays") << "http://h/{X}/{Y}/{Z}" << 256 << "http://h/{X}/{Y}/{Z}";
        QTest::newRow("tile size") << "http://h/{ts}/{z}" << 512 << "http://h/512/4";
        QTest::newRow("no placeholder") << "http://h/fixed.png" << 256 << "http://h/fixed.png";
        QTest::newRow("WMS placeholders stay") << "http://h/{minlon}/{z}" << 256 << "http://h/{minlon}/4";
    }
    void online()
    {
        QFETCH(QString, urlTemplate);
        QFETCH(int, tileSize);
        QFETCH(QString, url);
        QCOMPARE(TileUrlTemplate::onlineUrl(urlTemplate, 3, 5, 4, tileSize), url);
    }

    void wms_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("metres");
        QTest::addColumn<QString>("url");
        QTest::newRow("world in degrees")
            << 0 << 0 << 0 << false << "bbox=-180.000000,-85.051129,180.000000,85.051129&w=256";
        QTest::newRow("world in metres")
            << 0 << 0 << 0 << true << "bbox=-20037508.340000,-20037508.340040,20037508.340000,20037508.340040&w=256";
        QTest::newRow("north-east quarter in degrees")
            << 1 << 0 << 1 << false << "bbox=0.000000,0.000000,180.000000,85.051129&w=256";
        QTest::newRow("north-east quarter in metres")
            << 1 << 0 << 1 << true << "bbox=0.000000,0.000000,20037508.340000,20037508.340040&w=256";
        QTest::newRow("zoom 4 tile 3/5 in degrees")
            << 3 << 5 << 4 << false << "bbox=-112.500000,40.979898,-90.000000,55.776573&w=256";
    }
    void wms()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, zoom);
        QFETCH(bool, metres);
        QFETCH(QString, url);
        const QString urlTemplate = QStringLiteral("bbox={minlon},{minlat},{maxlon},{maxlat}&w={ts}");
        QCOMPARE(TileUrlTemplate::wmsUrl(urlTemplate, x, y, zoom, 256, metres), url);
    }

    void wmsGetsNoTileNumbers()
    {
        QCOMPARE(TileUrlTemplate::wmsUrl(QStringLiteral("{x}/{y}/{z}/{maxlat}"), 0, 0, 0, 256, false),
                 QStringLiteral("{x}/{y}/{z}/85.051129"));
    }
};

QTEST_APPLESS_MAIN(TestTileUrlTemplate)
#include "tst_tileurltemplate.moc"
