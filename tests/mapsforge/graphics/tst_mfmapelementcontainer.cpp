#include <QSet>
#include <QTest>

#include <algorithm>

#include "mapsforge/graphics/mfmapelementcontainer.h"

Q_DECLARE_METATYPE(MFRectangle)

char *toString(const MFRectangle &rectangle)
{
    return QTest::toString(rectangle.toString());
}

char *toString(const MFPoint &point)
{
    return QTest::toString(point.toString());
}

namespace {

// A label with a chosen box and no drawing.
class BoxLabel : public MFMapElementContainer
{
public:
    BoxLabel(const MFPoint &xy, MFDisplay display, int priority)
        : MFMapElementContainer(xy, display, priority)
    {
    }
    BoxLabel(const MFPoint &xy, MFDisplay display, int priority, const MFRectangle &box)
        : MFMapElementContainer(xy, display, priority)
    {
        boundary = box;
    }

    void draw(const QSharedPointer<MFCanvas> &, const MFPoint &, const QSharedPointer<MFMatrix> &, MFFilter) override {}
};

QSharedPointer<MFMapElementContainer> label(double x, double y, MFDisplay display, int priority, const MFRectangle &box)
{
    return QSharedPointer<MFMapElementContainer>(new BoxLabel(MFPoint(x, y), display, priority, box));
}

QSharedPointer<MFMapElementContainer> unboxed(double x, double y, int priority = 1)
{
    return QSharedPointer<MFMapElementContainer>(new BoxLabel(MFPoint(x, y), MFDisplay::IFSPACE, priority));
}

} // namespace

// The label base: priorities, boxes and the clash test of label placement.
class TestMFMapElementContainer : public QObject
{
    Q_OBJECT

private slots:
    void clashes_data()
    {
        QTest::addColumn<int>("firstDisplay");
        QTest::addColumn<MFRectangle>("firstBox");
        QTest::addColumn<int>("secondDisplay");
        QTest::addColumn<MFRectangle>("secondBox");
        QTest::addColumn<bool>("clash");
        const int ifSpace = int(MFDisplay::IFSPACE);
        const int always = int(MFDisplay::ALWAYS);
        const MFRectangle box(0, 0, 10, 10);
        QTest::newRow("touching edges") << ifSpace << box << ifSpace << MFRectangle(10, 0, 20, 10) << true;
        QTest::newRow("touching corners") << ifSpace << box << ifSpace << MFRectangle(10, 10, 20, 20) << true;
        QTest::newRow("one pixel apart") << ifSpace << box << ifSpace << MFRectangle(11, 0, 20, 10) << false;
        QTest::newRow("overlapping") << ifSpace << box << ifSpace << MFRectangle(5, 5, 15, 15) << true;
        QTest::newRow("first always") << always << box << ifSpace << MFRectangle(5, 5, 15, 15) << false;
        QTest::newRow("second always") << ifSpace << box << always << MFRectangle(5, 5, 15, 15) << false;
        QTest::newRow("never clashes by box") << int(MFDisplay::NEVER) << box << ifSpace << box << true;
    }
    void clashes()
    {
        QFETCH(int, firstDisplay);
        QFETCH(MFRectangle, firstBox);
        QFETCH(int, secondDisplay);
        QFETCH(MFRectangle, secondBox);
        QFETCH(bool, clash);
        // Both at one anchor, so the boxes meet as given.
        const auto first = label(100, 50, MFDisplay(firstDisplay), 1, firstBox);
        const auto second = label(100, 50, MFDisplay(secondDisplay), 1, secondBox);
        QCOMPARE(first->clashesWith(second), clash);
        QCOMPARE(second->clashesWith(first), clash);
        QVERIFY(!first->clashesWith(QSharedPointer<MFMapElementContainer>()));
    }

    void boundaryAbsolute()
    {
        const auto container = label(100, 50, MFDisplay::IFSPACE, 1, MFRectangle(-5, -2, 5, 8));
        QCOMPARE(container->getBoundaryAbsolute(), MFRectangle(95, 48, 105, 58));
        QVERIFY(container->intersects(MFRectangle(105, 58, 120, 70)));
        QVERIFY(!container->intersects(MFRectangle(106, 58, 120, 70)));
    }

    void withoutBoundaryActsAsPoint()
    {
        const auto container = unboxed(100, 50);
        QCOMPARE(container->getBoundaryAbsolute(), MFRectangle(99, 49, 99, 49));
        QVERIFY(container->intersects(MFRectangle(90, 40, 99, 49)));
        QVERIFY(!container->intersects(MFRectangle(100, 50, 110, 60)));
        QVERIFY(container->clashesWith(unboxed(100, 50)));
        QVERIFY(!container->clashesWith(unboxed(101, 50)));
        QVERIFY(container->clashesWith(label(0, 0, MFDisplay::IFSPACE, 1, MFRectangle(99, 49, 120, 60))));
    }

    void compareTo_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("result");
        QTest::newRow("lower") << 5 << 7 << -1;
        QTest::newRow("higher") << 7 << 5 << 1;
        QTest::newRow("equal") << 5 << 5 << 0;
    }
    void compareTo()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, result);
        QCOMPARE(unboxed(0, 0, first)->compareTo(*unboxed(0, 0, second)), result);
    }

    void orderings()
    {
        QList<QSharedPointer<MFMapElementContainer>> labels{unboxed(0, 0, 3), unboxed(1, 0, -2), unboxed(2, 0, 9),
                                                            unboxed(3, 0, 0)};
        std::sort(labels.begin(), labels.end(), MFMapElementContainer::lowerPriority);
        QList<int> priorities;
        for (const auto &container : labels)
            priorities << container->getPriority();
        QCOMPARE(priorities, (QList<int>{-2, 0, 3, 9}));
        std::sort(labels.begin(), labels.end(), MFMapElementContainer::higherPriority);
        priorities.clear();
        for (const auto &container : labels)
            priorities << container->getPriority();
        QCOMPARE(priorities, (QList<int>{9, 3, 0, -2}));
    }

    void equality()
    {
        const auto first = unboxed(100, 50, 4);
        const auto second = unboxed(100, 50, 4);
        QVERIFY(first->equals(first.data()));
        QVERIFY(first->equals(second.data()));
        QVERIFY(!first->equals(nullptr));
        QVERIFY(!first->equals(unboxed(100, 50, 5).data()));
        QVERIFY(!first->equals(unboxed(100, 51, 4).data()));
        QCOMPARE(first->hashCode(), second->hashCode());
        QCOMPARE(first->hashCode(), (MFPoint(100, 50).hashCode() + 217u) * 31u + 4u);
        QCOMPARE(first->getPosition(), MFPoint(100, 50));
    }

    void setsCompareByIdentity()
    {
        const auto first = unboxed(100, 50, 4);
        const auto second = unboxed(100, 50, 4);
        QSet<QSharedPointer<MFMapElementContainer>> labels;
        labels << first << second << first;
        QCOMPARE(labels.size(), 2);
        QVERIFY(labels.contains(first));
        QVERIFY(labels.contains(second));
        QVERIFY(!labels.contains(unboxed(100, 50, 4)));
        QCOMPARE(qHash(first), first->hashCode());
    }
};

QTEST_GUILESS_MAIN(TestMFMapElementContainer)
#include "tst_mfmapelementcontainer.moc"
