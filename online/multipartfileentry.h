#pragma once

#include <QString>

class QIODevice;

/// One file of an authorised multipart upload (OAuth2Service::postMultipartAuthorized): the
/// form field's name, a path whose file-name part names the part's file, and the device the
/// part's body is read from. The upload takes the device over.
struct MultipartFileEntry {
    QString name;
    QString filePath;
    QIODevice *device = nullptr;
};
