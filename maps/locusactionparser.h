#pragma once

#include <QString>

#include "maps/abstractactionparser.h"

class QIODevice;

/// Reads Locus action files: XML with an element "locusActions" whose "download" elements name
/// a file to fetch ("source"), where it goes ("dest") and what follows its arrival ("after").
/// The commands run with the base behaviour, one download after another.
///
/// The file comes from outside: only files of at most maxFileSize bytes with at most
/// maxDownloads download elements are read; larger ones are no action files.
class LocusActionParser : public AbstractActionParser
{
    Q_OBJECT

public:
    static constexpr qint64 maxFileSize = 1024 * 1024;
    static constexpr int maxDownloads = 1000;

    explicit LocusActionParser(QObject *parent = nullptr);

    /// Whether the file is an XML document with an element "locusActions" (anywhere).
    static bool isLocusActionFile(const QString &filePath);

    bool parse(const QString &filePath) override;

private:
    /// The file's content, or a null array when it cannot be read or is too large.
    static QByteArray readBounded(const QString &filePath);
};
