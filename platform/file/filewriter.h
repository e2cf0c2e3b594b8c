#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

/// The program's one way to write a file: whole or not at all.
///
/// The bytes go to a temporary file beside the target, which takes the target's place only
/// once every byte reached the file system: commit() writes out what is still buffered,
/// checks the file's error after that and the sync to the disk, and only then renames the
/// temporary file over the target. (A save file's own commit closes the file without
/// noticing that the buffered bytes never arrived; on a full disk that last write is the one
/// that fails, and the target would be replaced by an empty or cut file.) Any failure, at the
/// opening, a write, the last write, the sync or the rename, leaves the earlier file as it was
/// and removes the temporary one; errorString() then says what failed and where
/// ("<path>: <what>: <reason>").
///
/// Life of a writer: open(), the bytes through write() or device(), then commit(); a writer
/// that is cancelled, or destroyed before its commit, removes what it wrote. Writers may run
/// on any thread, one thread per writer.
class FileWriter
{
public:
    explicit FileWriter(const QString &path);
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    /// Creates the temporary file; false (with errorString()) when it cannot be made.
    bool open();
    /// The open temporary file for writers that stream into a device (null before open() and
    /// after the end). A failed write there is caught by commit() at the latest.
    QIODevice *device() const;
    /// Appends the bytes; false (with errorString()) when they were not all taken.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &data) { return write(data.constData(), data.size()); }
    /// Puts the complete file in the target's place; false (with errorString()) when a byte is
    /// missing or the rename failed, the earlier file then unchanged. Ends the writer.
    bool commit();
    /// Drops what was written; the target stays as it was. Ends the writer.
    void cancel();

    /// What failed and where, for the log and as the detail of a message; empty while nothing
    /// failed.
    QString errorString() const { return m_error; }

    /// Writes content as the file at path (open, write, commit); on failure false and, when
    /// error is given, errorString() in it.
    static bool writeFile(const QString &path, const QByteArray &content, QString *error = nullptr);
    /// Writes the file at path with what produce writes into the open device (an image, a
    /// track); produce answers false when it could not write everything. Fails as the other
    /// writeFile does, also when produce fails.
    static bool writeFile(const QString &path, const std::function<bool(QIODevice &)> &produce,
                          QString *error = nullptr);

private:
    bool fail(const char *what);
    bool fail(const char *what, const QString &reason);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};
