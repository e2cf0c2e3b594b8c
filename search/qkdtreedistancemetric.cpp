#include "search/qkdtreedistancemetric.h"

#include <cmath>

QKDTreeDistanceMetric::QKDTreeDistanceMetric() = default;

QKDTreeDistanceMetric::~QKDTreeDistanceMetric() = default;

double QKDTreeDistanceMetric::distance(const QVector<double> &a, const QVector<double> &b) const
{
    return distance(a.constData(), b.constData(), qMin(a.size(), b.size()));
}

double QKDTreeDistanceMetric::distance(const double *a, const double *b, int dimension) const
{
    double sum = 0.0;
    for (int i = 0; i < dimension; ++i) {
        const double d = a[i] - b[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

double QKDTreeDistanceMetric::lowerBound(const double *query, const double *boxMin, const double *boxMax,
                                         int dimension) const
{
    double sum = 0.0;
    for (int i = 0; i < dimension; ++i) {
        double d = 0.0;
        if (query[i] < boxMin[i])
            d = boxMin[i] - query[i];
        else if (query[i] > boxMax[i])
            d = query[i] - boxMax[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}
