#include "search/qkdtreedistancemetric.h"

#include <cmath>

QKDTreeDistanceMetric::QKDTreeDistanceMetric() = default;

QKDTreeDistanceMetric::~QKDTreeDistanceMetric() = default;

double QKDTreeDistanceMetric::distance(const QVector<double> &a, const QVector<double> &b) const
{
    double sum = 0.0;
    const int dimension = qMin(a.size(), b.size());
    for (int i = 0; i < dimension; ++i) {
        const double d = a.at(i) - b.at(i);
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
