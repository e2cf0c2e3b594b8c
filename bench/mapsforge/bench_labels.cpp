// The labels of a dense tile: 2,000 symbols and road names thinned by priority with
// MFLabelLayout::collisionFreeByPriority, side by side with a bare greedy loop over plain
// rectangles with the same clash rule (goal: within 2 times the bare loop); and road names
// placed along 1,000 ways with MFWayLabelPlacer::placeTexts. Prints the times and the ratio.
// Usage: QT_QPA_PLATFORM=offscreen bench_labels [Qt Test options]

#include <QTest>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/graphics/mfwaytextcontainer.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/render/mflabellayout.h"
#include "mapsforge/render/mfwaylabelplacer.h"

namespace {

using Label = QSharedPointer<MFMapElementContainer>;

const int LABELS = 2000;
const int WAYS = 1000;

// A label as the bare loop sees it.
struct Box {
    double left;
    double top;
    double right;
    double bottom;
    int priority;
    bool always;
};

} // namespace

class BenchLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QRandomGenerator random(71);
        const QSharedPointer<MFBitmap> arrow = m_factory.createBitmap(16, 16, true);
        m_paint = m_factory.createPaint();
        m_paint->setTextSize(12);
        const MFPoint origin(256 * 4400.0, 256 * 2680.0);
        for (int i = 0; i < LABELS; ++i) {
            const MFPoint at = origin.offset(random.bounded(256.0), random.bounded(256.0));
            const auto display = random.bounded(10) == 0 ? MFDisplay::ALWAYS : MFDisplay::IFSPACE;
            const int priority = random.bounded(100);
            const MFPoint end = at.offset(40 + random.bounded(60.0), random.bounded(20.0));
            const Label label = i % 2 ? Label(new MFSymbolContainer(at, display, priority, arrow, 0, true))
                                      : Label(new MFWayTextContainer(at, end, display, priority, QStringLiteral("Weg"),
                                                                     m_paint, QSharedPointer<MFPaint>(), 14));
            m_labels.append(label);
            const MFRectangle box = label->getBoundaryAbsolute();
            m_boxes.push_back({box.left, box.top, box.right, box.bottom, priority, display == MFDisplay::ALWAYS});
        }

        m_tile = MFTile(4400, 2680, 13, 256);
        for (int i = 0; i < WAYS; ++i) {
            QVector<MFPoint> way;
            MFPoint at = origin.offset(random.bounded(256.0), random.bounded(256.0));
            for (int j = random.bounded(5, 20); j > 0; --j) {
                way.append(at);
                at = at.offset(random.bounded(240.0) - 120.0, random.bounded(240.0) - 120.0);
            }
            m_ways.append(way);
        }
    }

    void collisionFreeByPriority()
    {
        int kept = 0;
        QBENCHMARK
        {
            // The renderer hands over a list of its own: the copy of the fixture's list is
            // made whole (one node per label) before the clock starts.
            QList<Label> labels = m_labels;
            labels.detach();
            QElapsedTimer timer;
            timer.start();
            kept = MFLabelLayout::collisionFreeByPriority(labels).size();
            m_layoutTime += timer.nsecsElapsed();
            ++m_layoutRounds;
        }
        m_kept = kept;
        QVERIFY(kept > 0);
    }

    void bareGreedyLoop()
    {
        int kept = 0;
        QBENCHMARK
        {
            QElapsedTimer timer;
            timer.start();
            std::vector<Box> boxes = m_boxes;
            std::sort(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) { return a.priority > b.priority; });
            std::vector<Box> result;
            for (const Box &box : boxes) {
                const bool clashes = std::any_of(result.cbegin(), result.cend(), [&box](const Box &other) {
                    return !box.always && !other.always && other.right >= box.left && box.right >= other.left
                           && other.bottom >= box.top && box.bottom >= other.top;
                });
                if (!clashes)
                    result.push_back(box);
            }
            kept = int(result.size());
            m_bareTime += timer.nsecsElapsed();
            ++m_bareRounds;
        }
        QCOMPARE(kept, m_kept);
    }

    void placeTexts()
    {
        int placed = 0;
        QBENCHMARK
        {
            QElapsedTimer timer;
            timer.start();
            QList<Label> labels;
            for (const QVector<MFPoint> &way : qAsConst(m_ways))
                MFWayLabelPlacer::placeTexts(m_tile, m_tile, QStringLiteral("Hauptstraße"), MFDisplay::IFSPACE, 1, 0,
                                             m_paint, QSharedPointer<MFPaint>(), true, 50, 10, false, {way}, labels);
            placed = labels.size();
            m_placeTime += timer.nsecsElapsed();
            ++m_placeRounds;
        }
        QVERIFY(placed > 0);
    }

    void cleanupTestCase()
    {
        QTextStream out(stdout);
        if (m_layoutRounds && m_bareRounds) {
            const double layout = m_layoutTime / 1e6 / m_layoutRounds;
            const double bare = m_bareTime / 1e6 / m_bareRounds;
            out << QStringLiteral("%1 labels, %2 kept\n").arg(LABELS).arg(m_kept);
            out << QStringLiteral("  collisionFreeByPriority: %1 ms\n").arg(layout, 0, 'f', 3);
            out << QStringLiteral("  bare greedy loop: %1 ms\n").arg(bare, 0, 'f', 3);
            out << QStringLiteral("  ratio: %1 (goal: at most 2)\n").arg(layout / bare, 0, 'f', 2);
        }
        if (m_placeRounds)
            out << QStringLiteral("texts along %1 ways: %2 ms\n")
                       .arg(WAYS)
                       .arg(m_placeTime / 1e6 / m_placeRounds, 0, 'f', 3);
    }

private:
    QMFGraphicFactory m_factory;
    QSharedPointer<MFPaint> m_paint;
    QList<Label> m_labels;
    std::vector<Box> m_boxes;
    MFTile m_tile;
    QVector<QVector<MFPoint>> m_ways;
    int m_kept = 0;
    qint64 m_layoutTime = 0;
    int m_layoutRounds = 0;
    qint64 m_bareTime = 0;
    int m_bareRounds = 0;
    qint64 m_placeTime = 0;
    int m_placeRounds = 0;
};

QTEST_MAIN(BenchLabels)
#include "bench_labels.moc"
