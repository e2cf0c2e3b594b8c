#include "maps/zipextractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent>

#include <zip.h>

#include "genericonlinemap/utils.h"

#include <memory>

namespace {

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

struct ZipDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileClose
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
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

// Copies one entry into destination through a temporary file that replaces it only when complete.
bool writeEntry(zip_t *archive, zip_uint64_t index, const QString &destination, QString *error)
{
    std::unique_ptr<zip_file_t, ZipFileClose> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        *error = QString::fromUtf8(zip_strerror(archive));
        return false;
    }
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    QByteArray block(int(READ_BLOCK_SIZE), Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), block.data(), zip_uint64_t(block.size()));
        if (read < 0) {
            *error = QString::fromUtf8(zip_file_strerror(entry.get()));
            out.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (out.write(block.constData(), read) != read) {
            *error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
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
    m_extractWatcher.setFuture(QtConcurrent::run([this, options] { return extractZip(options); }));
    return true;
}

bool ZipExtractor::isRunning() const
{
    return m_extractWatcher.isRunning();
}

QStringList ZipExtractor::extractZip(const QVariantMap &options)
{
    m_canceled = false;
    const QStringList extensions = options.value(OPT_SUPPORTED_EXTENSIONS).toStringList();
    return extractZip(options.value(OPT_ZIP_FILE).toString(), options.value(OPT_TARGET_DIR).toString(),
                      QSet<QString>(extensions.begin(), extensions.end()), options.value(OPT_CREATE_DIRS).toBool(),
                      options.value(OPT_IGNORE_SPECIAL_FILES).toBool(), options.value(OPT_MAX_FILES).toInt(),
                      options.value(OPT_OVERWRITE_EXISTING).toBool(), &m_canceled);
}

void ZipExtractor::onExtractWatcherFinished()
{
    const bool canceled = m_canceled;
    const QStringList files = m_extractWatcher.result();
    emit extractFinished(files, canceled);
}

QStringList ZipExtractor::extractZip(const QString &zipFile, const QString &targetDir,
                                     const QSet<QString> &supportedExtensions, bool createDirs,
                                     bool ignoreSpecialFiles, int maxFiles, bool overwriteExisting,
                                     const std::atomic<bool> *canceled)
{
    QStringList result;
    if (!QFileInfo(zipFile).isFile()) {
        qCWarning(lcZip) << "ZipExtractor: file does not exist: " << zipFile;
        return result;
    }
    if (targetDir.isEmpty() || !QDir().mkpath(targetDir)) {
        qCWarning(lcZip) << "ZipExtractor: error creating directory: " << targetDir;
        return result;
    }
    const QString targetRoot = QDir::cleanPath(targetDir);
    const QString canonicalRoot = QFileInfo(targetRoot).canonicalFilePath();

    int errorCode = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &errorCode));
    if (!archive) {
        qCWarning(lcZip) << "Error reading ZIP file: " << zipFile << QFileInfo(zipFile).size();
        return result;
    }

    const zip_int64_t entryCount = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        if (canceled && *canceled)
            break;
        const char *storedName = zip_get_name(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS);
        if (!storedName) {
            qCWarning(lcZip) << "Error reading ZIP entry: " << index << zip_strerror(archive.get());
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

        if (isDirectory) {
            if (!createDirs)
                continue;
            const QString folder = targetRoot + QDir::separator() + relativePath;
            if (!QDir().mkpath(folder))
                qCWarning(lcZip) << "Error creating sub-path: " << folder;
            continue;
        }

        const QFileInfo entryInfo(relativePath);
        if (!supportedExtensions.isEmpty() && !supportedExtensions.contains(entryInfo.suffix()))
            continue;

        QString destination;
        if (createDirs) {
            destination = targetRoot + QDir::separator() + relativePath;
            const QString folder = QFileInfo(destination).absolutePath();
            if (!QDir().mkpath(folder)) {
                qCWarning(lcZip) << "Error creating sub-path: " << folder;
                continue;
            }
            // A folder link left in the target folder must not carry the entry elsewhere.
            const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
            if (canonicalFolder != canonicalRoot && !canonicalFolder.startsWith(canonicalRoot + QLatin1Char('/'))) {
                qCWarning(lcZip) << "ZipExtractor: refusing entry outside the target folder: " << name;
                continue;
            }
        } else if (overwriteExisting || !QFileInfo::exists(targetRoot + QDir::separator() + entryInfo.fileName())) {
            destination = targetRoot + QDir::separator() + entryInfo.fileName();
        } else {
            destination = getUniqueFileName(targetRoot + QDir::separator(), entryInfo.completeBaseName(), entryInfo.suffix());
        }

        QString error;
        if (!writeEntry(archive.get(), zip_uint64_t(index), destination, &error)) {
            qCWarning(lcZip) << "Error extracting " << name << " to " << destination << error;
            continue;
        }
        result.append(destination);
        if (maxFiles > 0 && result.size() >= maxFiles)
            break;
    }
    return result;
}
