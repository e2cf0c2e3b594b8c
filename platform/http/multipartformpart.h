#pragma once

#include <QMetaType>
#include <QString>

#include "platform/http/httpheaders.h"

/// The head of one part of a multipart/form-data body: its header fields and the form field
/// name and file name from its Content-Disposition.
struct MultipartFormPart {
    HttpHeaders headers;
    QString name;
    /// The file name as the client sent it (it may hold a path); empty for a plain field.
    QString fileName;
    /// True when Content-Disposition carried a filename parameter, even an empty one (a file
    /// input without a chosen file).
    bool hasFileName = false;
};

Q_DECLARE_METATYPE(MultipartFormPart)
