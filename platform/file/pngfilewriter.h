#pragma once

#include <QImage>
#include <QString>

#include "platform/file/filewriter.h"

/// Writes the image as a PNG file at path through a FileWriter (whole or not at all); false,
/// with what failed and where in error (when given). Header-only: only its users link Qt GUI.
inline bool writePngFile(const QImage &image, const QString &path, QString *error = nullptr)
{
    const auto encode = [&image](QIODevice &file) { return image.save(&file, "PNG"); };
    return FileWriter::writeFile(path, encode, error);
}
