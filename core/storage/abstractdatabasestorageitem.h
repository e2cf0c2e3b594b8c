#pragma once

#include <QObject>
#include <QVariantMap>

/// Base of objects stored as typed entries of the table STORAGE_ENTRIES (folders of
/// tracks and maps, the track routing provider): a row id, a storage type, and the four
/// operations through which the storage layer writes, reads and makes such objects
/// without knowing their classes.
class AbstractDatabaseStorageItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(StorageType storageType READ storageType NOTIFY storageTypeChanged)

public:
    enum StorageType {
        ST_TrackFolder = 0,
        ST_TrackRoutingProvider = 1,
        ST_MapFolder = 2,
    };
    Q_ENUM(StorageType)

    explicit AbstractDatabaseStorageItem(StorageType storageType, QObject *parent = nullptr);
    ~AbstractDatabaseStorageItem() override;

    qlonglong dbRowId() const { return m_dbRowId; }
    StorageType storageType() const { return m_storageType; }

    /// Sets the persistent state from a map made by toMap(); must accept an empty map.
    virtual void loadFromMap(const QVariantMap &map) = 0;
    /// The persistent state, without row id and storage type.
    virtual QVariantMap toMap() = 0;
    /// A new parentless object of the same class and storage type in its default state,
    /// owned by the caller; null when none can be made.
    virtual AbstractDatabaseStorageItem *createInstance() = 0;
    /// Prepares a fresh object from createInstance() before its stored state is applied.
    virtual void initialize() = 0;

public slots:
    bool update_dbRowId(qlonglong dbRowId);
    bool update_storageType(AbstractDatabaseStorageItem::StorageType storageType);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void storageTypeChanged(AbstractDatabaseStorageItem::StorageType storageType);

private:
    qlonglong m_dbRowId = -1;
    StorageType m_storageType;
};
