#include "platform/location/batchdeleter.h"

#include <QPointer>
#include <QThread>

#include <deque>

/// One batch: a QObject whose own deferred deletion takes the objects it holds with it, so
/// the batch keeps deleteLater()'s rules about nested event loops.
class BatchDeleterBatch : public QObject
{
public:
    explicit BatchDeleterBatch(BatchDeleter *owner)
        : m_owner(owner)
    {
    }

    ~BatchDeleterBatch() override
    {
        // Closed first: a destructor below may hand further objects over, which then begin
        // the next batch.
        if (m_owner && m_owner->m_batch == this)
            m_owner->m_batch = nullptr;
        for (const QPointer<QObject> &object : m_objects)
            delete object.data();
    }

    BatchDeleter *m_owner;
    // A deque: a batch of thousands grows in small blocks, never by moving one large array
    // (whose frees make the allocator consolidate its free lists).
    std::deque<QPointer<QObject>> m_objects;
};

BatchDeleter::BatchDeleter(QObject *parent)
    : QObject(parent)
{
}

BatchDeleter::~BatchDeleter()
{
    if (m_batch)
        m_batch->m_owner = nullptr;
}

void BatchDeleter::deleteLaterInBatch(QObject *object)
{
    if (!object)
        return;
    Q_ASSERT(object->thread() == thread());
    if (!m_batch) {
        m_batch = new BatchDeleterBatch(this);
        m_batch->deleteLater();
    }
    m_batch->m_objects.emplace_back(object);
}

int BatchDeleter::pendingCount() const
{
    return m_batch ? int(m_batch->m_objects.size()) : 0;
}

#include "moc_batchdeleter.cpp"
