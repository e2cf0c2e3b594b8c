#include "mapsforge/poi/mfwhitelistpoicategoryfilter.h"

#include <QStack>

#include "mapsforge/poi/mfpoicategory.h"

void MFWhitelistPoiCategoryFilter::addCategory(MFPoiCategory *category)
{
    if (category)
        m_whitelist.append(category);
}

QSet<MFPoiCategory *> MFWhitelistPoiCategoryFilter::getAcceptedCategories() const
{
    QSet<MFPoiCategory *> result;
    QStack<MFPoiCategory *> stack;
    for (MFPoiCategory *category : m_whitelist)
        stack.push(category);
    while (!stack.isEmpty()) {
        MFPoiCategory *category = stack.pop();
        // A category reached twice (listed twice, or below another listed one) is walked once.
        if (result.contains(category))
            continue;
        result.insert(category);
        const QSet<MFPoiCategory *> children = category->getChildren();
        for (MFPoiCategory *child : children)
            stack.push(child);
    }
    return result;
}

QSet<MFPoiCategory *> MFWhitelistPoiCategoryFilter::getAcceptedSuperCategories() const
{
    const QSet<MFPoiCategory *> accepted = getAcceptedCategories();
    QSet<MFPoiCategory *> result;
    for (MFPoiCategory *category : m_whitelist) {
        MFPoiCategory *parent = category->getParent();
        if (!parent || !accepted.contains(parent))
            result.insert(category);
    }
    return result;
}

bool MFWhitelistPoiCategoryFilter::isAcceptedCategory(MFPoiCategory *category) const
{
    for (MFPoiCategory *current = category; current; current = current->getParent()) {
        if (m_whitelist.contains(current))
            return true;
    }
    return false;
}
