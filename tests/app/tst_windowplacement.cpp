#include <QTest>

#include "app/windowplacement.h"

// The main window always opens fully inside one screen's available area, with room left for
// the window manager's frame.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placesInsideTheScreens_data()
    {
        QTest::addColumn<QPoint>("storedPos");
        QTest::addColumn<QSize>("storedSize");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("expected");

        const QRect laptop(0, 0, 1280, 800);
        const QRect panelled(0, 32, 1280, 768);
        const QRect right(1280, 0, 1920, 1080);
        // The client area may take x 4..1275 and y 40..795 of the laptop screen.
        QTest::newRow("first start: centred, four fifths")
            << QPoint(-1, -1) << QSize(0, 0) << QList<QRect>{laptop} << QRect(131, 115, 1018, 605);
        QTest::newRow("first start under a top panel")
            << QPoint(-1, -1) << QSize(0, 0) << QList<QRect>{panelled} << QRect(131, 144, 1018, 579);
        QTest::newRow("stored inside stays")
            << QPoint(100, 60) << QSize(900, 600) << QList<QRect>{laptop} << QRect(100, 60, 900, 600);
        QTest::newRow("stored at the corner: title bar brought down")
            << QPoint(0, 0) << QSize(900, 600) << QList<QRect>{laptop} << QRect(4, 40, 900, 600);
        QTest::newRow("stored on the removed right monitor: centred on the primary")
            << QPoint(1500, 100) << QSize(1000, 700) << QList<QRect>{laptop} << QRect(140, 68, 1000, 700);
        QTest::newRow("stored on the right monitor stays there")
            << QPoint(1500, 100) << QSize(1000, 700) << QList<QRect>{laptop, right} << QRect(1500, 100, 1000, 700);
        QTest::newRow("stored across both: on the screen it overlaps most")
            << QPoint(1000, 100) << QSize(1000, 700) << QList<QRect>{laptop, right} << QRect(1284, 100, 1000, 700);
        // A window of 800 x 800 stored at scaling 1 on a 1600 x 1000 screen; at scaling 1.75
        // the same screen offers 914 x 571 logical pixels.
        QTest::newRow("scaling 1.75 on a small screen")
            << QPoint(400, 100) << QSize(800, 800) << QList<QRect>{QRect(0, 0, 914, 571)} << QRect(110, 40, 800, 527);
        QTest::newRow("first start at scaling 1.75 on a small screen")
            << QPoint(-1, -1) << QSize(0, 0) << QList<QRect>{QRect(0, 0, 914, 571)} << QRect(94, 93, 725, 422);
    }
    void placesInsideTheScreens()
    {
        QFETCH(QPoint, storedPos);
        QFETCH(QSize, storedSize);
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, expected);
        const QRect placed = WindowPlacement::place(storedPos, storedSize, areas);
        QCOMPARE(placed, expected);
        bool inside = false;
        for (const QRect &area : areas)
            inside = inside || area.marginsRemoved(WindowPlacement::frameAllowance()).contains(placed);
        QVERIFY(inside);
    }

    void withoutScreensTheStoredGeometryStays()
    {
        QCOMPARE(WindowPlacement::place(QPoint(10, 20), QSize(300, 200), {}), QRect(10, 20, 300, 200));
        QVERIFY(!WindowPlacement::place(QPoint(-1, -1), QSize(), {}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
