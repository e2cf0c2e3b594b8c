#pragma once

#include <QString>

class MFPoiCategory;

/// Looks up the categories of one POI database. A manager is complete when constructed and
/// only read afterwards, so any thread may use it without a lock while it lives.
class MFPoiCategoryManager
{
public:
    virtual ~MFPoiCategoryManager();

    /// The category with that id, or null.
    virtual MFPoiCategory *getPoiCategoryById(int id) const = 0;
    /// The first category whose title equals the text ignoring case, or null.
    virtual MFPoiCategory *getPoiCategoryByTitle(const QString &title) const = 0;
    /// Null while no category is loaded.
    virtual MFPoiCategory *getRootCategory() const = 0;
};
