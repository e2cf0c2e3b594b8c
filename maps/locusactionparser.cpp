#include "maps/locusactionparser.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include "maps/mapslogging.h"

namespace {

const QString ELEMENT_ACTIONS = QStringLiteral("locusActions");
const QString ELEMENT_DOWNLOAD = QStringLiteral("download");
const QString ELEMENT_SOURCE = QStringLiteral("source");
const QString ELEMENT_DEST = QStringLiteral("dest");
const QString ELEMENT_AFTER = QStringLiteral("after");

// Destinations by the start of the "dest" text, tested in this order (case-sensitive).
const QList<QPair<QString, AbstractActionParser::DestinationType>> DESTINATION_PREFIXES = {
    {QStringLiteral("/mapsVector"), AbstractActionParser::DT_Maps},
    {QStringLiteral("/mapsOnline"), AbstractActionParser::DT_Maps},
    {QStringLiteral("/data/srtm"), AbstractActionParser::DT_Elevation},
    {QStringLiteral("/styles"), AbstractActionParser::DT_Styles},
    {QStringLiteral("/poi"), AbstractActionParser::DT_Poi},
};

// After values, compared without regard to case.
const QList<QPair<QString, AbstractActionParser::AfterAction>> AFTER_VALUES = {
    {QStringLiteral("extract"), AbstractActionParser::AA_Extract},
    {QStringLiteral("deleteSource"), AbstractActionParser::AA_DeleteSource},
    {QStringLiteral("refreshMap"), AbstractActionParser::AA_RefreshMap},
    {QStringLiteral("refreshOverlayMap"), AbstractActionParser::AA_RefreshOverlayMap},
    {QStringLiteral("loadOverlay"), AbstractActionParser::AA_LoadOverlay},
};

void applyDestination(const QString &text, AbstractActionParser::ActionCommand *command)
{
    for (const auto &prefix : DESTINATION_PREFIXES) {
        if (text.startsWith(prefix.first)) {
            command->destination = prefix.second;
            return;
        }
    }
}

void appendAfterActions(const QString &text, AbstractActionParser::ActionCommand *command)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        for (const auto &value : AFTER_VALUES) {
            if (part.compare(value.first, Qt::CaseInsensitive) == 0) {
                command->after.append(value.second);
                break;
            }
        }
    }
}

} // namespace

LocusActionParser::LocusActionParser(QObject *parent)
    : AbstractActionParser(parent)
{
}

QByteArray LocusActionParser::readBounded(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray content = file.read(maxFileSize + 1);
    if (content.size() > maxFileSize) {
        qCWarning(lcMaps).noquote() << filePath + ": larger than" << maxFileSize << "bytes, not read as an action file";
        return QByteArray();
    }
    // An empty file is readable, and no action file either.
    if (content.isNull())
        content = QByteArray("");
    return content;
}

bool LocusActionParser::isLocusActionFile(const QString &filePath)
{
    const QByteArray content = readBounded(filePath);
    if (content.isNull())
        return false;
    QXmlStreamReader reader(content);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == ELEMENT_ACTIONS)
            return true;
    }
    return false;
}

bool LocusActionParser::parse(const QString &filePath)
{
    const QByteArray content = readBounded(filePath);
    if (content.isNull())
        return false;

    QList<ActionCommand> commands;
    bool found = false;
    QXmlStreamReader reader(content);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == ELEMENT_ACTIONS) {
            found = true;
            continue;
        }
        if (!found || reader.name() != ELEMENT_DOWNLOAD)
            continue;

        if (commands.size() == maxDownloads) {
            qCWarning(lcMaps).noquote() << filePath + ": more than" << maxDownloads
                                        << "downloads, not read as an action file";
            return false;
        }
        ActionCommand command;
        while (!reader.atEnd() && !reader.hasError()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == ELEMENT_DOWNLOAD) {
                commands.append(command);
                break;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == ELEMENT_SOURCE) {
                command.after.clear();
                command.source = reader.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (reader.name() == ELEMENT_DEST) {
                applyDestination(reader.readElementText(QXmlStreamReader::SkipChildElements), &command);
            } else if (reader.name() == ELEMENT_AFTER) {
                appendAfterActions(reader.readElementText(QXmlStreamReader::SkipChildElements), &command);
            } else {
                reader.skipCurrentElement();
            }
        }
    }
    if (reader.hasError())
        qCDebug(lcMaps).noquote() << filePath + ": XML error, commands read up to it kept:" << reader.errorString();

    if (found) {
        setFilePath(filePath);
        setCommands(commands);
    }
    return found;
}

#include "moc_locusactionparser.cpp"
