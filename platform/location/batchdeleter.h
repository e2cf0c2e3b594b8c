#pragma once

#include <QObject>

class BatchDeleterBatch;

/// Deletes objects handed to it in batches, from the event loop: one deferred deletion per
/// batch where deleteLater() posts one per object (and, under the glib dispatcher, wakes
/// the loop with a system call each time). The tile fetcher ends every reply's life here.
///
/// Life of an object handed over with deleteLaterInBatch(): the caller gives up its
/// ownership and must not use the object after it returns to the event loop. A batch begins
/// with its first object and is deleted with deleteLater()'s rules (never inside an event
/// loop nested in the code that began it), together with every object handed over since.
/// An object deleted by someone else in the meantime is skipped. Objects handed over while
/// a batch is being deleted go with the next one. A batch still waiting when the deleter
/// itself is destroyed is deleted all the same.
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
    int pendingCount() const;

private:
    friend class BatchDeleterBatch;
    BatchDeleterBatch *m_batch = nullptr;
};
