#pragma once

#include <QVector>

/// One entry of a QKDTree: a key of fixed dimension (for geographic trees longitude, then
/// latitude, in degrees). Subclasses carry what the entry stands for; the tree owns its nodes.
class QKDTreeNode
{
public:
    explicit QKDTreeNode(const QVector<double> &key);
    virtual ~QKDTreeNode();

    QKDTreeNode(const QKDTreeNode &) = delete;
    QKDTreeNode &operator=(const QKDTreeNode &) = delete;

    const QVector<double> &getKey() const { return m_key; }
    int getDimension() const { return m_key.size(); }

private:
    QVector<double> m_key;
};
