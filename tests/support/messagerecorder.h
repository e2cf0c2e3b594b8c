#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

/// Records every message logged while it lives, whatever its level and category, in order and
/// instead of printing it; it switches the debug output of the program's own categories
/// ("vordanthis.*") on for that time and back to the default rules at its end. Meant for checks
/// that something (a password, a token) never reaches the log. One recorder at a time; messages
/// from any thread are recorded.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList messages() const;
    /// All messages, one a line.
    QString all() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex;
    QStringList m_messages;
    QtMessageHandler m_previous;
};
