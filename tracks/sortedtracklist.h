#pragma once

#include <QList>

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "tracks/tracklist.h"

/// The sorted and filtered view of the list of all tracks: filters by folder, category and
/// a search text on the name; sorts by name, date, distance or duration.
class SortedTrackList : public QQmlSearchSortFilterProxyModel<SortedTrackList, TrackList, Track>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(qlonglong folderId READ folderId NOTIFY folderIdChanged)
    Q_PROPERTY(qlonglong categoryId READ categoryId NOTIFY categoryIdChanged)

public:
    enum SortType : int {
        ST_Name = 0,
        ST_Date = 1,
        ST_Distance = 2,
        ST_Duration = 3,
    };
    Q_ENUM(SortType)

    explicit SortedTrackList(QObject *parent = nullptr);
    ~SortedTrackList() override;

    qlonglong folderId() const { return m_folderId; }
    qlonglong categoryId() const { return m_categoryId; }

    Q_INVOKABLE Track *get(int idx) const;
    /// The checked tracks among the rows shown, in the order shown; checked tracks that the
    /// filters hide are not among them.
    QList<Track *> checkedTracks() const;
    /// Stores both values without their change signals and sorts again.
    void setSorting(SortType sortType, bool sortAscending);
    void resort();

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedTrackList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }
    bool update_folderId(qlonglong folderId);
    bool update_categoryId(qlonglong categoryId);

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedTrackList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);
    void folderIdChanged(qlonglong folderId);
    void categoryIdChanged(qlonglong categoryId);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    qlonglong m_folderId = -1;
    qlonglong m_categoryId = -1;
};
