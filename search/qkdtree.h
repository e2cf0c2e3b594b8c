#pragma once

#include <QGeoCoordinate>
#include <QSet>
#include <QString>
#include <QVector>

#include <vector>

class QKDTreeDistanceMetric;
class QKDTreeNode;

/// A k-d tree of a fixed dimension for nearest-neighbour search. It owns its nodes and its
/// metric (a Euclidean QKDTreeDistanceMetric when none is given).
///
/// insert() takes a node at once; the first nearest() after one or more inserts builds a
/// balanced tree over all nodes: median splits, each level on the next coordinate in turn,
/// each subtree with the bounding box of its keys. So the order of insertion never shapes the
/// tree, and neither building nor searching recurses.
/// nearest() leaves out a subtree when the metric's lowerBound() for its box is not below
/// the best distance found so far. GUI thread only; not reentrant.
class QKDTree
{
public:
    QKDTree(int dimension, bool allowDuplicates, QKDTreeDistanceMetric *metric = nullptr);
    ~QKDTree();

    QKDTree(const QKDTree &) = delete;
    QKDTree &operator=(const QKDTree &) = delete;

    int getDimension() const { return m_dimension; }
    int size() const { return int(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }

    /// Takes ownership of the node and returns true. Refuses (false, with errorText set when
    /// given) a null node, a key of another dimension, and, when duplicates are not allowed, a
    /// key equal to one in the tree; a refused node stays the caller's.
    bool insert(QKDTreeNode *node, QString *errorText = nullptr);

    /// The node nearest to the key (longitude, latitude) of position under the metric.
    /// Returns false, leaving *node alone, when the tree is empty, when its dimension is not 2
    /// or when the position has no valid longitude and latitude.
    bool nearest(const QGeoCoordinate &position, QKDTreeNode **node, QString *errorText = nullptr);
    /// The same for a key of the tree's dimension.
    bool nearest(const QVector<double> &key, QKDTreeNode **node, QString *errorText = nullptr);

    /// Deletes every node.
    void clear();

private:
    void build();

    int m_dimension;
    bool m_allowDuplicates;
    QKDTreeDistanceMetric *m_metric;
    std::vector<QKDTreeNode *> m_nodes;
    QSet<QVector<double>> m_keys;
    bool m_built = true;

    // The built tree over the nodes [lo, hi) of m_order: a range of at most LEAF_SIZE nodes is
    // a leaf searched in full; a larger one has its root at the middle place
    // mid = (lo + hi) / 2 and children over [lo, mid) and [mid + 1, hi). m_coords holds the key
    // of the node at each place, m_boxMin and m_boxMax the box of the range whose middle place
    // it is.
    static constexpr int LEAF_SIZE = 8;
    std::vector<QKDTreeNode *> m_order;
    std::vector<double> m_coords;
    std::vector<double> m_boxMin;
    std::vector<double> m_boxMax;
};
