#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

/// One entry of a file dialog's name filter: a label (a Translator text) and its glob
/// patterns, each "*." followed by a suffix. A plain value.
struct FilePickerExtension {
    FilePickerExtension() = default;
    FilePickerExtension(const QString &label, const QStringList &patterns)
        : label(label)
        , patterns(patterns)
    {
    }

    QString label;
    QStringList patterns;

    bool operator==(const FilePickerExtension &other) const
    {
        return label == other.label && patterns == other.patterns;
    }
    bool operator!=(const FilePickerExtension &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(FilePickerExtension)
Q_DECLARE_METATYPE(QList<FilePickerExtension>)
