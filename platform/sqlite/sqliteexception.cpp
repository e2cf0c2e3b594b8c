#include "platform/sqlite/sqliteexception.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <sqlite3.h>

namespace vdsqlite {

SQLiteException::SQLiteException(const char *file, int line, const QString &description, int resultCode)
    : m_file(QFileInfo(QString::fromUtf8(file)).fileName())
    , m_line(line)
    , m_description(description)
    , m_resultCode(resultCode)
{
    m_what = GetString().toUtf8();
}

QString SQLiteException::GetString() const
{
    return QStringLiteral("%1:%2: %3").arg(m_file).arg(m_line).arg(m_description);
}

QString SQLiteException::GetResultText() const
{
    return QString::fromUtf8(sqlite3_errstr(m_resultCode));
}

const char *SQLiteException::what() const noexcept
{
    return m_what.constData();
}

void logException(const QLoggingCategory &category, const QString &label, const SQLiteException &exception,
                  const char *source, int line)
{
    qCWarning(category).noquote().nospace() << label << exception.GetString();
    qCWarning(category).noquote().nospace() << "SQLite result code: " << exception.GetSqliteResultCode();
    qCWarning(category).noquote().nospace() << QStringLiteral("%1,%2").arg(QLatin1String(source)).arg(line);
}

} // namespace vdsqlite
