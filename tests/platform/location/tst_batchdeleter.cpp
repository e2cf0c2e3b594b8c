#include <QPointer>
#include <QtTest>
#include <memory>

#include "platform/location/batchdeleter.h"

// Objects handed to the deleter live until the event loop delivers the batch, then go
// together; objects deleted elsewhere meanwhile are skipped; what a destroyed deleter still
// held is deleted later.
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

        QCoreApplication::processEvents();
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
        QCoreApplication::processEvents();
        QVERIFY(!kept);
        QCOMPARE(deleter.pendingCount(), 0);
    }

    // An object handed over while a batch is being deleted (here by a destructor's signal)
    // waits for the next batch.
    void objectsHandedOverDuringABatchGoWithTheNext()
    {
        BatchDeleter deleter;
        auto *first = new QObject;
        QPointer<QObject> second(new QObject);
        connect(first, &QObject::destroyed, &deleter, [&]() { deleter.deleteLaterInBatch(second); });
        deleter.deleteLaterInBatch(first);
        QCoreApplication::sendPostedEvents(&deleter, QEvent::MetaCall);
        QVERIFY(second);
        QCOMPARE(deleter.pendingCount(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!second);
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
