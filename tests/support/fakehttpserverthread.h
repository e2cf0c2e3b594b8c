#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>

#include <functional>

class FakeHttpServer;

/// A FakeHttpServer on a thread of its own: it answers and sends as fast as the client takes,
/// whatever the test's thread does meanwhile (a test that blocks its thread to stand for a
/// busy GUI thread). The routes are set once, on the server's thread, by the setup function
/// given to the constructor; the destructor stops the server and its thread.
class FakeHttpServerThread
{
public:
    explicit FakeHttpServerThread(const std::function<void(FakeHttpServer &)> &setup);
    ~FakeHttpServerThread();
    FakeHttpServerThread(const FakeHttpServerThread &) = delete;
    FakeHttpServerThread &operator=(const FakeHttpServerThread &) = delete;

    /// "http://127.0.0.1:<port>" followed by pathAndQuery (which starts with "/").
    QUrl url(const QString &pathAndQuery) const;

private:
    QThread m_thread;
    QObject m_context;
    FakeHttpServer *m_server = nullptr;
    quint16 m_port = 0;
};
