#include "ui/iconlibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThread>

#include "genericonlinemap/utils.h"
#include "media/mediaentry.h"
#include "platform/file/pngfilewriter.h"
#include "ui/uilogging.h"
#include "ui/uiresources.h"

QList<MediaEntry *> IconLibrary::builtInIcons()
{
    initUiResources();
    QList<MediaEntry *> entries;
    const QStringList folders{QStringLiteral(":/images/"), QStringLiteral(":/data/garmin"),
                              QStringLiteral(":/data/garmin_plain")};
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(new MediaEntry(MediaEntry::MT_Icon, QStringLiteral("qrc%1").arg(it.next()), false));
    }
    return entries;
}

QList<MediaEntry *> IconLibrary::userIcons(const QString &iconsPath)
{
    QList<MediaEntry *> entries;
    if (iconsPath.isEmpty())
        return entries;
    const QFileInfoList files = QDir(iconsPath).entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.png")},
                                                              QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &file : files)
        entries.append(new MediaEntry(MediaEntry::MT_Icon, file.absoluteFilePath(), true));
    return entries;
}

IconLibrary::ImportResult IconLibrary::importFiles(const QStringList &files, const QString &iconsPath,
                                                   QThread *entryThread)
{
    ImportResult result;
    for (const QString &file : files) {
        QImageReader reader(file);
        const QSize size = reader.size();
        if (size.isValid())
            reader.setScaledSize(size.scaled(IconSize, IconSize, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (image.isNull()) {
            qCWarning(lcUi).noquote() << "icon import:" << file << "is no readable image:" << reader.errorString();
            result.failedFiles.append(file);
            continue;
        }
        // Imports may run side by side: a name is taken only by creating its file, so two
        // imports of the same picture never write into one file. The icon then takes the
        // place of the empty file once it is written whole.
        QString target;
        QFile reserved;
        for (int attempt = 0; attempt < 100 && !reserved.isOpen(); ++attempt) {
            target = getUniqueFileName(iconsPath, QFileInfo(file).completeBaseName(), QStringLiteral("png"));
            reserved.setFileName(target);
            if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !reserved.exists())
                break;
        }
        if (!reserved.isOpen()) {
            qCWarning(lcUi).noquote() << "icon import:" << target << "cannot be written:" << reserved.errorString();
            result.failedFiles.append(file);
            continue;
        }
        reserved.close();
        QString error;
        if (!writePngFile(image, target, &error)) {
            qCWarning(lcUi).noquote() << "icon import:" << error;
            reserved.remove();
            result.failedFiles.append(file);
            continue;
        }
        auto *entry = new MediaEntry(MediaEntry::MT_Icon, target, true);
        if (entryThread)
            entry->moveToThread(entryThread);
        result.entries.append(entry);
    }
    return result;
}

bool IconLibrary::removeIconFile(const QString &path)
{
    if (!QFile::exists(path))
        return true;
    if (QFile::remove(path))
        return true;
    qCWarning(lcUi).noquote() << "Error deleting icon " + path;
    return false;
}
