#include "app/userguide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "app/applogging.h"
#include "platform/file/filewriter.h"

const char *const UserGuide::GETTING_STARTED = "index.html";
const char *const UserGuide::MANUAL = "manual.html";
const char *const UserGuide::PRIVACY = "privacy.html";

// Outside any namespace: the macro declares the resource's initialiser.
static void initUserGuideResource()
{
    Q_INIT_RESOURCE(userguide);
}

namespace {

const char *const RESOURCE_FOLDER = ":/userguide";

// Writes content to path unless the file there holds it already; false, with what failed in
// error, when it could not. A link in the file's place is removed, never written through.
bool writeIfDifferent(const QString &path, const QByteArray &content, QString *error)
{
    QFile existing(path);
    if (!QFileInfo(path).isSymLink() && existing.open(QIODevice::ReadOnly)) {
        // The pages are small; a file much larger than the page is replaced without reading.
        if (existing.size() == content.size() && existing.readAll() == content)
            return true;
        existing.close();
    }
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        *error = path + QStringLiteral(": the link cannot be removed");
        return false;
    }
    return FileWriter::writeFile(path, content, error);
}

} // namespace

QString UserGuide::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/userguide");
}

QUrl UserGuide::pageUrl(const QString &page)
{
    initUserGuideResource();
    const QDir resources(QString::fromLatin1(RESOURCE_FOLDER));
    const QStringList pages = resources.entryList(QDir::Files, QDir::Name);
    if (!pages.contains(page)) {
        qCWarning(lcApp).noquote() << "User guide: no page" << page;
        return QUrl();
    }
    const QString target = folder();
    if (!QDir().mkpath(target)) {
        qCWarning(lcApp).noquote() << "User guide: cannot make the folder" << target;
        return QUrl();
    }
    for (const QString &name : pages) {
        QFile source(resources.filePath(name));
        if (!source.open(QIODevice::ReadOnly)) {
            qCWarning(lcApp).noquote() << "User guide: cannot read the page" << name;
            return QUrl();
        }
        QString error;
        if (!writeIfDifferent(target + QLatin1Char('/') + name, source.readAll(), &error)) {
            qCWarning(lcApp).noquote() << "User guide: cannot write the page" << error;
            return QUrl();
        }
    }
    return QUrl::fromLocalFile(target + QLatin1Char('/') + page);
}

bool UserGuide::open(const QString &page)
{
    const QUrl url = pageUrl(page);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}
