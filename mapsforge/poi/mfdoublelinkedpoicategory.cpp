#include "mapsforge/poi/mfdoublelinkedpoicategory.h"

#include <QStack>

namespace {

const QString LINE_END = QStringLiteral("\r\n");

QString graphVizNode(const MFPoiCategory *category)
{
    return QStringLiteral("%1 (%2)").arg(category->getTitle(), QString::number(category->getId()));
}

void addToParent(MFPoiCategory *parent, MFPoiCategory *child)
{
    if (auto *linked = dynamic_cast<MFDoubleLinkedPoiCategory *>(parent))
        linked->addChild(child);
}

} // namespace

MFDoubleLinkedPoiCategory::MFDoubleLinkedPoiCategory(const QString &title, MFPoiCategory *parent)
    : MFDoubleLinkedPoiCategory(title, parent, -1)
{
}

MFDoubleLinkedPoiCategory::MFDoubleLinkedPoiCategory(const QString &title, MFPoiCategory *parent, int id)
    : m_title(title)
    , m_parent(parent)
    , m_id(id)
{
    addToParent(parent, this);
}

QSet<MFPoiCategory *> MFDoubleLinkedPoiCategory::deepChildren() const
{
    QSet<MFPoiCategory *> result;
    QStack<const MFPoiCategory *> stack;
    stack.push(this);
    while (!stack.isEmpty()) {
        const MFPoiCategory *category = stack.pop();
        const QSet<MFPoiCategory *> children = category->getChildren();
        for (MFPoiCategory *child : children) {
            // A child met twice would otherwise be walked twice (and a loop forever).
            if (child == this || result.contains(child))
                continue;
            result.insert(child);
            stack.push(child);
        }
    }
    return result;
}

QSet<MFPoiCategory *> MFDoubleLinkedPoiCategory::getChildren() const
{
    return m_children;
}

int MFDoubleLinkedPoiCategory::getId() const
{
    return m_id;
}

MFPoiCategory *MFDoubleLinkedPoiCategory::getParent() const
{
    return m_parent;
}

QString MFDoubleLinkedPoiCategory::getTitle() const
{
    return m_title;
}

void MFDoubleLinkedPoiCategory::setParent(MFPoiCategory *parent)
{
    m_parent = parent;
    addToParent(parent, this);
}

void MFDoubleLinkedPoiCategory::addChild(MFPoiCategory *category)
{
    m_children.insert(category);
}

QString MFDoubleLinkedPoiCategory::toString() const
{
    return QStringLiteral("DoubleLinked POICategory: ('%1',%2) @ %3")
        .arg(m_title, QString::number(m_id), QString::number(hashCode()));
}

int MFDoubleLinkedPoiCategory::calculateCategoryIds(MFDoubleLinkedPoiCategory *root, int firstId)
{
    int next = firstId;
    const QList<MFPoiCategory *> children = root->m_children.values();
    for (MFPoiCategory *child : children) {
        if (auto *linked = dynamic_cast<MFDoubleLinkedPoiCategory *>(child))
            next = calculateCategoryIds(linked, next);
    }
    // The children's hashes changed with their ids: rebuild the set so lookups find them.
    root->m_children = QSet<MFPoiCategory *>(children.cbegin(), children.cend());
    root->m_id = next;
    return next + 1;
}

QString MFDoubleLinkedPoiCategory::getGraphVizString(const MFPoiCategory *root)
{
    QString text = QStringLiteral("// dot test.dot -Tpng > test.png") + LINE_END;
    text += QStringLiteral("digraph Categories {") + LINE_END;
    text += QStringLiteral("  graph [") + LINE_END;
    text += QStringLiteral("rankdir = \"LR\"") + LINE_END;
    text += QStringLiteral("]") + LINE_END;
    text += LINE_END;
    text += QStringLiteral("node [") + LINE_END;
    text += QStringLiteral("shape = \"plaintext\"") + LINE_END;
    text += QStringLiteral("]");

    QStack<const MFPoiCategory *> stack;
    stack.push(root);
    while (!stack.isEmpty()) {
        const MFPoiCategory *category = stack.pop();
        const QSet<MFPoiCategory *> children = category->getChildren();
        for (const MFPoiCategory *child : children) {
            stack.push(child);
            text += QStringLiteral("\t\"%1\" -> \"%2\"").arg(graphVizNode(category), graphVizNode(child)) + LINE_END;
        }
    }
    text += QStringLiteral("}") + LINE_END;
    return text;
}
