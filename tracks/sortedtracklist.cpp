#include "tracks/sortedtracklist.h"

#include <cmath>

SortedTrackList::SortedTrackList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Date, false, parent)
{
    const auto refilter = [this]() { invalidate(); };
    connect(this, &SortedTrackList::folderIdChanged, this, refilter);
    connect(this, &SortedTrackList::categoryIdChanged, this, refilter);
}

SortedTrackList::~SortedTrackList() = default;

Track *SortedTrackList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

QList<Track *> SortedTrackList::checkedTracks() const
{
    QList<Track *> checked;
    for (int row = 0; row < rowCount(); ++row) {
        Track *track = get(row);
        if (track && track->checked())
            checked.append(track);
    }
    return checked;
}

void SortedTrackList::setSorting(SortType sortType, bool sortAscending)
{
    storeSorting(sortType, sortAscending);
}

void SortedTrackList::resort()
{
    sortAgain();
}

bool SortedTrackList::update_folderId(qlonglong folderId)
{
    if (m_folderId == folderId)
        return false;
    m_folderId = folderId;
    emit folderIdChanged(m_folderId);
    return true;
}

bool SortedTrackList::update_categoryId(qlonglong categoryId)
{
    if (m_categoryId == categoryId)
        return false;
    m_categoryId = categoryId;
    emit categoryIdChanged(m_categoryId);
    return true;
}

bool SortedTrackList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const Track *a = sourceItem(left.row());
    const Track *b = sourceItem(right.row());
    if (!a || !b)
        return b != nullptr;
    // Each key falls through to the next when equal: date, distance, duration, name.
    int key = sortType();
    for (int step = 0; step < 4; ++step, key = (key == ST_Duration) ? ST_Name : key + 1) {
        switch (key) {
        case ST_Name:
            return QString::localeAwareCompare(a->name(), b->name()) < 0;
        case ST_Date:
            if (a->time() != b->time())
                return a->time() < b->time();
            break;
        case ST_Distance:
            if (std::isnan(a->distance()) || std::isnan(b->distance()))
                return false;
            if (a->distance() != b->distance())
                return a->distance() < b->distance();
            break;
        case ST_Duration:
            if (a->duration() != b->duration())
                return a->duration() < b->duration();
            break;
        default:
            return false;
        }
    }
    return false;
}

bool SortedTrackList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const Track *track = sourceItem(sourceRow);
    if (!track)
        return false;
    if (m_folderId >= 0 && track->folderId() != m_folderId)
        return false;
    if (m_categoryId >= 0 && track->cat_activity_id() != m_categoryId)
        return false;
    const QString &pattern = searchPattern();
    return pattern.isEmpty() || track->name().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedtracklist.cpp"
