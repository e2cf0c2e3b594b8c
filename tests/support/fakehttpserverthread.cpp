#include "support/fakehttpserverthread.h"

#include "support/fakehttpserver.h"

FakeHttpServerThread::FakeHttpServerThread(const std::function<void(FakeHttpServer &)> &setup)
{
    m_context.moveToThread(&m_thread);
    m_thread.start();
    // The server is made on its thread, so that its sockets live there.
    QMetaObject::invokeMethod(
        &m_context,
        [this, &setup] {
            m_server = new FakeHttpServer();
            setup(*m_server);
            m_port = m_server->port();
        },
        Qt::BlockingQueuedConnection);
}

FakeHttpServerThread::~FakeHttpServerThread()
{
    QThread *home = QThread::currentThread();
    QMetaObject::invokeMethod(
        &m_context,
        [this, home] {
            delete m_server;
            m_server = nullptr;
            m_context.moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl FakeHttpServerThread::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery));
}
