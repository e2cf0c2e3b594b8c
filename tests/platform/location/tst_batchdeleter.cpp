#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/location/batchdeleter.h"

// Objects handed to the deleter live until the event loop delivers the batch, then go
// together, never inside an event loop nested in the code that handed them over; objects
// deleted elsewhere meanwhile are skipped; what a destroyed deleter still held is deleted
// later.
class TestBatchDeleter : public QObject
{
    Q_OBJECT

private slots:
    void deletesTheBatchFromTheEventLoop()
    {
        BatchDeleter deleter;
        QList<QPointer<QObject>> objects;
        for (int i = 0; i < 5; ++i) {
            objects.append(new QObject);
            deleter.deleteLaterInBatch(objects.last());
        }
        deleter.deleteLaterInBatch(nullptr);
        QCOMPARE(deleter.pendingCount(), 5);
        for (const QPointer<QObject> &object : objects)
            QVERIFY(object);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(deleter.pendingCount(), 0);
        for (const QPointer<QObject> &object : objects)
            QVERIFY(!object);
    }

    void skipsObjectsDeletedElsewhere()
    {
        BatchDeleter deleter;
        auto *gone = new QObject;
        QPointer<QObject> kept(new QObject);
        deleter.deleteLaterInBatch(gone);
        deleter.deleteLaterInBatch(kept);
        delete gone;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!kept);
        QCOMPARE(deleter.pendingCount(), 0);
    }

    // An object handed over while a batch is being deleted (here by a destructor's signal)
    // begins the next batch.
    void objectsHandedOverDuringABatchGoWithTheNext()
    {
        BatchDeleter deleter;
        auto *first = new QObject;
        QPointer<QObject> second(new QObject);
        int pendingAfterHandOver = -1;
        connect(first, &QObject::destroyed, &deleter, [&]() {
            deleter.deleteLaterInBatch(second);
            pendingAfterHandOver = deleter.pendingCount();
        });
        deleter.deleteLaterInBatch(first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pendingAfterHandOver, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
        QCOMPARE(deleter.pendingCount(), 0);
    }

    // A slot that hands an object over and then runs an event loop of its own (a modal
    // dialog, say) may still be using it: the batch waits for the outer loop.
    void aNestedEventLoopLeavesTheBatchAlone()
    {
        BatchDeleter deleter;
        QPointer<QObject> object(new QObject);
        bool aliveAfterNestedLoop = false;
        QEventLoop outer;
        QTimer::singleShot(0, &outer, [&]() {
            deleter.deleteLaterInBatch(object);
            QEventLoop nested;
            QTimer::singleShot(50, &nested, &QEventLoop::quit);
            nested.exec();
            aliveAfterNestedLoop = !object.isNull();
            QTimer::singleShot(50, &outer, &QEventLoop::quit);
        });
        outer.exec();
        QVERIFY(aliveAfterNestedLoop);
        QVERIFY(!object);
    }

    void aDestroyedDeleterHandsItsObjectsToDeleteLater()
    {
        QPointer<QObject> object(new QObject);
        {
            BatchDeleter deleter;
            deleter.deleteLaterInBatch(object);
        }
        QVERIFY(object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!object);
    }
};

QTEST_GUILESS_MAIN(TestBatchDeleter)
#include "tst_batchdeleter.moc"
