#include "maps/zipextractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtConcurrent>

#include <sys/stat.h>
#include <zip.h>

#include "genericonlinemap/utils.h"
#include "platform/dynamic/lazylibrary.h"
#include "platform/file/filewriter.h"

#include <limits>
#include <memory>

namespace {

// libzip is opened by the first archive instead of when the program starts (its encryption
// brings the whole of libcrypto), while only imports and map packages read archives.
void *zipLibrary()
{
    static void *const handle = LazyLibrary::open(VORDANTHIS_ZIP_LIBRARY, "zip");
    return handle;
}

#define LIBZIP(name) LAZY_LIBRARY_FUNCTION(zipLibrary(), VORDANTHIS_ZIP_LIBRARY, name)

Q_LOGGING_CATEGORY(lcZip, "vordanthis.maps.zip", QtInfoMsg)

const QString OPT_ZIP_FILE = QStringLiteral("zipFile");
const QString OPT_TARGET_DIR = QStringLiteral("targetDir");
const QString OPT_SUPPORTED_EXTENSIONS = QStringLiteral("supportedExtensions");
const QString OPT_CREATE_DIRS = QStringLiteral("createDirs");
const QString OPT_IGNORE_SPECIAL_FILES = QStringLiteral("ignoreSpecialFiles");
const QString OPT_MAX_FILES = QStringLiteral("maxFiles");
const QString OPT_OVERWRITE_EXISTING = QStringLiteral("overwriteExisting");

// Folders that archivers of one platform add beside the real content, and its folder attribute file.
const QStringList SPECIAL_FOLDERS = {QStringLiteral("__MACOSX"), QStringLiteral("_MACOSX")};
const QString SPECIAL_FILE = QStringLiteral(".DS_Store");

constexpr qint64 READ_BLOCK_SIZE = 256 * 1024;

// Limits against archives that unpack to far more than they hold (zip bombs): an entry may
// not grow beyond this many times its compressed size, and all entries together not beyond this
// many times the archive's size ...
constexpr qint64 MAX_COMPRESSION_RATIO = 100;
// ... once they are larger than this; small entries of repeated text compress better.
constexpr qint64 RATIO_FREE_SIZE = 1024 * 1024;

// size times the ratio, saturated, and never below the allowance.
qint64 ratioLimit(qint64 size)
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    const qint64 limit = size > largest / MAX_COMPRESSION_RATIO ? largest : size * MAX_COMPRESSION_RATIO;
    return qMax(RATIO_FREE_SIZE, limit);
}

struct ZipDiscard {
    void operator()(zip_t *archive) const { LIBZIP(zip_discard)(archive); }
};
struct ZipFileClose {
    void operator()(zip_file_t *file) const { LIBZIP(zip_fclose)(file); }
};

// The entry's name as a relative path with "/" separators inside the target folder, or an empty
// string when the name is absolute, carries a drive letter or leads out of the folder.
QString safeRelativePath(const QString &storedName)
{
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || driveLetter.match(name).hasMatch())
        return QString();
    const QString cleaned = QDir::cleanPath(name);
    if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..")
        || cleaned.startsWith(QLatin1String("../")))
        return QString();
    return cleaned;
}

bool isSpecialEntry(const QString &relativePath)
{
    const QString first = relativePath.section(QLatin1Char('/'), 0, 0);
    return SPECIAL_FOLDERS.contains(first) || relativePath == SPECIAL_FILE;
}

// Why an entry was not written.
enum class EntryFailure {
    None,
    Damaged,     // unreadable entry: the next entry may work
    TooLarge,    // more bytes than the entry declares or than its compressed size allows: a bomb
    WriteFailed, // its file cannot be made or written (a full disk): neither can the next ones
};

