#include "genericonlinemap/utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

#include "genericonlinemap/settingslogging.h"
#include "platform/file/filewriter.h"

Q_LOGGING_CATEGORY(lcSettings, "vordanthis.settings", QtInfoMsg)

namespace {

const int MAX_FILE_NAME_LENGTH = 255;
const qint64 COPY_BUFFER_SIZE = 1024000;
const double POLYLINE_FACTOR = 0.000001;

// Alternatives in order: a whole name that is a reserved device name or dots only; a run of
// forbidden characters; leading dots.
const char *const FORBIDDEN_FILE_NAME_PATTERN =
    "^(?:PRN|AUX|NUL|CON|COM[1-9]|LPT[1-9]|\\.+)$"
    "|[\\x{0000}-\\x{001F}\\\\?*:\"|/<>\\x{0080}\\x{008B}\\x{008C}\\x{00E2}]+"
    "|^\\.+";

const QHash<QString, QString> &fallbackMimeTypes()
{
    static const QHash<QString, QString> table = {
        {"txt", "text/plain"},
        {"srt", "text/plain"},
        {"css", "text/css"},
        {"html", "text/html"},
        {"aps", "application/octstream"},
        {"mp3", "audio/mp3"},
        {"wav", "audio/wav"},
        {"m4a", "audio/aac"},
        {"flac", "audio/flac"},
        {"mp4", "video/mp4"},
        {"avi", "video/avi"},
        {"jpg", "image/jpg"},
        {"png", "image/png"},
        {"gpx", "application/gpx+xml"},
        {"kml", "application/kml+xml"},
        {"map", "application/octstream"},
        {"zip", "application/octstream"},
    };
    return table;
}

// Reads one zig-zag encoded value starting at pos. False when the input ends inside the
// value or the value does not fit.
bool decodePolylineValue(const QByteArray &encoded, int &pos, qint64 &value)
{
    quint64 result = 0;
    int shift = 0;
    int c = 0;
    do {
        if (pos >= encoded.size() || shift > 60)
            return false;
        c = static_cast<unsigned char>(encoded.at(pos++)) - 63;
        result |= static_cast<quint64>(c & 0x1f) << shift;
        shift += 5;
    } while (c > 31);
    const qint64 half = static_cast<qint64>(result >> 1);
    value = (result & 1) ? ~half : half;
    return true;
}

} // namespace

QString sanitizeFileName(const QString &name)
{
    static const QRegularExpression forbidden(QString::fromLatin1(FORBIDDEN_FILE_NAME_PATTERN));
    QString result = name;
    result.replace(forbidden, QStringLiteral(" "));
    if (result.size() > MAX_FILE_NAME_LENGTH)
        result.truncate(MAX_FILE_NAME_LENGTH);
    return result;
}

