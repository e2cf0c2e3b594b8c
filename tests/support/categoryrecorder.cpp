#include "support/categoryrecorder.h"

#include <QMutexLocker>

namespace {

CategoryRecorder *s_recorder = nullptr;

QString levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug: ");
    case QtInfoMsg:
        return QStringLiteral("info: ");
    case QtWarningMsg:
        return QStringLiteral("warning: ");
    default:
        return QStringLiteral("critical: ");
    }
}

} // namespace

CategoryRecorder::CategoryRecorder(const char *category)
    : m_category(category)
{
    Q_ASSERT(!s_recorder);
    s_recorder = this;
    m_previous = qInstallMessageHandler(&CategoryRecorder::handle);
}

CategoryRecorder::~CategoryRecorder()
{
    qInstallMessageHandler(m_previous);
    s_recorder = nullptr;
}

QStringList CategoryRecorder::messages() const
{
    QMutexLocker locker(&m_mutex);
    return m_messages;
}

QString CategoryRecorder::find(const QString &prefix) const
{
    QMutexLocker locker(&m_mutex);
    for (const QString &entry : m_messages) {
        if (entry.section(QStringLiteral(": "), 1).startsWith(prefix))
            return entry;
    }
    return QString();
}

void CategoryRecorder::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_recorder && context.category && s_recorder->m_category == context.category) {
        QMutexLocker locker(&s_recorder->m_mutex);
        s_recorder->m_messages.append(levelOf(type) + message);
        return;
    }
    if (s_recorder && s_recorder->m_previous)
        s_recorder->m_previous(type, context, message);
}
