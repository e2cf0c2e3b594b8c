#pragma once

#include <functional>

#include "core/storage/abstractdatabasestorageitem.h"

/// A storage item for the tests: one text in its map, counters and hooks.
class TestStorageItem : public AbstractDatabaseStorageItem
{
    Q_OBJECT

public:
    explicit TestStorageItem(StorageType type = ST_TrackFolder, QObject *parent = nullptr)
        : AbstractDatabaseStorageItem(type, parent)
    {
    }

    void loadFromMap(const QVariantMap &map) override
    {
        loadedMap = map;
        rowIdWhenLoaded = dbRowId();
        name = map.value(QStringLiteral("name")).toString();
    }
    QVariantMap toMap() override
    {
        if (onToMap)
            onToMap();
        return {{QStringLiteral("name"), name}};
    }
    AbstractDatabaseStorageItem *createInstance() override
    {
        return makesNull ? nullptr : new TestStorageItem(storageType());
    }
    void initialize() override { ++initializeCount; }

    QString name;
    QVariantMap loadedMap;
    qlonglong rowIdWhenLoaded = -2;
    int initializeCount = 0;
    bool makesNull = false;
    std::function<void()> onToMap;
};
