#include "maps/abstractactionparser.h"

#include <QFile>

#include "app/abstractmanager.h"
#include "maps/mapslogging.h"
#include "settings/globalsettings.h"

AbstractActionParser::AbstractActionParser(QObject *parent)
    : QObject(parent)
{
}

AbstractActionParser::~AbstractActionParser() = default;

void AbstractActionParser::execute(AbstractManager *appManager)
{
    m_appManager = appManager;
    processContent();
    processCommands();
}

void AbstractActionParser::removeParserFile()
{
    deleteSourceFiles();
    if (m_filePath.isEmpty() || !GlobalSettings::instance()->isInDataRoot(m_filePath, false))
        return;
    if (QFile::exists(m_filePath) && !QFile::remove(m_filePath))
        qCWarning(lcMaps).noquote() << "Error deleting parser file: " + m_filePath;
}

void AbstractActionParser::deleteSourceFiles() {}

void AbstractActionParser::processContent() {}

void AbstractActionParser::processCommands() {}
