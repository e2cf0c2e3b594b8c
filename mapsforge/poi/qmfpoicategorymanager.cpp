#include "mapsforge/poi/qmfpoicategorymanager.h"

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/poi/mfdoublelinkedpoicategory.h"
#include "mapsforge/poi/mfpoidbconstants.h"
#include "mapsforge/poi/qmfpoisqliteerror.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

const char *const CATEGORY_MANAGER_SOURCE = "mapsforge/poi/qmfpoicategorymanager";

// True when category is parent or one of parent's ancestors.
bool isAncestorOrSelf(const MFPoiCategory *category, const MFPoiCategory *parent)
{
    for (const MFPoiCategory *current = parent; current; current = current->getParent()) {
        if (current == category)
            return true;
    }
    return false;
}

} // namespace

QMFPoiCategoryManager::QMFPoiCategoryManager(vdsqlite::SQLiteStatement *statement)
{
    loadCategories(statement);
}

void QMFPoiCategoryManager::loadCategories(vdsqlite::SQLiteStatement *statement)
{
    int highestId = 0;
    // Parent ids by category id: a later row with the same id replaces the earlier one here
    // as in the category map.
    QHash<int, int> parentIds;
    try {
        statement->Prepare(QLatin1String(MFPoiDbConstants::FIND_CATEGORIES_STATEMENT));
        while (statement->FetchRow()) {
            const int id = statement->GetColumnInt(0);
            const QString title = statement->GetColumnString(1);
            const int parentId = statement->GetColumnInt(2);
            m_categories.insert(id, QSharedPointer<MFPoiCategory>(new MFDoubleLinkedPoiCategory(title, nullptr, id)));
            parentIds.insert(id, parentId);
            if (id > highestId)
                highestId = id;
        }
        statement->FreeQuery();
    } catch (const vdsqlite::SQLiteException &e) {
        logPoiSqliteException(POI_CATEGORY_ERROR_LABEL, e, CATEGORY_MANAGER_SOURCE, __LINE__);
        statement->FreeQuery();
    }

    // Link what was read, also after an error.
    m_root = getPoiCategoryById(highestId);
    parentIds.remove(highestId);
    for (auto it = parentIds.cbegin(); it != parentIds.cend(); ++it) {
        MFPoiCategory *category = getPoiCategoryById(it.key());
        MFPoiCategory *parent = getPoiCategoryById(it.value());
        if (!parent) {
            qCWarning(lcMapsforge).nospace()
                << "POI category " << it.key() << ": parent " << it.value() << " not found, placed below the root";
            parent = m_root;
        } else if (isAncestorOrSelf(category, parent)) {
            qCWarning(lcMapsforge).nospace() << "POI category " << it.key() << ": parent " << it.value()
                                             << " would close a loop, placed below the root";
            parent = m_root;
        }
        if (parent)
            category->setParent(parent);
    }
}
