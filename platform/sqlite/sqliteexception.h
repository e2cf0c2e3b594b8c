#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class QLoggingCategory;

namespace vdsqlite {

/// An error of SQLite or of this layer: the source file and line that raised it,
/// a description and SQLite's result code.
class SQLiteException : public std::exception
{
public:
    SQLiteException(const char *file, int line, const QString &description, int resultCode);

    /// "file:line: description", the file without its folders.
    QString GetString() const;
    QString GetErrorDescription() const { return m_description; }
    int GetSqliteResultCode() const { return m_resultCode; }
    /// SQLite's own short text for the result code ("database or disk is full"), without
    /// the statement: the reason to give a user.
    QString GetResultText() const;

    const char *what() const noexcept override;

private:
    QString m_file;
    int m_line = 0;
    QString m_description;
    int m_resultCode = 0;
    QByteArray m_what;
};

/// Logs an error caught by a user of this layer as three warnings in the user's category:
/// label followed by the error's text, "SQLite result code: " with the code, and the source
/// file and line of the handler that caught it.
void logException(const QLoggingCategory &category, const QString &label, const SQLiteException &exception,
                  const char *source, int line);

} // namespace vdsqlite

#define VD_SQLITE_THROW(resultCode, description) \
    throw ::vdsqlite::SQLiteException(__FILE__, __LINE__, (description), (resultCode))
