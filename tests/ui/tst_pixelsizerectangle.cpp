#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "ui/pixelsizerectangle.h"

class TestPixelSizeRectangle : public QObject
{
    Q_OBJECT

private slots:
    void paintsCentredRectangle_data()
    {
        QTest::addColumn<QSizeF>("itemSize");
        QTest::addColumn<double>("rectWidth");
        QTest::addColumn<double>("rectHeight");
        QTest::addColumn<QRect>("filled");

        QTest::newRow("defaults cover the item") << QSizeF(40, 20) << 0.0 << 0.0 << QRect(0, 0, 40, 20);
        QTest::newRow("band of 4 in 100 x 20") << QSizeF(100, 20) << 100.0 << 4.0 << QRect(0, 8, 100, 4);
        QTest::newRow("negative height is full height") << QSizeF(30, 10) << 10.0 << -3.0 << QRect(10, 0, 10, 10);
        QTest::newRow("larger than the item") << QSizeF(10, 10) << 30.0 << 2.0 << QRect(0, 4, 10, 2);
    }

    void paintsCentredRectangle()
    {
        QFETCH(QSizeF, itemSize);
        QFETCH(double, rectWidth);
        QFETCH(double, rectHeight);
        QFETCH(QRect, filled);

        PixelSizeRectangle item;
        item.setSize(itemSize);
        item.set_rectWidth(rectWidth);
        item.set_rectHeight(rectHeight);
        item.set_color(QColor(Qt::red));

        QImage image(itemSize.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter);
        painter.end();

        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = filled.contains(x, y);
                QCOMPARE(image.pixelColor(x, y) == QColor(Qt::red), inside);
            }
        }
    }

    void setters()
    {
        PixelSizeRectangle item;
        QCOMPARE(item.rectWidth(), 0.0);
        QCOMPARE(item.rectHeight(), 0.0);
        QVERIFY(!item.color().isValid());
        QSignalSpy colourSpy(&item, &PixelSizeRectangle::colorChanged);
        QVERIFY(item.set_color(QColor(Qt::blue)));
        // The same colour again schedules no repaint: nothing is signalled.
        QVERIFY(!item.set_color(QColor(Qt::blue)));
        QCOMPARE(colourSpy.count(), 1);
        QSignalSpy widthSpy(&item, &PixelSizeRectangle::rectWidthChanged);
        QVERIFY(item.set_rectWidth(3.5));
        QVERIFY(!item.set_rectWidth(3.5));
        QCOMPARE(widthSpy.count(), 1);
    }
};

QTEST_MAIN(TestPixelSizeRectangle)
#include "tst_pixelsizerectangle.moc"
