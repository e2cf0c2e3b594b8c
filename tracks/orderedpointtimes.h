#pragma once

#include <QDateTime>
#include <QStringRef>

/// The times of the points of one segment of a track file, kept from going backwards: the
/// stored track needs its points in time order. A reader restarts it at the start of every
/// segment, so that one segment never moves the times of another.
///
/// A time more than a day after the last accepted one is accepted only tentatively: when the
/// next time falls back below it, it was a glitch of the device (one point dated years ahead
/// would otherwise raise every later time of the segment to it). It is then taken as an
/// unreadable time, and jumpRevoked() tells the reader to give its point revokedTime().
class OrderedPointTimes
{
public:
    /// A jump of more than this after the last accepted time stays tentative.
    static constexpr qint64 MAX_TRUSTED_JUMP_MSECS = qint64(24) * 60 * 60 * 1000;

    /// Forgets the last accepted time: the next segment begins.
    void restart()
    {
        m_hasLast = false;
        m_jumpPending = false;
        m_jumpRevoked = false;
    }
    /// The time of the text: an earlier (or unreadable) time takes the last accepted one, an
    /// equal one moves it on by 1 ms. Null when no time of the segment was readable yet.
    QDateTime next(const QStringRef &text);
    /// Right after next(): the time before this one was a jump of more than a day that this
    /// one fell back from. Its point takes revokedTime() instead.
    bool jumpRevoked() const { return m_jumpRevoked; }
    /// The time the point of a revoked jump takes: the last one accepted before the jump.
    QDateTime revokedTime() const { return QDateTime::fromMSecsSinceEpoch(m_beforeJump, Qt::UTC); }

private:
    void accept(bool parsed, qint64 msecs);

    bool m_hasLast = false;
    qint64 m_last = 0;
    bool m_jumpPending = false;
    bool m_jumpRevoked = false;
    qint64 m_beforeJump = 0;
};
