#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "tracks/track.h"

/// The list model of tracks.
class TrackList : public QQmlObjectListModel<Track>
{
    Q_OBJECT

public:
    explicit TrackList(QObject *parent = nullptr)
        : QQmlObjectListModel<Track>(parent)
    {
    }

    /// The first track in list order with that row id; null when there is none.
    Q_INVOKABLE Track *getTrackWithId(qlonglong trackId) const
    {
        for (int i = 0; i < count(); ++i) {
            if (at(i) && at(i)->dbRowId() == trackId)
                return at(i);
        }
        return nullptr;
    }

    /// Sets checked on every track; only tracks whose value differed signal.
    void setAllChecked(bool checked)
    {
        for (int i = 0; i < count(); ++i) {
            if (at(i))
                at(i)->set_checked(checked);
        }
    }
};
