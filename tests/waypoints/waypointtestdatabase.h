#pragma once

#include <QTemporaryDir>

#include "core/storage/databasemanager.h"

/// Opens the shared main database (DatabaseManager::instance()) in `dir` for the waypoint
/// manager tests; null when the folder or the database cannot be used.
inline DatabaseManager *openSharedTestDatabase(const QTemporaryDir &dir)
{
    if (!dir.isValid())
        return nullptr;
    DatabaseManager::init(dir.path(), QStringLiteral("main.sqlite"));
    DatabaseManager *database = DatabaseManager::instance();
    return database && database->isOpen() ? database : nullptr;
}
