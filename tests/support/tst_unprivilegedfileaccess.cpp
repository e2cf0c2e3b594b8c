// The guard under which the calling thread, root's too, is refused what the permission bits
// refuse: a read-only and an unreadable folder; threads started before it, and the thread once
// it has ended, keep the rights of their user.

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include <unistd.h>

#include "support/unprivilegedfileaccess.h"

class TestUnprivilegedFileAccess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_readOnly;
    QString m_locked;

    static bool canCreate(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.remove();
        return true;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_readOnly = m_dir.filePath(QStringLiteral("readonly"));
        m_locked = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(m_readOnly));
        QVERIFY(QDir().mkpath(m_locked + QStringLiteral("/inside")));
        QVERIFY(QFile::setPermissions(m_readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(QFile::setPermissions(m_locked, QFileDevice::WriteOwner));
    }

    void cleanup()
    {
        const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QFile::setPermissions(m_readOnly, all);
        QFile::setPermissions(m_locked, all);
    }

    void foldersAreRefusedUnderTheGuard()
    {
        const bool root = ::geteuid() == 0;
        {
            const UnprivilegedFileAccess unprivileged;
            QVERIFY(unprivileged.isActive());
            QVERIFY(!canCreate(m_readOnly + QStringLiteral("/new")));
            QVERIFY(QDir(m_locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        }
        QCOMPARE(canCreate(m_readOnly + QStringLiteral("/new")), root);
        QCOMPARE(QDir(m_locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), root ? 1 : 0);
    }

    // A thread started before the guard keeps its rights while the guard lives.
    void otherThreadsKeepTheirRights()
    {
        QSemaphore guarded;
        bool created = false;
        const QString path = m_readOnly + QStringLiteral("/new");
        std::unique_ptr<QThread> other(QThread::create([&guarded, &created, path]() {
            guarded.acquire();
            created = canCreate(path);
        }));
        other->start();
        const UnprivilegedFileAccess unprivileged;
        QVERIFY(unprivileged.isActive());
        guarded.release();
        QVERIFY(other->wait(20000));
        QCOMPARE(created, ::geteuid() == 0);
        QVERIFY(!canCreate(path));
    }
};

QTEST_GUILESS_MAIN(TestUnprivilegedFileAccess)
#include "tst_unprivilegedfileaccess.moc"
