#pragma once

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

/// Records the messages of one logging category while it lives, in order and with their
/// level ("debug: text", "warning: text"), instead of printing them; messages of other
/// categories go on to the handler installed before. The category's debug output must be
/// enabled for debug lines to arrive. One recorder at a time; messages from any thread are
/// recorded.
class CategoryRecorder
{
public:
    explicit CategoryRecorder(const char *category);
    ~CategoryRecorder();

    CategoryRecorder(const CategoryRecorder &) = delete;
    CategoryRecorder &operator=(const CategoryRecorder &) = delete;

    QStringList messages() const;
    /// The first message whose text (after its level) begins with `prefix`, with its level;
    /// empty when there is none.
    QString find(const QString &prefix) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    const QByteArray m_category;
    mutable QMutex m_mutex;
    QStringList m_messages;
    QtMessageHandler m_previous;
};
