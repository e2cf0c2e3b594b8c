#include "support/messagerecorder.h"

#include <QLoggingCategory>
#include <QMutexLocker>

namespace {

MessageRecorder *s_recorder = nullptr;

} // namespace

MessageRecorder::MessageRecorder()
{
    Q_ASSERT(!s_recorder);
    s_recorder = this;
    QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*=true"));
    m_previous = qInstallMessageHandler(&MessageRecorder::handle);
}

MessageRecorder::~MessageRecorder()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    s_recorder = nullptr;
}

QStringList MessageRecorder::messages() const
{
    QMutexLocker locker(&m_mutex);
    return m_messages;
}

QString MessageRecorder::all() const
{
    return messages().join(QLatin1Char('\n'));
}

void MessageRecorder::handle(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!s_recorder)
        return;
    QMutexLocker locker(&s_recorder->m_mutex);
    s_recorder->m_messages.append(message);
}
