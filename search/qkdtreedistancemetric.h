#pragma once

#include <QVector>

/// The distance of two keys of a QKDTree: the Euclidean distance unless a subclass measures
/// otherwise. A subclass that changes distance() changes lowerBound() to match.
class QKDTreeDistanceMetric
{
public:
    QKDTreeDistanceMetric();
    virtual ~QKDTreeDistanceMetric();

    /// The distance of two keys of the same dimension.
    virtual double distance(const QVector<double> &a, const QVector<double> &b) const;
    /// The same for two keys of `dimension` coordinates each; the tree searches through it.
    virtual double distance(const double *a, const double *b, int dimension) const;

    /// A value no greater than the distance from `query` to any key inside the box that
    /// reaches from `boxMin` to `boxMax` in every coordinate (bounds included). The tree
    /// leaves out a box whose bound is not below the best distance found so far, so a bound
    /// that is too large loses results; 0 is always correct.
    virtual double lowerBound(const double *query, const double *boxMin, const double *boxMax, int dimension) const;
};
