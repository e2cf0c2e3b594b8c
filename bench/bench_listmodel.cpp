// Times a list of many items and a sorted, filtered view over it, per item:
// a QML list of thousands of tracks or points of interest must stay responsive.
// Usage: bench_listmodel [item count]   (default 100000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

#include "models/qqmlobjectlistmodel.h"
#include "models/qqmlsortfilterproxymodel.h"

namespace {

class BenchItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)

public:
    BenchItem(const QString &name, double distance)
        : m_name(name)
        , m_distance(distance)
    {
    }
    QString name() const { return m_name; }
    double distance() const { return m_distance; }
    void setDistance(double distance)
    {
        if (m_distance == distance)
            return;
        m_distance = distance;
        emit distanceChanged();
    }

signals:
    void nameChanged();
    void distanceChanged();

private:
    QString m_name;
    double m_distance;
};

class BenchItemList : public QQmlObjectListModel<BenchItem>
{
    Q_OBJECT
public:
    using QQmlObjectListModel<BenchItem>::QQmlObjectListModel;
};

class SortedBenchItemList : public QQmlSortFilterProxyModel<BenchItemList, BenchItem>
{
    Q_OBJECT
public:
    SortedBenchItemList() { sort(0, Qt::AscendingOrder); }

    // invalidateFilter() hides and shows rows range by range, which costs time
    // in proportion to rows times ranges; invalidate() rebuilds the mapping once,
    // on the next read (rowCount() below forces it).
    void setSearchPattern(const QString &pattern, bool rebuild)
    {
        m_searchPattern = pattern;
        if (rebuild)
            invalidate();
        else
            invalidateFilter();
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const BenchItem *a = sourceItem(left.row());
        const BenchItem *b = sourceItem(right.row());
        return a && b && a->distance() < b->distance();
    }
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        const BenchItem *item = sourceItem(sourceRow);
        return item && item->name().contains(m_searchPattern);
    }

private:
    QString m_searchPattern;
};

QList<BenchItem *> makeItems(int count)
{
    QList<BenchItem *> items;
    items.reserve(count);
    quint32 seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        items << new BenchItem(QStringLiteral("track %1").arg(i), double(seed % 1000000) / 10.0);
    }
    return items;
}

void report(QTextStream &out, const char *what, qint64 nanoseconds, int count)
{
    out << qSetFieldWidth(52) << Qt::left << what << qSetFieldWidth(0)
        << QString::number(double(nanoseconds) / 1e6, 'f', 1) << " ms  "
        << QString::number(double(nanoseconds) / count, 'f', 0) << " ns/item\n";
    out.flush();
}

qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    out << "items: " << count << "\n";

    {
        BenchItemList list;
        const QList<BenchItem *> items = makeItems(count);
        report(out, "append one by one", timed([&]() {
                   for (BenchItem *item : items)
                       list.append(item);
               }),
               count);
        report(out, "clear", timed([&]() { list.clear(); }), count);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    BenchItemList list;
    SortedBenchItemList sorted;
    sorted.setSourceModel(&list);
    const QList<BenchItem *> items = makeItems(count);
    report(out, "append as one batch, view sorts", timed([&]() { list.append(items); }), count);
    report(out, "filter by name (\"7\"), invalidateFilter()",
           timed([&]() { sorted.setSearchPattern(QStringLiteral("7"), false); }), count);
    report(out, "filter cleared, invalidateFilter()", timed([&]() { sorted.setSearchPattern(QString(), false); }),
           count);
    report(out, "filter by name (\"7\"), invalidate()", timed([&]() {
               sorted.setSearchPattern(QStringLiteral("7"), true);
               sorted.rowCount();
           }),
           count);
    report(out, "filter cleared, invalidate()", timed([&]() {
               sorted.setSearchPattern(QString(), true);
               sorted.rowCount();
           }),
           count);
    report(out, "get() of every view row", timed([&]() {
               for (int row = 0; row < count; ++row)
                   sorted.get(row);
           }),
           count);
    const int changes = 100;
    report(out, "100 item changes re-sorted (per list item)", timed([&]() {
               for (int i = 0; i < changes; ++i)
                   items.at(i * (count / changes))->setDistance(-i);
           }),
           count);
    report(out, "toVarArray", timed([&]() { list.toVarArray(); }), count);
    report(out, "clear with view", timed([&]() { list.clear(); }), count);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

#include "bench_listmodel.moc"
