#pragma once

#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/http/multipartformreader.h"

class HttpServerRequest;
class HttpServerResponse;

/// Receives one upload of the Wi-Fi uploader: a multipart/form-data body whose parts of the field
/// "file" are written into the folder as they arrive.
///
/// Life of an upload: the uploader creates the receiver in its request handler, as a child of
/// the request, and calls start(), which makes a MultipartFormReader the request's body device.
/// Each file part goes to a new hidden temporary file of the folder. When the whole body has
/// arrived, up to its closing boundary, each of them is renamed to a free name made of its part's
/// file name (its base name, sanitised), never replacing a file, and the client is sent back to
/// the folder page (303). A part without a usable name, a malformed body or a failed write is
/// answered with an error page at once (which ends the request early); a broken connection
/// aborts the request. Either way every temporary file of the upload is removed at once, so an
/// upload lands whole or leaves nothing (only a failed rename keeps the files renamed before it).
/// The request deletes the receiver with itself.
/// GUI thread only.
class WifiUploadReceiver : public QObject
{
    Q_OBJECT

public:
    /// pageAddress: the folder page the client is sent back to, and the base of error pages.
    WifiUploadReceiver(const QString &folder, const QString &pageAddress, HttpServerRequest *request,
                       HttpServerResponse *response);
    ~WifiUploadReceiver() override;

    /// Starts reading the body; answers 400 at once when it is not a multipart form.
    void start();

    /// The name a client's file name is saved under, before it is made unique: the part after
    /// the last "/" or "\", sanitised and trimmed. Empty when nothing usable is left.
    static QString uploadFileName(const QString &clientFileName);
    /// A path in the folder for the name that names no existing file: name, else name_0,
    /// name_1 and so on, before the suffix when there is one.
    static QString freeFilePath(const QString &folder, const QString &name);

private:
    void onPartStarted(const MultipartFormPart &part);
    void onPartData(const QByteArray &data);
    void onPartFinished();
    void onRequestEnd();
    void onRequestAborted();
    /// Answers with the upload error page and drops the part in progress.
    void fail(int status, const QString &reason);
    bool openTemporaryFile();
    /// Renames every received file to its free name; false when one could not be renamed.
    bool saveFiles();
    /// Removes the file in progress and every received file not yet saved.
    void discardFiles();

    /// A file received completely, waiting for the end of the body.
    struct ReceivedFile {
        QString temporaryPath;
        QString name;
    };

    QString m_folder;
    QString m_pageAddress;
    QPointer<HttpServerRequest> m_request;
    QPointer<HttpServerResponse> m_response;
    MultipartFormReader m_reader;
    QFile m_file;       ///< the temporary file of the part being received, when open
    QString m_fileName; ///< the name it is to be saved under
    QList<ReceivedFile> m_received;
    bool m_done = false; ///< answered (or aborted): everything that still arrives is ignored
};
