#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QVector>

class Track;
class TrackPoint;

/// The points of one track as a flat list model, one row per point in point-index order,
/// with the roles "latitude" and "longitude". It keeps no copy of the points: it reads them
/// from the track and follows the track's point signals (trackPointAdded, trackPointRemoved,
/// trackPointUpdated, trackReloadPath) to tell the views what changed.
///
/// The row count is a cached copy that changes only between the begin and the end of a row
/// insertion or removal (and is 0 between the two halves of a reload), so a view always sees
/// a count that matches the rows announced; countChanged follows each announcement. Rows map
/// to points through a per-segment prefix count rebuilt at every notification, a binary
/// search per row. The track is held through a guarded pointer: once it is destroyed the
/// model is empty. GUI thread only, like the track's signals.
class TrackPointListModelWrapper : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        LatitudeRole = Qt::UserRole + 1,
        LongitudeRole,
    };

    explicit TrackPointListModelWrapper(Track *track, QObject *parent = nullptr);
    ~TrackPointListModelWrapper() override;

    /// The cached number of rows.
    Q_INVOKABLE int count() const { return m_count; }
    /// The track's point with point index idx; null outside the track's points.
    Q_INVOKABLE TrackPoint *get(int idx) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged(int count);

private:
    void onPointAdded(int index);
    void onPointRemoved(int index);
    void onPointUpdated(int index);
    void onReloadPath();
    void onTrackDestroyed();
    /// Sets the cached count and emits countChanged with it, changed or not.
    void refreshCount(int count);
    /// Rebuilds the prefix count from the track's segments as they are now.
    void rebuildPrefix();
    /// The point shown in row, found through the prefix count; null when there is none.
    const TrackPoint *pointForRow(int row) const;
    int trackPointCount() const;

    QPointer<Track> m_track;
    QHash<int, QByteArray> m_roles;
    int m_count = 0;
    /// m_prefix[i]: the number of points before segment i; one more entry than segments.
    QVector<int> m_prefix;
};
