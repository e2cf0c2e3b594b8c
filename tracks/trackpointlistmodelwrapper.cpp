#include "tracks/trackpointlistmodelwrapper.h"

#include <algorithm>

#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

TrackPointListModelWrapper::TrackPointListModelWrapper(Track *track, QObject *parent)
    : QAbstractListModel(parent)
    , m_track(track)
{
    m_roles.insert(LatitudeRole, QByteArrayLiteral("latitude"));
    m_roles.insert(LongitudeRole, QByteArrayLiteral("longitude"));
    rebuildPrefix();
    refreshCount(trackPointCount());
    if (!track)
        return;
    connect(track, &Track::trackPointAdded, this, [this](const QGeoCoordinate &, int index) { onPointAdded(index); });
    connect(track, &Track::trackPointRemoved, this, &TrackPointListModelWrapper::onPointRemoved);
    connect(track, &Track::trackPointUpdated, this,
            [this](const QGeoCoordinate &, int index) { onPointUpdated(index); });
    connect(track, &Track::trackReloadPath, this, &TrackPointListModelWrapper::onReloadPath);
    connect(track, &QObject::destroyed, this, &TrackPointListModelWrapper::onTrackDestroyed);
}

TrackPointListModelWrapper::~TrackPointListModelWrapper() = default;

TrackPoint *TrackPointListModelWrapper::get(int idx) const
{
    return m_track ? m_track->getTrackPointAtIndex(idx) : nullptr;
}

int TrackPointListModelWrapper::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant TrackPointListModelWrapper::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count || (role != LatitudeRole && role != LongitudeRole))
        return QVariant();
    const TrackPoint *point = pointForRow(index.row());
    if (!point)
        return QVariant();
    return role == LatitudeRole ? point->latitude() : point->longitude();
}

QHash<int, QByteArray> TrackPointListModelWrapper::roleNames() const
{
    return m_roles;
}

// A recorder may append several points before it announces them one by one, so the count
// grows by one per announcement rather than jumping to the track's count. An index that
// does not fit the rows shown is announced as a reload instead of a wrong insertion.
void TrackPointListModelWrapper::onPointAdded(int index)
{
    if (index < 0 || index > m_count) {
        onReloadPath();
        return;
    }
    beginInsertRows(QModelIndex(), index, index);
    rebuildPrefix();
    m_count += 1;
    endInsertRows();
    emit countChanged(m_count);
}

void TrackPointListModelWrapper::onPointRemoved(int index)
{
    if (index < 0 || index >= m_count) {
        onReloadPath();
        return;
    }
    beginRemoveRows(QModelIndex(), index, index);
    rebuildPrefix();
    m_count -= 1;
    endRemoveRows();
    emit countChanged(m_count);
}

void TrackPointListModelWrapper::onPointUpdated(int index)
{
    if (index < 0 || index >= m_count)
        return;
    rebuildPrefix();
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {LatitudeRole, LongitudeRole});
}

void TrackPointListModelWrapper::onReloadPath()
{
    if (m_count > 0) {
        beginRemoveRows(QModelIndex(), 0, m_count - 1);
        m_count = 0;
        endRemoveRows();
    }
    rebuildPrefix();
    const int newCount = trackPointCount();
    if (newCount > 0) {
        beginInsertRows(QModelIndex(), 0, newCount - 1);
        m_count = newCount;
        endInsertRows();
    }
    refreshCount(newCount);
}

void TrackPointListModelWrapper::onTrackDestroyed()
{
    // The guarded pointer is already null here: the reload empties the model.
    onReloadPath();
}

void TrackPointListModelWrapper::refreshCount(int count)
{
    m_count = count;
    emit countChanged(m_count);
}

void TrackPointListModelWrapper::rebuildPrefix()
{
    m_prefix.clear();
    m_prefix.append(0);
    if (!m_track)
        return;
    const TrackSegmentList *segments = m_track->trackSegments();
    for (int i = 0; i < segments->count(); ++i)
        m_prefix.append(m_prefix.last() + segments->at(i)->points().size());
}

const TrackPoint *TrackPointListModelWrapper::pointForRow(int row) const
{
    if (!m_track || row < 0 || row >= m_prefix.last())
        return nullptr;
    // The last prefix entry not above row names the segment; empty segments share their
    // entry with the next one, and upper_bound skips past them.
    const auto it = std::upper_bound(m_prefix.cbegin(), m_prefix.cend(), row);
    const int segmentIndex = int(it - m_prefix.cbegin()) - 1;
    const TrackSegmentList *segments = m_track->trackSegments();
    if (segmentIndex < 0 || segmentIndex >= segments->count())
        return nullptr;
    const QList<TrackPoint *> &points = segments->at(segmentIndex)->points();
    const int offset = row - m_prefix.at(segmentIndex);
    return offset < points.size() ? points.at(offset) : nullptr;
}

int TrackPointListModelWrapper::trackPointCount() const
{
    return m_track ? m_track->getTrackPointCount() : 0;
}

#include "moc_trackpointlistmodelwrapper.cpp"