QString withoutBidirectionalControls(const QString &text)
{
    static const QRegularExpression bidirectionalControls(
        QStringLiteral("[\\x{061C}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    QString result = text;
    result.remove(bidirectionalControls);
    return result;
}

QString plainNameFromFileName(const QString &name)
{
    static const QRegularExpression controls(QStringLiteral("[\\x{0000}-\\x{001F}\\x{007F}-\\x{009F}]"));
    QString result = withoutBidirectionalControls(name);
    result.remove(controls);
    return result;
}

QString getUniqueFileName(QString dir, const QString &baseName, const QString &suffix,
                          const std::function<bool(const QString &)> &reusable)
{
    if (!dir.endsWith(QLatin1Char('\\')) && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QString name = sanitizeFileName(baseName).trimmed();
    QString candidate = QStringLiteral("%1%2.%3").arg(dir, name, suffix);
    for (qint64 counter = 0; QFile::exists(candidate) && !(reusable && reusable(candidate)); ++counter)
        candidate = QStringLiteral("%1%2_%3.%4").arg(dir, name).arg(counter).arg(suffix);
    return candidate;
}

QString createRandomId()
{
    quint32 words[5];
    QRandomGenerator::global()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
}

QString getFileSizeString(qint64 bytes)
{
    const double mb = static_cast<double>(bytes) / 1048576.0;
    if (mb < 1024.0)
        return QString::asprintf("%0.2fMB", mb);
    return QString::asprintf("%0.2fGB", mb / 1024.0);
}

QString getDurationString(double seconds, int minuteDigits, bool showMilliseconds)
{
    const double minutes = std::floor(seconds / 60.0);
    const double secs = std::floor(seconds - minutes * 60.0);
    const QChar fill(QLatin1Char('0'));
    const QString text = QStringLiteral("%1:%2")
                             .arg(static_cast<qint64>(minutes), minuteDigits, 10, fill)
                             .arg(static_cast<qint64>(secs), 2, 10, fill);
    if (!showMilliseconds)
        return text;
    const double ms = std::floor((seconds - std::floor(seconds)) * 1000.0);
    return QStringLiteral("%1.%2").arg(text).arg(static_cast<qint64>(ms), 3, 10, fill);
}

QString getTimeString(qint64 durationMs, bool includeSeconds, bool includeMS)
{
    const qint64 totalSeconds = durationMs / 1000;
    const qint64 hours = durationMs / 3600000;
    const qint64 minutes = (totalSeconds - hours * 3600) / 60;
    const qint64 seconds = totalSeconds - hours * 3600 - minutes * 60;
    const qint64 milliseconds = durationMs - totalSeconds * 1000;

    if (hours > 23) {
        const QChar fill(QLatin1Char('0'));
        if (includeMS)
            return QStringLiteral("%1:%2:%3.%4")
                .arg(hours, 2, 10, fill)
                .arg(minutes, 2, 10, fill)
                .arg(seconds, 2, 10, fill)
                .arg(milliseconds, 3, 10, fill);
        if (includeSeconds)
            return QStringLiteral("%1:%2:%3")
                .arg(hours, 2, 10, fill)
                .arg(minutes, 2, 10, fill)
                .arg(seconds, 2, 10, fill);
        return QStringLiteral("%1:%2").arg(hours, 2, 10, fill).arg(minutes, 2, 10, fill);
    }

    const QTime time(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
                     static_cast<int>(milliseconds));
    if (includeMS)
        return time.toString(QStringLiteral("HH:mm:ss.zzz"));
    if (includeSeconds)
        return time.toString(QStringLiteral("HH:mm:ss"));
    return time.toString(QStringLiteral("HH:mm"));
}

QString formatDuration(qint64 durationMs, bool includeSeconds, bool includeMS)
{
    return getTimeString(durationMs, includeSeconds, includeMS);
}

QList<QGeoCoordinate> decodeGooglePolyline(const QByteArray &encoded)
{
    QList<QGeoCoordinate> points;
    // Integer accumulators: summing float deltas drifts by metres over a long route.
    qint64 latitude = 0;
    qint64 longitude = 0;
    int pos = 0;
    while (pos < encoded.size()) {
        qint64 deltaLatitude = 0;
        qint64 deltaLongitude = 0;
        if (!decodePolylineValue(encoded, pos, deltaLatitude) || !decodePolylineValue(encoded, pos, deltaLongitude))
            break;
        latitude += deltaLatitude;
        longitude += deltaLongitude;
        const QGeoCoordinate point(double(latitude) * POLYLINE_FACTOR, double(longitude) * POLYLINE_FACTOR);
        if (point.isValid())
            points.append(point);
        else
            qCWarning(lcSettings).nospace().noquote()
                << "decodeGooglePolyline: invalid coordinate " << double(latitude) * POLYLINE_FACTOR << ", "
                << double(longitude) * POLYLINE_FACTOR;
    }
    return points;
}

QString getMimeTypeForFile(const QString &filePath, const QString &defaultMimeType)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(filePath);
    if (type.isValid())
        return type.name();
    const QString suffix = filePath.mid(filePath.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    return fallbackMimeTypes().value(suffix, defaultMimeType);
}

bool copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcSettings).nospace().noquote()
            << "copyFile: cannot open source " << source << ": " << in.errorString();
        return false;
    }
    FileWriter out(target);
    if (!out.open()) {
        qCWarning(lcSettings).noquote() << "copyFile:" << out.errorString();
        return false;
    }
    QByteArray buffer(int(COPY_BUFFER_SIZE), Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), COPY_BUFFER_SIZE);
        if (read == 0)
            break;
        if (read < 0) {
            qCWarning(lcSettings).nospace().noquote()
                << "copyFile: error reading " << source << ": " << in.errorString();
            return false; // the writer drops its temporary file; target stays as it was
        }
        if (!out.write(buffer.constData(), read)) {
            qCWarning(lcSettings).noquote() << "copyFile:" << out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        qCWarning(lcSettings).noquote() << "copyFile:" << out.errorString();
        return false;
    }
    return true;
}

QDateTime getFileCreationTime(const QFileInfo &info)
{
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

QDateTime getFileCreationTime(const QString &path)
{
    return getFileCreationTime(QFileInfo(path));
}

QByteArray readFileToByteArray(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = file.readAll();
    file.close();
    // An empty file that could be opened is not null.
    return data.isNull() ? QByteArray("") : data;
}

QString readFileToString(const QString &path)
{
    const QByteArray data = readFileToByteArray(path);
    if (data.isNull())
        return QString();
    const int end = data.indexOf('\0');
    return QString::fromUtf8(data.constData(), end < 0 ? data.size() : end);
}

namespace {

// The absolute, clean path with symbolic links followed as far as the path exists; the part
// that does not exist yet is appended unchanged.
QString resolvedPath(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString existing = absolute;
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            existing.clear();
            break;
        }
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    if (existing.isEmpty())
        return absolute;
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

bool isSameOrBelow(const QString &path, const QString &folder)
{
    if (path == folder)
        return true;
    return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

bool isPathInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    if (isResourcePath(path) || isResourcePath(folder)) {
        // Cleaning may climb out of the resource root (":/a/../../x" becomes "x").
        const QString cleanPath = QDir::cleanPath(path);
        const QString cleanFolder = QDir::cleanPath(folder);
        return isResourcePath(cleanPath) && isResourcePath(cleanFolder) && isSameOrBelow(cleanPath, cleanFolder);
    }
    return isSameOrBelow(resolvedPath(path), resolvedPath(folder));
}
