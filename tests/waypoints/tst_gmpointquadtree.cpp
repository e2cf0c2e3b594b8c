// The point quad tree: splitting at the 51st item and at the depth cap, where points on the
// middle lines and edges go, what is never stored, the strict search at a middle line, result
// order, duplicates and removal, and clearing.

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "waypoints/gmbounds.h"
#include "waypoints/gmpointquadtree.h"

namespace {

// An item named by a number: equal items carry the same number.
class NumberedItem : public GMAbstractPointQuadTreeItem
{
public:
    NumberedItem(double x, double y, int number)
        : GMAbstractPointQuadTreeItem(GMPoint{x, y})
        , number(number)
    {
    }
    bool equals(const GMAbstractPointQuadTreeItem &other) const override
    {
        const auto *item = dynamic_cast<const NumberedItem *>(&other);
        return item && item->number == number;
    }
    const int number;
};

using ItemPtr = GMPointQuadTree::ItemPtr;

ItemPtr item(double x, double y, int number)
{
    return std::make_shared<NumberedItem>(x, y, number);
}

QList<int> numbers(const GMPointQuadTree::ItemList &items)
{
    QList<int> result;
    for (const ItemPtr &entry : items)
        result.append(static_cast<const NumberedItem *>(entry.get())->number);
    return result;
}

// All item numbers stored in a subtree, depth first in child order.
QList<int> storedNumbers(const GMPointQuadTree &node)
{
    QList<int> result = numbers(node.items());
    for (const auto &child : node.children())
        result += storedNumbers(*child);
    return result;
}

// Items spread over [0.05, 0.14] x [0.05, 0.25] (fifty by default), numbered 1000 and up.
void addFiller(GMPointQuadTree &tree, int count = 50)
{
    for (int i = 0; i < count; ++i)
        tree.add(item(0.05 + (i % 10) * 0.01, 0.05 + (i / 10) * 0.02, 1000 + i));
}

const GMBounds WHOLE_PLANE(-10.0, 10.0, -10.0, 10.0);

} // namespace

