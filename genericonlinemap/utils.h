#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QList>
#include <QString>

#include <functional>

class QFileInfo;

// Small file, text and time helpers shared by many subsystems. They hold no state except
// the fallback MIME table, and report failures by their results and by warnings.
// Numbers are written with a point as decimal separator whatever the interface language.

/// The name with reserved device names, names of dots only, forbidden characters and
/// leading dots replaced by one blank per run, cut to 255 characters.
QString sanitizeFileName(const QString &name);

/// The text without bidirectional formatting characters (marks, embeddings, overrides,
/// isolates), which would make "\u202Egpj.exe" read as "exe.jpg".
QString withoutBidirectionalControls(const QString &text);

/// A name taken from a file name, as a plain name to show: without bidirectional formatting
/// characters and without control characters (CR, LF, TAB and the rest of C0 and C1), which
/// could break a list's lines.
QString plainNameFromFileName(const QString &name);

/// A full path in dir that names no existing file: dir/name.suffix, else dir/name_0.suffix,
/// dir/name_1.suffix and so on; with reusable set, the first of them that names no existing
/// file or one that reusable accepts. Creates nothing.
QString getUniqueFileName(QString dir, const QString &baseName, const QString &suffix,
                          const std::function<bool(const QString &)> &reusable = {});

/// 40 lower-case hexadecimal digits; unique per call (callers name folders and files with it).
QString createRandomId();

/// "12.34MB" below 1024 megabytes, otherwise "1.50GB".
QString getFileSizeString(qint64 bytes);

/// "mm:ss" (minutes padded to minuteDigits) or "mm:ss.zzz".
QString getDurationString(double seconds, int minuteDigits, bool showMilliseconds);

/// "HH:mm", "HH:mm:ss" or "HH:mm:ss.zzz" (includeMS wins); from 24 hours on the hours
/// keep counting; a negative duration gives an empty text.
QString getTimeString(qint64 durationMs, bool includeSeconds, bool includeMS);

/// The same text as getTimeString.
QString formatDuration(qint64 durationMs, bool includeSeconds, bool includeMS);

/// Decodes an encoded polyline of precision 6; invalid points are logged and skipped,
/// a value cut off at the end of the input is dropped.
QList<QGeoCoordinate> decodeGooglePolyline(const QByteArray &encoded);

/// The MIME type name of the file, from Qt's MIME database or, when that has no valid
/// type, from a small suffix table; defaultMimeType for an unknown suffix.
QString getMimeTypeForFile(const QString &filePath, const QString &defaultMimeType);

/// Copies source to target through a temporary file that replaces target only when every
/// byte was read and written. A missing source leaves an existing target untouched.
bool copyFile(const QString &source, const QString &target);

/// When the file came into being: its birth time where the file system records one, else
/// its last modification (many Linux file systems keep no birth time). Invalid when the file
/// does not exist. The map analyses and imports date their records with it.
QDateTime getFileCreationTime(const QFileInfo &info);
QDateTime getFileCreationTime(const QString &path);

/// The whole file, or a null byte array when it cannot be opened.
QByteArray readFileToByteArray(const QString &path);

/// The whole file decoded as UTF-8 up to its first zero byte, or a null string when it
/// cannot be opened.
QString readFileToString(const QString &path);

/// Whether path names folder itself or something below it. Both are made absolute and
/// clean, with "." and ".." and, as far as they exist, symbolic links resolved; then they
/// are compared as whole paths, so "/a/styles2" is not inside "/a/styles". Resource paths
/// (":/...") are compared as cleaned paths and only with each other. An empty path or
/// folder is never inside.
bool isPathInsideFolder(const QString &path, const QString &folder);
