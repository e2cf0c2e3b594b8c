#pragma once

#include <QMetaType>
#include <QString>

/// One file for a FileDownloader: where it comes from, the folder that receives it, and what to do
/// with it. A copyable value that travels in signals (meta type "FileDownloadInfo").
struct FileDownloadInfo {
    FileDownloadInfo();
    /// Stores the values and normalises the URL: a prefilled "http://" in front of a complete
    /// URL ("http://https://host/f.zip") is dropped, and a URL without a scheme gets "http://".
    FileDownloadInfo(const QString &url, const QString &targetPath, bool unzip = true, bool resume = false,
                     int kind = 5);

    /// Both the URL and the target folder are set.
    bool isValid() const;

    QString url;
    QString targetPath;  ///< the folder that receives the file
    bool unzip = true;   ///< a zip archive: unpack it into targetPath, then delete it
    bool resume = false; ///< continue an existing file of the same name; keep a partial file on cancel
    int kind = 5;        ///< the caller's tag (1 map, 2 overlay, 3 style, ...), carried unchanged
    QString id;          ///< "download_<kind>_<random number>", made once per record

    static QString normalizedUrl(const QString &url);
};

Q_DECLARE_METATYPE(FileDownloadInfo)
