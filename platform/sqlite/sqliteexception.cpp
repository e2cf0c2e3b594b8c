#include "platform/sqlite/sqliteexception.h"

#include <QFileInfo>

namespace vdsqlite {

SQLiteException::SQLiteException(const char *file, int line, const QString &description, int resultCode)
    : m_file(QFileInfo(QString::fromUtf8(file)).fileName()),
      m_line(line),
      m_description(description),
      m_resultCode(resultCode)
{
    m_what = GetString().toUtf8();
}

QString SQLiteException::GetString() const
{
    return QStringLiteral("%1:%2: %3").arg(m_file).arg(m_line).arg(m_description);
}

const char *SQLiteException::what() const noexcept
{
    return m_what.constData();
}

} // namespace vdsqlite
