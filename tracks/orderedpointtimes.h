#pragma once

#include <QDateTime>
#include <QStringRef>

/// The times of the points of one segment of a track file, kept from going backwards: the
/// stored track needs its points in time order. A reader restarts it at the start of every
/// segment, so that one segment never moves the times of another.
class OrderedPointTimes
{
public:
    /// Forgets the last accepted time: the next segment begins.
    void restart() { m_hasLast = false; }
    /// The time of the text: an earlier (or unreadable) time takes the last accepted one, an
    /// equal one moves it on by 1 ms. Null when no time of the segment was readable yet.
    QDateTime next(const QStringRef &text);

private:
    bool m_hasLast = false;
    qint64 m_last = 0;
};
