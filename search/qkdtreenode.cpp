#include "search/qkdtreenode.h"

QKDTreeNode::QKDTreeNode(const QVector<double> &key)
    : m_key(key)
{
}

QKDTreeNode::~QKDTreeNode() = default;
