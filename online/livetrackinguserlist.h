#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "online/livetrackinguser.h"

/// The users a polling live-tracking service knows, without display or unique-id role. It
/// parents the users appended without a parent and deletes them later when they leave it.
class LiveTrackingUserList : public QQmlObjectListModel<LiveTrackingUser>
{
    Q_OBJECT

public:
    explicit LiveTrackingUserList(QObject *parent = nullptr)
        : QQmlObjectListModel<LiveTrackingUser>(parent)
    {
    }
};
