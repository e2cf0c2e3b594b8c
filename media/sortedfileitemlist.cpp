#include "media/sortedfileitemlist.h"

#include <QFileInfo>

SortedFileItemList::SortedFileItemList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedFileItemList::~SortedFileItemList() = default;

void SortedFileItemList::setSourceModel(QAbstractItemModel *sourceModel)
{
    m_sourceItems.follow(this, sourceModel);
    QQmlSearchSortFilterProxyModel::setSourceModel(sourceModel);
}

FileItem *SortedFileItemList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

void SortedFileItemList::setSorting(SortedFileItemList::SortType sortType, bool sortAscending)
{
    storeSorting(sortType, sortAscending);
}

bool SortedFileItemList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const FileItem *leftItem = m_sourceItems.at(left.row());
    const FileItem *rightItem = m_sourceItems.at(right.row());
    if (!leftItem || !rightItem)
        return false;
    if (leftItem->isDirectory() != rightItem->isDirectory())
        return leftItem->isDirectory();

    // Date falls through to size on a tie, size to the suffix.
    switch (sortType()) {
    case ST_Name:
        return QString::localeAwareCompare(leftItem->readableFilename(), rightItem->readableFilename()) < 0;
    case ST_Date:
        if (leftItem->fileDate() != rightItem->fileDate())
            return leftItem->fileDate() < rightItem->fileDate();
        Q_FALLTHROUGH();
    case ST_Size:
        if (leftItem->fileSize() != rightItem->fileSize())
            return leftItem->fileSize() < rightItem->fileSize();
        Q_FALLTHROUGH();
    case ST_Type:
        break;
    }
    return QString::localeAwareCompare(QFileInfo(leftItem->filename()).suffix(),
                                       QFileInfo(rightItem->filename()).suffix())
           < 0;
}

bool SortedFileItemList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const FileItem *item = m_sourceItems.at(sourceRow);
    return item && item->readableFilename().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedfileitemlist.cpp"
