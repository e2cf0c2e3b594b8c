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
/// carries a drive letter or leads out of the folder through ".." is refused with a warning, and so
/// is one whose destination, or any folder on the way to it below the target folder, is a symbolic
/// link; folders are created one level at a time only after that check. Entries that are symbolic
/// links are skipped. Each file is written through a FileWriter (a temporary file beside its
/// destination, renamed into place only when every byte reached the disk), so a failed or
/// cancelled entry leaves no partial file and an earlier file of its name unchanged. A file that
/// cannot be created or written (a full disk, no room for another file) stops the extraction:
/// the files written from the archive so far are removed and the one failure is reported.
///
/// Zip bombs: an archive whose files declare more bytes than a fixed multiple of the archive's
/// size (beyond a small allowance) or than the target's file system has free is refused before
/// anything is written. An entry that yields more bytes than it declares, or more than that
/// multiple of its compressed size, and entries that together yield more than that multiple of
/// the archive's size, stop the archive: every file written from it is removed and the error is
/// reported.
class ZipExtractor : public QObject
{
    Q_OBJECT

public:
    /// Why the static extractZip wrote nothing from an archive.
    enum Refusal : int {
        ZR_None = 0,          ///< not refused (entries may still have been skipped)
        ZR_NotEnoughSpace,    ///< its files declare more bytes than the target's file system has free
        ZR_ZipBomb,           ///< it declares or yields more than its size allows, or an entry more than
                              ///< it declares or its compressed size allows
        ZR_Unreadable,        ///< the archive is missing or cannot be read as a zip archive
        ZR_TargetUnavailable, ///< the target folder cannot be created
        ZR_WriteFailed,       ///< a file cannot be created or written whole (a full disk): the
                              ///< extraction stopped there and removed the files it had written
    };

    /// Whether the refusal lies with the target rather than with the archive (too little room,
    /// a folder that cannot be made, a file that cannot be written): the archive itself may
    /// unpack once there is room, so its caller keeps it for another try.
    static constexpr bool isTargetRefusal(Refusal refusal)
    {
        return refusal == ZR_NotEnoughSpace || refusal == ZR_TargetUnavailable || refusal == ZR_WriteFailed;
    }

    explicit ZipExtractor(QObject *parent = nullptr);
    ~ZipExtractor() override;

    /// Starts an extraction on the global thread pool; false (and nothing else) while one runs.
    /// Clears an earlier cancel request, so that a cancel() right after this call counts.
    bool extract(const QString &zipFile, const QString &targetDir, const QSet<QString> &supportedExtensions,
                 bool createDirs, bool ignoreSpecialFiles, int maxFiles, bool overwriteExisting);
    bool isRunning() const;
    /// Asks the running extraction to stop before its next entry.
    void cancel() { m_canceled = true; }
    bool isCanceled() const { return m_canceled; }
    /// Why the last run of `extract` refused the archive or a part of it; empty when it did not.
    /// Valid once extractFinished was emitted.
    QString errorText() const { return m_errorText; }

    /// The run of `extract`, on a pool thread: reads the options map
    /// ("zipFile", "targetDir", "supportedExtensions", "createDirs", "ignoreSpecialFiles",
    /// "maxFiles", "overwriteExisting") and calls the static overload.
    QStringList extractZip(const QVariantMap &options);

    /// Extracts the archive into targetDir and returns the paths written, in archive order.
    /// An empty supportedExtensions accepts every suffix (compared exactly, without the dot).
    /// createDirs false writes every file flat into targetDir under its own file name.
    /// ignoreSpecialFiles skips "__MACOSX" folders, ".DS_Store" and top-level dot files.
    /// maxFiles <= 0 sets no limit. overwriteExisting replaces files of the same name (flat mode;
    /// otherwise a free name is chosen). canceled, when given, is read before each entry.
    /// A missing archive, an uncreatable target folder, an unreadable archive, too little free
    /// space, a zip bomb or a file that cannot be written give an empty list and, when
    /// errorText is given, the reason in it (otherwise it is cleared); refusal, when given,
    /// names the kind (ZR_None otherwise).
    static QStringList extractZip(const QString &zipFile, const QString &targetDir,
                                  const QSet<QString> &supportedExtensions, bool createDirs, bool ignoreSpecialFiles,
                                  int maxFiles, bool overwriteExisting, const std::atomic<bool> *canceled = nullptr,
                                  QString *errorText = nullptr, Refusal *refusal = nullptr);

    /// The number of entries of the archive that are not folders; -1 when it cannot be read.
    /// Reads only the archive's directory, so a caller can refuse an archive before anything
    /// is written.
    static qint64 countFiles(const QString &zipFile);

signals:
    void extractFinished(QStringList files, bool canceled);

private:
    void onExtractWatcherFinished();

    std::atomic<bool> m_canceled{false};
    QString m_errorText; ///< written by the run on the pool thread, read after it finished
    QFutureWatcher<QStringList> m_extractWatcher;
};
