#pragma once

#include <QSet>

class MFPoiCategory;

/// Which categories a POI search accepts. Accepting a category accepts its whole subtree.
/// A filter is built on one thread and then only read, also by searches on worker threads.
class MFPoiCategoryFilter
{
public:
    virtual ~MFPoiCategoryFilter();

    virtual void addCategory(MFPoiCategory *category) = 0;
    /// The added categories and all their descendants.
    virtual QSet<MFPoiCategory *> getAcceptedCategories() const = 0;
    /// The added categories that lie below no other accepted category.
    virtual QSet<MFPoiCategory *> getAcceptedSuperCategories() const = 0;
    /// True for an added category and every descendant of one.
    virtual bool isAcceptedCategory(MFPoiCategory *category) const = 0;
};
