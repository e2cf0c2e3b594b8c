#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "settings/filedownloadinfo.h"

class ProgressObject;

/// Starts file downloads that run on their own while the user goes on working.
///
/// The one process-wide instance (`instance`) gives every `addDownload` a FileDownloader of its
/// own, so separate downloads run side by side, each with its own progress dialog. It passes the
/// downloaders' dialog requests on and announces each finished file with the record it was
/// started with. A downloader is deleted (later) when its last file is done or it is canceled;
/// a failed or cancelled download produces no `downloadFinished`. GUI thread only.
class BackgroundFileDownloader : public QObject
{
    Q_OBJECT

public:
    /// The process-wide instance; created with parent when none lives, otherwise parent is ignored.
    static BackgroundFileDownloader *instance(QObject *parent = nullptr);
    /// Whether the platform runs downloads that outlive the application: never here.
    static bool isSupported() { return false; }

    void addDownload(const FileDownloadInfo &info);

signals:
    void showMessageDialog(QString title, QString message);
    void showProgressDialog(ProgressObject *info);
    /// One file is done: info is the record given to addDownload, unchanged; canceled is always false.
    void downloadFinished(FileDownloadInfo downloadInfo, QString targetFile, bool canceled);

private:
    explicit BackgroundFileDownloader(QObject *parent);

    static QPointer<BackgroundFileDownloader> s_instance;
};
