#include "settings/filedownloadinfo.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
const QString ID_PREFIX = QStringLiteral("download");
const QString DEFAULT_SCHEME = QStringLiteral("http://");
} // namespace

FileDownloadInfo::FileDownloadInfo()
    : FileDownloadInfo(QString(), QString())
{
}

FileDownloadInfo::FileDownloadInfo(const QString &url, const QString &targetPath, bool unzip, bool resume, int kind)
    : url(normalizedUrl(url))
    , targetPath(targetPath)
    , unzip(unzip)
    , resume(resume)
    , kind(kind)
{
    id = QStringLiteral("%1_%2_%3").arg(ID_PREFIX).arg(kind).arg(QRandomGenerator::global()->generate());
}

bool FileDownloadInfo::isValid() const
{
    return !url.isEmpty() && !targetPath.isEmpty();
}

QString FileDownloadInfo::normalizedUrl(const QString &url)
{
    static const QRegularExpression doubledScheme(
        QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://(?=[A-Za-z][A-Za-z0-9+.-]*://)"));
    static const QRegularExpression leadingScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString result = url.trimmed();
    result.remove(doubledScheme);
    if (!leadingScheme.match(result).hasMatch())
        result.prepend(DEFAULT_SCHEME);
    return result;
}
