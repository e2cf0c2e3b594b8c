#include "mapsforge/poi/mfabstractpoicategorymanager.h"

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/poi/mfpoicategory.h"

MFPoiCategory *MFAbstractPoiCategoryManager::getPoiCategoryById(int id) const
{
    return m_categories.value(id).data();
}

MFPoiCategory *MFAbstractPoiCategoryManager::getPoiCategoryByTitle(const QString &title) const
{
    for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it) {
        if (it.value()->getTitle().compare(title, Qt::CaseInsensitive) == 0)
            return it.value().data();
    }
    qCDebug(lcMapsforge).noquote() << "POI category not found: " + title;
    return nullptr;
}

MFPoiCategory *MFAbstractPoiCategoryManager::getRootCategory() const
{
    return m_root;
}
