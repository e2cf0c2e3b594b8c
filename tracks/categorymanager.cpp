#include "tracks/categorymanager.h"

CategoryManager::CategoryManager(GenericCategory::CategoryType type, QObject *parent)
    : AbstractListManager(parent)
    , m_categoryType(type)
{
}

CategoryManager::~CategoryManager() = default;

void CategoryManager::createPopupMenuForListEntry(GenericCategory *)
{
}

void CategoryManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}
