#include "search/qkdtree.h"

#include "search/qkdtreedistancemetric.h"
#include "search/qkdtreenode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

/// A strict weak order of coordinates that puts NaN after every number.
bool coordinateLess(double a, double b)
{
    return !std::isnan(a) && (std::isnan(b) || a < b);
}

struct Range {
    int lo;
    int hi;
    int depth;
};

struct Pending {
    int lo;
    int hi;
    double bound;
};

} // namespace

QKDTree::QKDTree(int dimension, bool allowDuplicates, QKDTreeDistanceMetric *metric)
    : m_dimension(dimension)
    , m_allowDuplicates(allowDuplicates)
    , m_metric(metric ? metric : new QKDTreeDistanceMetric)
{
}

QKDTree::~QKDTree()
{
    clear();
    delete m_metric;
}

bool QKDTree::insert(QKDTreeNode *node, QString *errorText)
{
    if (!node) {
        if (errorText)
            *errorText = QStringLiteral("Cannot add null node");
        return false;
    }
    if (node->getDimension() != m_dimension) {
        if (errorText)
            *errorText = QStringLiteral("Node dimension %1 does not match tree dimension %2")
                             .arg(node->getDimension())
                             .arg(m_dimension);
        return false;
    }
    if (!m_allowDuplicates) {
        if (m_keys.contains(node->getKey())) {
            if (errorText)
                *errorText = QStringLiteral("Cannot add duplicate");
            return false;
        }
        m_keys.insert(node->getKey());
    }
    m_nodes.push_back(node);
    m_built = false;
    return true;
}

bool QKDTree::nearest(const QGeoCoordinate &position, QKDTreeNode **node, QString *errorText)
{
    return nearest(QVector<double>{position.longitude(), position.latitude()}, node, errorText);
}

bool QKDTree::nearest(const QVector<double> &key, QKDTreeNode **node, QString *errorText)
{
    if (m_nodes.empty()) {
        if (errorText)
            *errorText = QStringLiteral("Tree is empty");
        return false;
    }
    if (key.size() != m_dimension) {
        if (errorText)
            *errorText =
                QStringLiteral("Key dimension %1 does not match tree dimension %2").arg(key.size()).arg(m_dimension);
        return false;
    }
    if (std::any_of(key.cbegin(), key.cend(), [](double v) { return std::isnan(v); })) {
        if (errorText)
            *errorText = QStringLiteral("Position is not valid");
        return false;
    }
    if (!m_built)
        build();

    const int dim = m_dimension;
    const double *query = key.constData();
    QKDTreeNode *best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto visit = [&](int place) {
        const double d = m_metric->distance(&m_coords[size_t(place) * size_t(dim)], query, dim);
        if (d < bestDistance) {
            bestDistance = d;
            best = m_order[size_t(place)];
        }
    };

    // Depth first, the nearer child first; a pending range is dropped once its bound is no
    // longer below the best distance. The stack holds at most two ranges per level.
    std::vector<Pending> stack;
    stack.reserve(64);
    stack.push_back({0, int(m_order.size()), 0.0});
    while (!stack.empty()) {
        const Pending range = stack.back();
        stack.pop_back();
        if (range.bound >= bestDistance)
            continue;
        if (range.hi - range.lo <= LEAF_SIZE) {
            for (int place = range.lo; place < range.hi; ++place)
                visit(place);
            continue;
        }
        const int mid = (range.lo + range.hi) / 2;
        visit(mid);
        Pending children[2];
        int count = 0;
        for (const auto &child : {std::make_pair(range.lo, mid), std::make_pair(mid + 1, range.hi)}) {
            if (child.first >= child.second)
                continue;
            const size_t root = size_t((child.first + child.second) / 2) * size_t(dim);
            const double bound = m_metric->lowerBound(query, &m_boxMin[root], &m_boxMax[root], dim);
            // A bound that is not a number never prunes.
            children[count++] = {child.first, child.second, std::isnan(bound) ? -1.0 : bound};
        }
        if (count == 2 && children[0].bound < children[1].bound)
            std::swap(children[0], children[1]);
        for (int i = 0; i < count; ++i) {
            if (children[i].bound < bestDistance)
                stack.push_back(children[i]);
        }
    }
    if (!best) {
        if (errorText)
            *errorText = QStringLiteral("No node has a distance to the position");
        return false;
    }
    *node = best;
    return true;
}

