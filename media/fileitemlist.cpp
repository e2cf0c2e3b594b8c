#include "media/fileitemlist.h"

FileItemList::FileItemList(QObject *parent)
    : QQmlObjectListModel<FileItem>(parent)
{
}

FileItemList::~FileItemList() = default;

#include "moc_fileitemlist.cpp"
