#include "platform/location/batchdeleter.h"

#include <QThread>

BatchDeleter::BatchDeleter(QObject *parent)
    : QObject(parent)
{
}

BatchDeleter::~BatchDeleter()
{
    for (const QPointer<QObject> &object : m_pending) {
        if (object)
            object->deleteLater();
    }
}

void BatchDeleter::deleteLaterInBatch(QObject *object)
{
    if (!object)
        return;
    Q_ASSERT(object->thread() == thread());
    m_pending.emplace_back(object);
    if (m_batchPosted)
        return;
    m_batchPosted = true;
    QMetaObject::invokeMethod(this, &BatchDeleter::deleteBatch, Qt::QueuedConnection);
}

void BatchDeleter::deleteBatch()
{
    // The batch is taken first: a destructor may hand further objects over, which then
    // start the next batch. Otherwise the list's storage serves the next batch again.
    m_batchPosted = false;
    std::vector<QPointer<QObject>> batch;
    batch.swap(m_pending);
    for (const QPointer<QObject> &object : batch)
        delete object.data();
    batch.clear();
    if (m_pending.empty())
        m_pending.swap(batch);
}
