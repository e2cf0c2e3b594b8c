#include "support/warningrecorder.h"

#include <QMutexLocker>

namespace {

WarningRecorder *s_recorder = nullptr;

} // namespace

WarningRecorder::WarningRecorder()
{
    Q_ASSERT(!s_recorder);
    s_recorder = this;
    m_previous = qInstallMessageHandler(&WarningRecorder::handle);
}

WarningRecorder::~WarningRecorder()
{
    qInstallMessageHandler(m_previous);
    s_recorder = nullptr;
}

QStringList WarningRecorder::warnings() const
{
    QMutexLocker locker(&m_mutex);
    return m_warnings;
}

QStringList WarningRecorder::take()
{
    QMutexLocker locker(&m_mutex);
    QStringList warnings;
    warnings.swap(m_warnings);
    return warnings;
}

void WarningRecorder::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && s_recorder) {
        QMutexLocker locker(&s_recorder->m_mutex);
        s_recorder->m_warnings.append(message);
        return;
    }
    if (s_recorder && s_recorder->m_previous)
        s_recorder->m_previous(type, context, message);
}
