#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

/// Deletes objects handed to it in batches, from the event loop: one posted event per
/// batch where deleteLater() posts one per object (and, under the glib dispatcher, wakes
/// the loop with a system call each time). The tile fetcher ends every reply's life here.
///
/// Life of an object handed over with deleteLaterInBatch(): the caller gives up its
/// ownership and must not use the object after it returns to the event loop. The object is
/// deleted the next time this thread's event loop (or a loop nested in it) delivers posted
/// events, together with every other object handed over since. An object deleted by
/// someone else in the meantime is skipped. Objects still waiting when the deleter itself
/// is destroyed are handed to deleteLater().
///
/// Threads: the deleter and the objects handed to it belong to one thread, the one that
/// calls it.
class BatchDeleter : public QObject
{
    Q_OBJECT
public:
    explicit BatchDeleter(QObject *parent = nullptr);
    ~BatchDeleter() override;

    /// Takes `object` (may be null) for deletion with the current batch.
    void deleteLaterInBatch(QObject *object);

    /// The number of objects waiting for their batch's deletion.
    int pendingCount() const { return int(m_pending.size()); }

private:
    void deleteBatch();

    std::vector<QPointer<QObject>> m_pending;
    bool m_batchPosted = false;
};
