#include "platform/file/filewriter.h"

#include <QDir>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int syncData(int handle)
{
    int result;
    do {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
        result = ::fdatasync(handle);
#else
        result = ::fsync(handle);
#endif
    } while (result != 0 && errno == EINTR);
    return result;
}
#endif

} // namespace

FileWriter::FileWriter(const QString &path)
    : m_path(path)
{
}

// The save file's destructor removes its temporary file when it was not committed.
FileWriter::~FileWriter() = default;

bool FileWriter::open()
{
    m_error.clear();
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        return fail("cannot be created");
    return true;
}

QIODevice *FileWriter::device() const
{
    return m_file.get();
}

bool FileWriter::write(const char *data, qint64 size)
{
    if (!m_file)
        return fail("not open");
    qint64 written = m_file->write(data, size);
    // A write the disk took only in part leaves no cause behind: the rest, tried once more,
    // either goes through or fails with it.
    if (written >= 0 && written < size) {
        const qint64 rest = m_file->write(data + written, size - written);
        written = rest < 0 ? -1 : written + rest;
    }
    if (written != size)
        return fail("cannot be written");
    return true;
}

bool FileWriter::commit()
{
    if (!m_file)
        return fail("not open");
    if (!m_file->flush())
        return fail("cannot be written");
    // A write through device() that failed and went unnoticed.
    if (m_file->error() != QFileDevice::NoError)
        return fail("cannot be written");
#ifdef Q_OS_UNIX
    // A file system may take the bytes and find no room for them only when it writes them out
    // (network file systems do); the save file's own sync, the same call, ignores its errors
    // and then finds nothing left to do.
    if (syncData(m_file->handle()) != 0)
        return fail("cannot be written", qt_error_string(errno));
#endif
    if (!m_file->commit())
        return fail("cannot take the place of the file");
    m_file.reset();
    return true;
}

void FileWriter::cancel()
{
    m_file.reset();
}

bool FileWriter::fail(const char *what)
{
    if (!m_file)
        return fail(what, QString());
    // A write the disk took only in part leaves no cause behind: what still waits in the
    // buffer, tried once more, fails with it.
    if (m_file->isOpen())
        m_file->flush();
    return fail(what, m_file->error() != QFileDevice::NoError ? m_file->errorString() : QString());
}

bool FileWriter::fail(const char *what, const QString &reason)
{
    // The first failure is the one to tell; what follows it is its consequence.
    if (m_error.isEmpty()) {
        m_error = QDir::toNativeSeparators(m_path) + QStringLiteral(": ") + QLatin1String(what);
        if (!reason.isEmpty())
            m_error += QStringLiteral(": ") + reason;
    }
    m_file.reset();
    return false;
}

bool FileWriter::writeFile(const QString &path, const QByteArray &content, QString *error)
{
    FileWriter writer(path);
    const bool written = writer.open() && writer.write(content) && writer.commit();
    if (!written && error)
        *error = writer.errorString();
    return written;
}

bool FileWriter::writeFile(const QString &path, const std::function<bool(QIODevice &)> &produce, QString *error)
{
    FileWriter writer(path);
    bool written = writer.open();
    if (written && !produce(*writer.device()))
        written = writer.fail("cannot be written");
    written = written && writer.commit();
    if (!written && error)
        *error = writer.errorString();
    return written;
}
