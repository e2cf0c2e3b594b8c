#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/genericfolder.h"

/// The list model of folders, without display or unique-id role. It parents the folders
/// appended without a parent and deletes them later when they are removed.
class GenericFolderList : public QQmlObjectListModel<GenericFolder>
{
    Q_OBJECT

public:
    explicit GenericFolderList(QObject *parent = nullptr)
        : QQmlObjectListModel<GenericFolder>(parent)
    {
    }
};
