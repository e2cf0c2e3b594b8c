#include "core/storage/abstractdatabasestorageitem.h"

AbstractDatabaseStorageItem::AbstractDatabaseStorageItem(StorageType storageType, QObject *parent)
    : QObject(parent)
    , m_storageType(storageType)
{
}

AbstractDatabaseStorageItem::~AbstractDatabaseStorageItem() = default;

bool AbstractDatabaseStorageItem::update_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool AbstractDatabaseStorageItem::update_storageType(StorageType storageType)
{
    if (m_storageType == storageType)
        return false;
    m_storageType = storageType;
    emit storageTypeChanged(m_storageType);
    return true;
}

#include "moc_abstractdatabasestorageitem.cpp"