class TestGMPointQuadTree : public QObject
{
    Q_OBJECT

private slots:
    void boundsEdges_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("contained");
        QTest::newRow("inside") << 0.5 << 0.5 << true;
        QTest::newRow("min corner") << 0.0 << 0.0 << true;
        QTest::newRow("max corner") << 1.0 << 1.0 << true;
        QTest::newRow("beyond maxX") << 1.0000001 << 0.5 << false;
        QTest::newRow("below minY") << 0.5 << -1e-12 << false;
        QTest::newRow("NaN x") << std::nan("") << 0.5 << false;
        QTest::newRow("NaN y") << 0.5 << std::nan("") << false;
    }

    void boundsEdges()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, contained);
        const GMBounds bounds(0.0, 1.0, 0.0, 1.0);
        QCOMPARE(bounds.contains(x, y), contained);
        QCOMPARE(bounds.contains(GMPoint{x, y}), contained);
    }

    void boundsOrderAndIntersection()
    {
        // Built as (minX, maxX, minY, maxY).
        const GMBounds bounds(1.0, 3.0, 10.0, 20.0);
        QCOMPARE(bounds.minX, 1.0);
        QCOMPARE(bounds.maxX, 3.0);
        QCOMPARE(bounds.minY, 10.0);
        QCOMPARE(bounds.maxY, 20.0);
        QCOMPARE(bounds.midX, 2.0);
        QCOMPARE(bounds.midY, 15.0);
        QVERIFY(bounds.contains(GMBounds(1.0, 3.0, 10.0, 20.0)));
        QVERIFY(!bounds.contains(GMBounds(0.9, 3.0, 10.0, 20.0)));
        QVERIFY(bounds.intersects(GMBounds(2.9, 5.0, 19.0, 30.0)));
        // Sharing an edge or a corner only is no intersection.
        QVERIFY(!bounds.intersects(GMBounds(3.0, 5.0, 10.0, 20.0)));
        QVERIFY(!bounds.intersects(3.0, 5.0, 20.0, 30.0));
        QVERIFY(!bounds.intersects(std::nan(""), 5.0, 10.0, 20.0));
    }

    void splitsAtFiftyFirstItem()
    {
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        QCOMPARE(tree.capacity(), 50);
        QCOMPARE(tree.maxDepth(), 40);
        for (int i = 0; i < 50; ++i)
            tree.add(item((i % 7) / 7.0 + 0.01, (i / 7) / 8.0 + 0.01, i));
        QVERIFY(tree.children().empty());
        QCOMPARE(int(tree.items().size()), 50);

        tree.add(item(0.9, 0.9, 50));
        QCOMPARE(int(tree.children().size()), 4);
        QVERIFY(tree.items().empty());
        QList<int> stored = storedNumbers(tree);
        std::sort(stored.begin(), stored.end());
        QCOMPARE(stored.size(), 51);
        QCOMPARE(stored.first(), 0);
        QCOMPARE(stored.last(), 50);
        for (const auto &child : tree.children())
            QCOMPARE(child->depth(), 1);
        QCOMPARE(tree.children()[3]->bounds().minX, 0.5);
        QCOMPARE(tree.children()[3]->bounds().maxY, 1.0);
    }

    void crowdReachesDepthCap()
    {
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        for (int i = 0; i < 51; ++i)
            tree.add(item(0.3, 0.3, i));
        const GMPointQuadTree *node = &tree;
        int path = 0;
        while (!node->children().empty()) {
            QVERIFY(node->items().empty());
            // Only the child on the point's way holds anything.
            int holding = 0;
            const GMPointQuadTree *next = nullptr;
            for (const auto &child : node->children()) {
                if (!storedNumbers(*child).isEmpty()) {
                    ++holding;
                    next = child.get();
                }
            }
            QCOMPARE(holding, 1);
            node = next;
            ++path;
        }
        QCOMPARE(path, 40);
        QCOMPARE(node->depth(), 40);
        QCOMPARE(int(node->items().size()), 51);

        for (int i = 51; i < 120; ++i)
            tree.add(item(0.3, 0.3, i));
        QVERIFY(node->children().empty());
        QCOMPARE(int(node->items().size()), 120);
        QCOMPARE(int(tree.search(GMBounds(0.29, 0.31, 0.29, 0.31)).size()), 120);
    }

    void placesPointsOnMiddleLinesAndEdges_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("child");
        QTest::newRow("centre") << 0.5 << 0.5 << 3;
        QTest::newRow("on midX, upper half") << 0.5 << 0.25 << 1;
        QTest::newRow("on midY, left half") << 0.25 << 0.5 << 2;
        QTest::newRow("just below both") << 0.4999999 << 0.4999999 << 0;
        QTest::newRow("root max corner") << 1.0 << 1.0 << 3;
        QTest::newRow("root maxX edge") << 1.0 << 0.2 << 1;
        QTest::newRow("root min corner") << 0.0 << 0.0 << 0;
    }

    void placesPointsOnMiddleLinesAndEdges()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, child);
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        addFiller(tree);
        tree.add(item(x, y, 7));
        QCOMPARE(int(tree.children().size()), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(storedNumbers(*tree.children()[size_t(i)]).contains(7), i == child);
        QCOMPARE(numbers(tree.search(WHOLE_PLANE)).count(7), 1);
    }

    void neverStoresOutsidePoints_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("right of the square") << 1.0001 << 0.5;
        QTest::newRow("left of the square") << -0.1 << 0.5;
        QTest::newRow("above the square") << 0.5 << -2.0;
        QTest::newRow("NaN x") << nan << 0.5;
        QTest::newRow("NaN y") << 0.5 << nan;
        QTest::newRow("infinite y") << 0.5 << std::numeric_limits<double>::infinity();
    }

    void neverStoresOutsidePoints()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        const ItemPtr outside = item(x, y, 1);
        tree.add(outside);
        QVERIFY(tree.items().empty());
        QVERIFY(tree.search(WHOLE_PLANE).empty());
        QVERIFY(tree.search(GMBounds(-INFINITY, INFINITY, -INFINITY, INFINITY)).empty());
        QVERIFY(!tree.remove(outside));

        addFiller(tree, 60);
        tree.add(outside);
        QCOMPARE(int(tree.search(WHOLE_PLANE).size()), 60);
    }

    void searchIsStrictAtMiddleLines_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<double>("boxMaxX");
        QTest::addColumn<bool>("found");
        // Stored in the larger-side child, which the box only touches along its edge.
        QTest::newRow("split, box ends on midX") << true << 0.5 << false;
        QTest::newRow("split, box crosses midX") << true << 0.5000001 << true;
        // A single leaf is visited and tests the point, edges included.
        QTest::newRow("leaf, box ends on the point") << false << 0.5 << true;
    }

    void searchIsStrictAtMiddleLines()
    {
        QFETCH(bool, split);
        QFETCH(double, boxMaxX);
        QFETCH(bool, found);
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        if (split)
            addFiller(tree);
        tree.add(item(0.5, 0.2, 7));
        QCOMPARE(tree.children().empty(), !split);
        const GMBounds box(0.4, boxMaxX, 0.1, 0.3);
        QVERIFY(box.contains(0.5, 0.2));
        QCOMPARE(numbers(tree.search(box)).contains(7), found);
    }

    void searchKeepsInsertionOrder()
    {
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        const QList<int> order{5, 3, 9, 1, 7};
        for (int number : order)
            tree.add(item(0.1 * number, 0.05 * number, number));
        QCOMPARE(numbers(tree.search(GMBounds(0.0, 1.0, 0.0, 1.0))), order);

        // After a split: child by child in child order, each leaf in insertion order, the
        // leaf covered by the box taken as a whole.
        addFiller(tree, 46);
        QCOMPARE(int(tree.children().size()), 4);
        const QList<int> all = numbers(tree.search(WHOLE_PLANE));
        QCOMPARE(all.size(), 51);
        QCOMPARE(all.mid(0, 3), (QList<int>{3, 1, 1000}));
        QCOMPARE(all.mid(all.size() - 3), (QList<int>{5, 9, 7}));
        QCOMPARE(numbers(tree.search(GMBounds(0.5, 1.0, 0.0, 0.5))), (QList<int>{5, 9, 7}));
        // A box that cuts a leaf tests each point.
        QCOMPARE(numbers(tree.search(GMBounds(0.55, 1.0, 0.0, 0.5))), (QList<int>{9, 7}));
    }

    void removesFirstEqualItem()
    {
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        const ItemPtr twice = item(0.25, 0.75, 1);
        tree.add(twice);
        tree.add(item(0.3, 0.3, 2));
        tree.add(twice);
        QCOMPARE(numbers(tree.search(WHOLE_PLANE)), (QList<int>{1, 2, 1}));

        QVERIFY(tree.remove(item(0.25, 0.75, 1)));
        QCOMPARE(numbers(tree.search(WHOLE_PLANE)), (QList<int>{2, 1}));
        QVERIFY(tree.remove(twice));
        QCOMPARE(numbers(tree.search(WHOLE_PLANE)), (QList<int>{2}));
        QVERIFY(!tree.remove(twice));
        // An equal item under another point leads to another leaf.
        addFiller(tree);
        tree.add(twice);
        QVERIFY(!tree.remove(item(0.75, 0.75, 1)));
        QVERIFY(!tree.remove(item(0.5, 0.5, 99)));
        QVERIFY(tree.remove(item(0.25, 0.75, 1)));
    }

    void removalKeepsChildren()
    {
        GMPointQuadTree tree(0.0, 1.0, 0.0, 1.0);
        addFiller(tree, 51);
        QCOMPARE(int(tree.children().size()), 4);
        for (int i = 0; i < 51; ++i)
            QVERIFY(tree.remove(item(0.05 + (i % 10) * 0.01, 0.05 + (i / 10) * 0.02, 1000 + i)));
        QVERIFY(tree.search(WHOLE_PLANE).empty());
        QCOMPARE(int(tree.children().size()), 4);
        QVERIFY(tree.items().empty());
    }

    void clearStartsAgain()
    {
        GMPointQuadTree tree(GMBounds(0.0, 1.0, 0.0, 1.0));
        addFiller(tree, 200);
        QVERIFY(!tree.children().empty());
        tree.clear();
        QVERIFY(tree.children().empty());
        QVERIFY(tree.items().empty());
        tree.add(item(0.9, 0.9, 1));
        QVERIFY(tree.children().empty());
        QCOMPARE(numbers(tree.items()), (QList<int>{1}));
    }
};

QTEST_APPLESS_MAIN(TestGMPointQuadTree)
#include "tst_gmpointquadtree.moc"
