#include "online/backgroundfiledownloader.h"

#include <QMetaType>

#include "app/progressobject.h"
#include "settings/filedownloader.h"

QPointer<BackgroundFileDownloader> BackgroundFileDownloader::s_instance;

BackgroundFileDownloader::BackgroundFileDownloader(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<FileDownloadInfo>("FileDownloadInfo");
}

BackgroundFileDownloader *BackgroundFileDownloader::instance(QObject *parent)
{
    if (s_instance.isNull())
        s_instance = new BackgroundFileDownloader(parent);
    return s_instance;
}

void BackgroundFileDownloader::addDownload(const FileDownloadInfo &info)
{
    auto *downloader = new FileDownloader(this);
    connect(downloader, &FileDownloader::showMessageDialog, this, &BackgroundFileDownloader::showMessageDialog);
    connect(downloader, &FileDownloader::showProgressDialog, this, &BackgroundFileDownloader::showProgressDialog);
    connect(downloader, &FileDownloader::downloadFinished, this, [this, downloader, info](const QString &fileName) {
        emit downloadFinished(info, fileName, false);
        if (downloader->pendingDownloadCount() == 0)
            downloader->deleteLater();
    });
    connect(downloader, &FileDownloader::canceled, downloader, &QObject::deleteLater);
    downloader->addDownload(info);
}

#include "moc_backgroundfiledownloader.cpp"
