#pragma once

#include "mapsforge/poi/mfabstractpoicategorymanager.h"

namespace vdsqlite {
class SQLiteStatement;
}

/// The category tree of a POI database, loaded once in the constructor through a statement
/// of the database manager (not kept). The category with the highest id is the root.
///
/// A category whose parent is missing, or whose parent link would close a loop, hangs below
/// the root (with a warning), so every category is reachable from the root and walks up and
/// down the tree always end. A file without categories gives a null root.
class QMFPoiCategoryManager : public MFAbstractPoiCategoryManager
{
public:
    explicit QMFPoiCategoryManager(vdsqlite::SQLiteStatement *statement);

private:
    void loadCategories(vdsqlite::SQLiteStatement *statement);
};
