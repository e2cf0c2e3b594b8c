#include <QQuickWindow>
#include <QTest>

#include "support/testwait.h"
#include "ui/compassneedle.h"

// The needle as the compass draws it: a 48 x 48 item, halves 6 wide on each side of the middle
// and 6 short of the edges, turned by the item's rotation.
class TestCompassNeedle : public QObject
{
    Q_OBJECT

private slots:
    void drawsBothHalvesInTheirColours_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPoint>("northPoint");
        QTest::addColumn<QPoint>("southPoint");

        QTest::newRow("north up") << 0.0 << QPoint(24, 12) << QPoint(24, 36);
        QTest::newRow("turned a quarter clockwise") << 90.0 << QPoint(36, 24) << QPoint(12, 24);
        QTest::newRow("turned half round") << 180.0 << QPoint(24, 36) << QPoint(24, 12);
    }

    void drawsBothHalvesInTheirColours()
    {
        QFETCH(double, rotation);
        QFETCH(QPoint, northPoint);
        QFETCH(QPoint, southPoint);

        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(48, 48);
        CompassNeedle needle(window.contentItem());
        needle.setSize(QSizeF(48, 48));
        needle.setRotation(rotation);
        needle.set_northColor(QColor(Qt::red));
        needle.set_southColor(QColor(Qt::blue));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage image = window.grabWindow();
        QCOMPARE(image.pixelColor(northPoint), QColor(Qt::red));
        QCOMPARE(image.pixelColor(southPoint), QColor(Qt::blue));
        // Beside the halves and beyond their tips lies the background.
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));
        QCOMPARE(image.pixelColor(44, 44), QColor(Qt::white));
        const QPoint tipBeyond = rotation == 90.0 ? QPoint(46, 24) : QPoint(24, rotation == 0.0 ? 2 : 46);
        QCOMPARE(image.pixelColor(tipBeyond), QColor(Qt::white));
    }

    // A new colour, width or inset is drawn on the next frame.
    void redrawsWhatChanges()
    {
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(48, 48);
        CompassNeedle needle(window.contentItem());
        needle.setSize(QSizeF(48, 48));
        needle.set_northColor(QColor(Qt::red));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.grabWindow().pixelColor(24, 12), QColor(Qt::red));
        // Outside the halves as they are now.
        QCOMPARE(window.grabWindow().pixelColor(24 + 9, 23), QColor(Qt::white));

        needle.set_northColor(QColor(Qt::green));
        needle.set_halfWidth(12);
        TRY_COMPARE(window.grabWindow().pixelColor(24, 12), QColor(Qt::green));
        QCOMPARE(window.grabWindow().pixelColor(24 + 9, 23), QColor(Qt::green));

        needle.set_tipInset(20);
        TRY_COMPARE(window.grabWindow().pixelColor(24, 12), QColor(Qt::white));
    }
};

QTEST_MAIN(TestCompassNeedle)
#include "tst_compassneedle.moc"
