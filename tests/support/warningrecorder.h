#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

/// Records the texts of the warnings logged while it lives, in order, instead of printing
/// them; other messages go on to the handler installed before. One recorder at a time;
/// warnings from any thread are recorded.
class WarningRecorder
{
public:
    WarningRecorder();
    ~WarningRecorder();

    WarningRecorder(const WarningRecorder &) = delete;
    WarningRecorder &operator=(const WarningRecorder &) = delete;

    QStringList warnings() const;
    /// The warnings so far; the record starts again empty.
    QStringList take();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex;
    QStringList m_warnings;
    QtMessageHandler m_previous;
};
