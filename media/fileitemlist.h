#pragma once

#include "media/fileitem.h"
#include "models/qqmlobjectlistmodel.h"

/// The entries of one folder listing (no display role, no unique-id role); entries appended
/// without a parent become its children and go with the next clear.
class FileItemList : public QQmlObjectListModel<FileItem>
{
    Q_OBJECT

public:
    explicit FileItemList(QObject *parent = nullptr);
    ~FileItemList() override;
};
