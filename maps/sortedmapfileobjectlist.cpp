#include "maps/sortedmapfileobjectlist.h"

namespace {

bool nameLess(const MapFileObject *a, const MapFileObject *b)
{
    return QString::localeAwareCompare(a->name(), b->name()) < 0;
}

bool addedLess(const MapFileObject *a, const MapFileObject *b)
{
    if (a->timeModified() != b->timeModified())
        return a->timeModified() < b->timeModified();
    return nameLess(a, b);
}

} // namespace

SortedMapFileObjectList::SortedMapFileObjectList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedMapFileObjectList::~SortedMapFileObjectList() = default;

MapFileObject *SortedMapFileObjectList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

void SortedMapFileObjectList::setSorting(SortType sortType, bool sortAscending)
{
    storeSorting(sortType, sortAscending);
}

bool SortedMapFileObjectList::set_filterType(SortedMapFileObjectList::FilterType filterType)
{
    if (m_filterType == filterType)
        return false;
    m_filterType = filterType;
    invalidate();
    emit filterTypeChanged(m_filterType);
    return true;
}

bool SortedMapFileObjectList::update_folderId(qlonglong folderId)
{
    if (m_folderId == folderId)
        return false;
    m_folderId = folderId;
    invalidate();
    emit folderIdChanged(m_folderId);
    return true;
}

bool SortedMapFileObjectList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // One look-up of the list per comparison: sorting compares rows n log n times.
    const MapFileObjectList *list = sourceList();
    const MapFileObject *a = list ? list->at(left.row()) : nullptr;
    const MapFileObject *b = list ? list->at(right.row()) : nullptr;
    if (!a || !b)
        return b != nullptr;
    switch (sortType()) {
    case ST_Added:
        return addedLess(a, b);
    case ST_Type:
        if (a->mapType() != b->mapType())
            return QString::localeAwareCompare(MapFileObject::getMapTypeString(a->mapType()),
                                               MapFileObject::getMapTypeString(b->mapType()))
                   < 0;
        return addedLess(a, b);
    case ST_Name:
    default:
        return nameLess(a, b);
    }
}

bool SortedMapFileObjectList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const MapFileObject *map = sourceItem(sourceRow);
    if (!map)
        return false;
    if (m_folderId >= 0 && map->folderId() != m_folderId)
        return false;
    const QString &pattern = searchPattern();
    if (!pattern.isEmpty() && !map->name().contains(pattern, Qt::CaseInsensitive))
        return false;
    switch (m_filterType) {
    case FT_Online:
        return map->isOnlineMap();
    case FT_Offline:
        return !map->isOnlineMap();
    case FT_Overlay:
        return map->isOverlay();
    case FT_All:
    default:
        return true;
    }
}

#include "moc_sortedmapfileobjectlist.cpp"