void QKDTree::clear()
{
    for (QKDTreeNode *node : m_nodes)
        delete node;
    m_nodes.clear();
    m_keys.clear();
    m_order.clear();
    m_coords.clear();
    m_boxMin.clear();
    m_boxMax.clear();
    m_built = true;
}

void QKDTree::build()
{
    const size_t n = m_nodes.size();
    const size_t dim = size_t(m_dimension);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> keys(n * dim);
    for (size_t i = 0; i < n; ++i)
        std::copy(m_nodes[i]->getKey().cbegin(), m_nodes[i]->getKey().cend(), keys.begin() + long(i * dim));

    // Median splits over an explicit list of ranges: the stack never holds more than two
    // ranges per level of the tree.
    std::vector<Range> ranges;
    ranges.push_back({0, int(n), 0});
    while (!ranges.empty()) {
        const Range range = ranges.back();
        ranges.pop_back();
        if (range.hi - range.lo <= LEAF_SIZE)
            continue;
        const size_t axis = size_t(range.depth) % dim;
        const int mid = (range.lo + range.hi) / 2;
        std::nth_element(order.begin() + range.lo, order.begin() + mid, order.begin() + range.hi,
                         [&keys, axis, dim](int a, int b) {
                             return coordinateLess(keys[size_t(a) * dim + axis], keys[size_t(b) * dim + axis]);
                         });
        ranges.push_back({range.lo, mid, range.depth + 1});
        ranges.push_back({mid + 1, range.hi, range.depth + 1});
    }

    m_order.resize(n);
    m_coords.resize(n * dim);
    for (size_t i = 0; i < n; ++i) {
        m_order[i] = m_nodes[size_t(order[i])];
        std::copy_n(&keys[size_t(order[i]) * dim], dim, &m_coords[i * dim]);
    }

    // The boxes, children before parents: a leaf's box spans its keys, a larger range's box
    // joins its root's key with the boxes of its two children. NaN coordinates take no part
    // (fmin and fmax skip them).
    m_boxMin.assign(n * dim, std::numeric_limits<double>::quiet_NaN());
    m_boxMax.assign(n * dim, std::numeric_limits<double>::quiet_NaN());
    std::vector<std::pair<Range, bool>> walk;
    walk.push_back({{0, int(n), 0}, false});
    while (!walk.empty()) {
        const auto entry = walk.back();
        walk.pop_back();
        const Range range = entry.first;
        if (range.lo >= range.hi)
            continue;
        const int mid = (range.lo + range.hi) / 2;
        const bool leaf = range.hi - range.lo <= LEAF_SIZE;
        if (!leaf && !entry.second) {
            walk.push_back({range, true});
            walk.push_back({{range.lo, mid, 0}, false});
            walk.push_back({{mid + 1, range.hi, 0}, false});
            continue;
        }
        const size_t at = size_t(mid) * dim;
        for (size_t k = 0; k < dim; ++k) {
            double low = m_coords[at + k];
            double high = low;
            if (leaf) {
                for (int place = range.lo; place < range.hi; ++place) {
                    low = std::fmin(low, m_coords[size_t(place) * dim + k]);
                    high = std::fmax(high, m_coords[size_t(place) * dim + k]);
                }
            } else {
                for (const auto &child : {std::make_pair(range.lo, mid), std::make_pair(mid + 1, range.hi)}) {
                    if (child.first >= child.second)
                        continue;
                    const size_t root = size_t((child.first + child.second) / 2) * dim;
                    low = std::fmin(low, m_boxMin[root + k]);
                    high = std::fmax(high, m_boxMax[root + k]);
                }
            }
            m_boxMin[at + k] = low;
            m_boxMax[at + k] = high;
        }
    }
    m_built = true;
}
