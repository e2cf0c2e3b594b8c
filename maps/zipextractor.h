#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>

/// Unpacks zip archives into a folder; every zip operation of the program goes through it.
///
/// The static `extractZip` works on the caller's thread. An object runs the same extraction on the
/// global thread pool through `extract` and reports the end with `extractFinished` on its own
/// thread; `cancel` stops such a run before its next entry. One object runs one extraction at a
/// time and can be reused after `extractFinished`; its destructor waits for a running extraction.
///
/// Safety: nothing is ever written outside the target folder. An entry whose name is absolute,
/// carries a drive letter or leads out of the folder through ".." is refused with a warning. Each
/// file is written to a temporary file beside its destination and renamed into place only when it
/// is complete, so a failed or cancelled entry leaves no partial file.
class ZipExtractor : public QObject
{
    Q_OBJECT

public:
    explicit ZipExtractor(QObject *parent = nullptr);
    ~ZipExtractor() override;

    /// Starts an extraction on the global thread pool; false (and nothing else) while one runs.
    bool extract(const QString &zipFile, const QString &targetDir, const QSet<QString> &supportedExtensions,
                 bool createDirs, bool ignoreSpecialFiles, int maxFiles, bool overwriteExisting);
    bool isRunning() const;
    /// Asks the running extraction to stop before its next entry.
    void cancel() { m_canceled = true; }
    bool isCanceled() const { return m_canceled; }

    /// The run of `extract`, on a pool thread: clears the cancel request, reads the options map
    /// ("zipFile", "targetDir", "supportedExtensions", "createDirs", "ignoreSpecialFiles",
    /// "maxFiles", "overwriteExisting") and calls the static overload.
    QStringList extractZip(const QVariantMap &options);

    /// Extracts the archive into targetDir and returns the paths written, in archive order.
    /// An empty supportedExtensions accepts every suffix (compared exactly, without the dot).
    /// createDirs false writes every file flat into targetDir under its own file name.
    /// ignoreSpecialFiles skips "__MACOSX" folders, ".DS_Store" and top-level dot files.
    /// maxFiles <= 0 sets no limit. overwriteExisting replaces files of the same name (flat mode;
    /// otherwise a free name is chosen). canceled, when given, is read before each entry.
    /// A missing archive, an uncreatable target folder or an unreadable archive give an empty list.
    static QStringList extractZip(const QString &zipFile, const QString &targetDir,
                                  const QSet<QString> &supportedExtensions, bool createDirs,
                                  bool ignoreSpecialFiles, int maxFiles, bool overwriteExisting,
                                  const std::atomic<bool> *canceled = nullptr);

signals:
    void extractFinished(QStringList files, bool canceled);

private:
    void onExtractWatcherFinished();

    std::atomic<bool> m_canceled{false};
    QFutureWatcher<QStringList> m_extractWatcher;
};