// Copies one entry into destination through a file writer that replaces it only when complete;
// nothing is left of an entry that fails. budget is what the whole archive may still unpack to;
// the entry's bytes are taken from it.
EntryFailure writeEntry(zip_t *archive, zip_uint64_t index, const QString &destination, qint64 *budget, QString *error)
{
    zip_stat_t stat;
    LIBZIP(zip_stat_init)(&stat);
    if (LIBZIP(zip_stat_index)(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
        *error = QString::fromUtf8(LIBZIP(zip_strerror)(archive));
        return EntryFailure::Damaged;
    }
    const qint64 largest = std::numeric_limits<qint64>::max();
    const qint64 declaredSize = stat.size > zip_uint64_t(largest) ? largest : qint64(stat.size);
    const qint64 compressedSize = stat.comp_size > zip_uint64_t(largest) ? largest : qint64(stat.comp_size);
    const qint64 limit = qMin(qMin(declaredSize, ratioLimit(compressedSize)), *budget);

    std::unique_ptr<zip_file_t, ZipFileClose> entry(LIBZIP(zip_fopen_index)(archive, index, 0));
    if (!entry) {
        *error = QString::fromUtf8(LIBZIP(zip_strerror)(archive));
        return EntryFailure::Damaged;
    }
    FileWriter out(destination);
    if (!out.open()) {
        *error = out.errorString();
        return EntryFailure::WriteFailed;
    }
    QByteArray block(int(READ_BLOCK_SIZE), Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t read = LIBZIP(zip_fread)(entry.get(), block.data(), zip_uint64_t(block.size()));
        if (read < 0) {
            *error = QString::fromUtf8(LIBZIP(zip_file_strerror)(entry.get()));
            out.cancel();
            return EntryFailure::Damaged;
        }
        if (read == 0)
            break;
        written += read;
        if (written > limit) {
            if (written > declaredSize)
                *error = QStringLiteral("more data than the %1 bytes the entry declares").arg(declaredSize);
            else if (written > *budget)
                *error = QStringLiteral("more than the archive as a whole may hold, %1 times its size")
                             .arg(MAX_COMPRESSION_RATIO);
            else
                *error = QStringLiteral("more than %1 times its compressed size").arg(MAX_COMPRESSION_RATIO);
            out.cancel();
            return EntryFailure::TooLarge;
        }
        if (!out.write(block.constData(), read)) {
            *error = out.errorString();
            return EntryFailure::WriteFailed;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return EntryFailure::WriteFailed;
    }
    *budget -= written;
    return EntryFailure::None;
}

// Whether the archive entry is a symbolic link (as archivers on Unix store them).
bool isSymbolicLinkEntry(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (LIBZIP(zip_file_get_external_attributes)(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The sum of the sizes the archive's files declare; saturates instead of overflowing.
qint64 declaredTotalSize(zip_t *archive, zip_int64_t entryCount)
{
    qint64 total = 0;
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        zip_stat_t stat;
        LIBZIP(zip_stat_init)(&stat);
        if (LIBZIP(zip_stat_index)(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            continue;
        const qint64 room = std::numeric_limits<qint64>::max() - total;
        total += stat.size > zip_uint64_t(room) ? room : qint64(stat.size);
    }
    return total;
}

// Creates the folder relativeFolder ("a/b", "" for the root itself) below root one level at a
// time, and never through a symbolic link: a link on the way (or a file in the way) is refused
// before anything is created below it, so nothing can appear outside root.
bool makeFolderInside(const QString &root, const QString &relativeFolder, QString *error)
{
    QString path = root;
    const QStringList parts = relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            *error = QStringLiteral("symbolic link on the way: ") + path;
            return false;
        }
        if (info.exists()) {
            if (!info.isDir()) {
                *error = QStringLiteral("not a folder: ") + path;
                return false;
            }
            continue;
        }
        if (!QDir().mkdir(path)) {
            *error = QStringLiteral("cannot create ") + path;
            return false;
        }
    }
    return true;
}

} // namespace

ZipExtractor::ZipExtractor(QObject *parent)
    : QObject(parent)
{
    connect(&m_extractWatcher, &QFutureWatcher<QStringList>::finished, this, &ZipExtractor::onExtractWatcherFinished);
}

ZipExtractor::~ZipExtractor()
{
    m_extractWatcher.waitForFinished();
}

bool ZipExtractor::extract(const QString &zipFile, const QString &targetDir, const QSet<QString> &supportedExtensions,
                           bool createDirs, bool ignoreSpecialFiles, int maxFiles, bool overwriteExisting)
{
    if (isRunning())
        return false;
    QVariantMap options;
    options.insert(OPT_ZIP_FILE, zipFile);
    options.insert(OPT_TARGET_DIR, targetDir);
    options.insert(OPT_SUPPORTED_EXTENSIONS, QStringList(supportedExtensions.values()));
    options.insert(OPT_CREATE_DIRS, createDirs);
    options.insert(OPT_IGNORE_SPECIAL_FILES, ignoreSpecialFiles);
    options.insert(OPT_MAX_FILES, maxFiles);
    options.insert(OPT_OVERWRITE_EXISTING, overwriteExisting);
    // Cleared here, on the caller's thread: a cancel() right after this call must not be lost
    // to a run that starts later on the pool.
    m_canceled = false;
    m_errorText.clear();
    m_extractWatcher.setFuture(QtConcurrent::run([this, options] { return extractZip(options); }));
    return true;
}

bool ZipExtractor::isRunning() const
{
    return m_extractWatcher.isRunning();
}

QStringList ZipExtractor::extractZip(const QVariantMap &options)
{
    const QStringList extensions = options.value(OPT_SUPPORTED_EXTENSIONS).toStringList();
    return extractZip(options.value(OPT_ZIP_FILE).toString(), options.value(OPT_TARGET_DIR).toString(),
                      QSet<QString>(extensions.begin(), extensions.end()), options.value(OPT_CREATE_DIRS).toBool(),
                      options.value(OPT_IGNORE_SPECIAL_FILES).toBool(), options.value(OPT_MAX_FILES).toInt(),
                      options.value(OPT_OVERWRITE_EXISTING).toBool(), &m_canceled, &m_errorText);
}

void ZipExtractor::onExtractWatcherFinished()
{
    const bool canceled = m_canceled;
    const QStringList files = m_extractWatcher.result();
    emit extractFinished(files, canceled);
}

qint64 ZipExtractor::countFiles(const QString &zipFile)
{
    int errorCode = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(
        LIBZIP(zip_open)(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &errorCode));
    if (!archive)
        return -1;
    const zip_int64_t entryCount = LIBZIP(zip_get_num_entries)(archive.get(), 0);
    qint64 files = 0;
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        const char *name = LIBZIP(zip_get_name)(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_RAW);
        if (!name)
            return -1;
        const QByteArray bytes(name);
        if (!bytes.endsWith('/') && !bytes.endsWith('\\'))
            ++files;
    }
    return files;
}

QStringList ZipExtractor::extractZip(const QString &zipFile, const QString &targetDir,
                                     const QSet<QString> &supportedExtensions, bool createDirs, bool ignoreSpecialFiles,
                                     int maxFiles, bool overwriteExisting, const std::atomic<bool> *canceled,
                                     QString *errorText, Refusal *refusal)
{
    QStringList result;
    auto fail = [errorText, refusal](Refusal kind, const QString &text) {
        qCWarning(lcZip).noquote() << "ZipExtractor:" << text;
        if (errorText)
            *errorText = text;
        if (refusal)
            *refusal = kind;
    };
    if (errorText)
        errorText->clear();
    if (refusal)
        *refusal = ZR_None;
    if (!QFileInfo(zipFile).isFile()) {
        fail(ZR_Unreadable, QStringLiteral("file does not exist: ") + zipFile);
        return result;
    }
    if (targetDir.isEmpty() || !QDir().mkpath(targetDir)) {
        fail(ZR_TargetUnavailable, QStringLiteral("error creating directory: ") + targetDir);
        return result;
    }
    const QString targetRoot = QDir::cleanPath(targetDir);

    int errorCode = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(
        LIBZIP(zip_open)(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &errorCode));
    if (!archive) {
        fail(ZR_Unreadable,
             QStringLiteral("error reading ZIP file: %1 (%2 bytes)").arg(zipFile).arg(QFileInfo(zipFile).size()));
        return result;
    }

    const zip_int64_t entryCount = LIBZIP(zip_get_num_entries)(archive.get(), 0);
    const QStorageInfo storage(targetRoot);
    const qint64 declaredTotal = declaredTotalSize(archive.get(), entryCount);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && declaredTotal > storage.bytesAvailable()) {
        fail(ZR_NotEnoughSpace, QStringLiteral("%1 unpacks to %2 bytes, more than the %3 bytes free in %4")
                                    .arg(zipFile)
                                    .arg(declaredTotal)
                                    .arg(storage.bytesAvailable())
                                    .arg(targetRoot));
        return result;
    }
    // The whole archive is bounded, whatever its entries' sizes: those that declare more are
    // refused before anything is written, those that yield more while they are written.
    qint64 budget = ratioLimit(QFileInfo(zipFile).size());
    if (declaredTotal > budget) {
        fail(ZR_ZipBomb, QStringLiteral("%1 declares %2 bytes, more than %3 times its size; nothing was written")
                             .arg(zipFile)
                             .arg(declaredTotal)
                             .arg(MAX_COMPRESSION_RATIO));
        return result;
    }

    for (zip_int64_t index = 0; index < entryCount; ++index) {
        if (canceled && *canceled)
            break;
        const char *storedName = LIBZIP(zip_get_name)(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS);
        if (!storedName) {
            qCWarning(lcZip) << "Error reading ZIP entry: " << index << LIBZIP(zip_strerror)(archive.get());
            break;
        }
        // libzip hands out names as UTF-8, converting archives in the old DOS code page.
        const QString name = QString::fromUtf8(storedName);
        const QString relativePath = safeRelativePath(name);
        if (relativePath.isEmpty()) {
            qCWarning(lcZip) << "ZipExtractor: refusing entry outside the target folder: " << name;
            continue;
        }
        const bool isDirectory = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        if (ignoreSpecialFiles) {
            if (isSpecialEntry(relativePath))
                continue;
            if (!isDirectory && name.startsWith(QLatin1Char('.')))
                continue;
        }
        if (!isDirectory && isSymbolicLinkEntry(archive.get(), zip_uint64_t(index))) {
            qCWarning(lcZip) << "ZipExtractor: refusing symbolic link entry: " << name;
            continue;
        }

        QString error;
        if (isDirectory) {
            if (createDirs && !makeFolderInside(targetRoot, relativePath, &error))
                qCWarning(lcZip).noquote() << "Error creating sub-path:" << error;
            continue;
        }

        const QFileInfo entryInfo(relativePath);
        if (!supportedExtensions.isEmpty() && !supportedExtensions.contains(entryInfo.suffix()))
            continue;

        QString destination;
        if (createDirs) {
            const QString folder = relativePath.section(QLatin1Char('/'), 0, -2);
            if (!makeFolderInside(targetRoot, folder, &error)) {
                qCWarning(lcZip).noquote() << "ZipExtractor: refusing entry" << name << "-" << error;
                continue;
            }
            destination = targetRoot + QLatin1Char('/') + relativePath;
        } else if (overwriteExisting || !QFileInfo::exists(targetRoot + QLatin1Char('/') + entryInfo.fileName())) {
            destination = targetRoot + QLatin1Char('/') + entryInfo.fileName();
        } else {
            destination =
                getUniqueFileName(targetRoot + QLatin1Char('/'), entryInfo.completeBaseName(), entryInfo.suffix());
        }
        // Writing would follow a link at the destination to wherever it points.
        if (QFileInfo(destination).isSymLink()) {
            qCWarning(lcZip) << "ZipExtractor: refusing to write through the symbolic link " << destination;
            continue;
        }

        const EntryFailure failure = writeEntry(archive.get(), zip_uint64_t(index), destination, &budget, &error);
        if (failure == EntryFailure::TooLarge) {
            // The archive is a bomb: nothing of it stays.
            for (const QString &written : qAsConst(result))
                QFile::remove(written);
            fail(ZR_ZipBomb, QStringLiteral("%1: entry %2 unpacks to %3; nothing was kept").arg(zipFile, name, error));
            return QStringList();
        }
        if (failure == EntryFailure::WriteFailed) {
            // The disk is full (or the folder refuses new files): the next entries would fail
            // alike, and an archive unpacked in part is no use to its caller.
            for (const QString &written : qAsConst(result))
                QFile::remove(written);
            fail(ZR_WriteFailed,
                 QStringLiteral("%1: unpacking stopped at entry %2, %3; nothing was kept").arg(zipFile, name, error));
            return QStringList();
        }
        if (failure != EntryFailure::None) {
            qCWarning(lcZip) << "Error extracting " << name << " to " << destination << error;
            continue;
        }
        result.append(destination);
        if (maxFiles > 0 && result.size() >= maxFiles)
            break;
    }
    return result;
}

// The library compiles its sources in unity batches: the macro ends with this file.
#undef LIBZIP

#include "moc_zipextractor.cpp"
